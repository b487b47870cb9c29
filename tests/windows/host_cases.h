/*
 * The cases that LEVYCALC.DLL and the Linux library must compute identically.
 *
 * One list of calls, each with its parameter record laid out byte by byte at
 * the offsets of the published layout, is run twice: on Linux against
 * liblevycalc.so by levycalc_host_expect, which writes what the Linux build
 * computes; and on Windows (under Wine in CI) against LEVYCALC.DLL by
 * levycalc_host.exe, which compares every line with those expectations. The
 * expectations are not written by hand: the question here is whether the
 * two builds agree bit for bit; whether the Linux results are right is what
 * the unit tests of each tax answer.
 *
 * Both programs share this file and host_cases.c; they differ only in how an
 * entry point is found and called (host_expect.c, host_win32.c). The control
 * word host (host_controlword.c) builds its generated records with the same
 * field offsets and HostBuildRecord.
 */
#ifndef LEVYCALC_HOST_CASES_H
#define LEVYCALC_HOST_CASES_H

#include <stdint.h>

/* The thirteen entry points. */
typedef enum HostExportId {
    X_TaxYear,
    X_Version,
    X_Release,
    X_SetDate,
    X_FICATax,
    X_MEDTax,
    X_FEDTax,
    X_StateTax,
    X_SDITax,
    X_OneLocalTax,
    X_EICTax,
    X_AllTax,
    X_StateSuppTaxRate,
    HOST_EXPORT_COUNT
} HostExportId;

/* How an entry point is called: its arguments and where its result comes back. */
typedef enum HostShape {
    SHAPE_INT32_NOARGS,  /* int32_t f(void): result in EAX */
    SHAPE_REAL_NOARGS,   /* long double f(void): result in ST(0) */
    SHAPE_VOID_RECORD,   /* void f(record *) */
    SHAPE_REAL_RECORD,   /* long double f(record *) */
    SHAPE_REAL_RECORD_2I /* long double f(record *, int32_t, int32_t) */
} HostShape;

typedef struct HostExport {
    const char *name;
    int ordinal;
    HostShape shape;
    int record_size; /* bytes the record argument points to; 0 without one */
} HostExport;

extern const HostExport kHostExports[HOST_EXPORT_COUNT];

/* Bytes of arguments the callee removes from the stack (__stdcall). */
int HostArgumentBytes(HostShape shape);
/* Bytes of the result: 10 for an extended value, 4 for an int32, 0 for none. */
int HostResultBytes(HostShape shape);

/*
 * One field of a record, written at its byte offset:
 *   R6(offset, value)        a Real6 amount, from a long double literal
 *   I32(offset, value)       a 32-bit little-endian integer
 *   CSTR(offset, N, "text")  a CountedString[N]: length byte, then the characters
 *   RAW(offset, n, "\x..")   n bytes exactly as given (damaged values, odd lengths)
 * Bytes no field names are 0.
 */
typedef enum HostFieldKind { FIELD_END, FIELD_REAL6, FIELD_INT32, FIELD_TEXT, FIELD_RAW } HostFieldKind;

typedef struct HostField {
    HostFieldKind kind;
    int offset;
    int size; /* capacity of a TEXT, byte count of a RAW */
    long double number;
    const char *bytes;
} HostField;

#define R6(off, value) \
    { FIELD_REAL6, (off), 6, (value), 0 }
#define I32(off, value) \
    { FIELD_INT32, (off), 4, (value), 0 }
#define CSTR(off, capacity, text) \
    { FIELD_TEXT, (off), (capacity), 0.0L, (text) }
#define RAW(off, count, raw) \
    { FIELD_RAW, (off), (count), 0.0L, (raw) }

#define HOST_MAX_FIELDS 24

/*
 * Byte offsets of the record fields, written out as a host that fills the
 * records byte by byte uses them. host_cases.c holds them to the public
 * header.
 */
enum { FICA_TaxDate = 0, FICA_YtdWages = 11, FICA_GrossWages = 17, FICA_PretaxDeductions = 23 };
enum { MED_GrossWages = 0, MED_PretaxDeductions = 6 };
enum {
    FED_GrossWages = 0,
    FED_IncomeTaxDeductions = 6,
    FED_PretaxDeductions = 12,
    FED_ExtraAmount = 18,
    FED_ExtraPercent = 24,
    FED_FixedAmount = 30,
    FED_FixedPercent = 36,
    FED_FilingStatus = 42,
    FED_Exemptions = 44,
    FED_PayPeriods = 48
};
enum {
    SDI_SdiStateCode = 0,
    SDI_StateCode = 3,
    SDI_YtdWages = 6,
    SDI_YtdSdiWages = 12,
    SDI_GrossWages = 18,
    SDI_PretaxDeductions = 24,
    SDI_PayPeriods = 30
};
enum {
    LOC_LocalCode = 0,
    LOC_LocalRate = 11,
    LOC_GrossWages = 17,
    LOC_PretaxDeductions = 23,
    LOC_PayPeriods = 29,
    LOC_Exemptions = 33,
    LOC_LocalIndex = 37,
    LOC_FilingStatus = 41
};
enum { EIC_GrossWages = 0, EIC_PayPeriods = 6, EIC_FilingStatus = 10 };
enum {
    ALL_TaxDate = 0,
    ALL_Reserved1 = 11,
    ALL_Reserved2 = 17,
    ALL_GrossWages = 23,
    ALL_YtdWages = 29,
    ALL_Reserved3 = 35,
    ALL_IncomeTaxDeductions = 41,
    ALL_PretaxDeductions = 47,
    ALL_FedExtraAmount = 53,
    ALL_FedExtraPercent = 59,
    ALL_FedFixedAmount = 65,
    ALL_FedFixedPercent = 71,
    ALL_StateExtraAmount = 77,
    ALL_StateExtraPercent = 83,
    ALL_StateFixedAmount = 89,
    ALL_StateFixedPercent = 95,
    ALL_Local1Rate = 101,
    ALL_Local2Rate = 107,
    ALL_FedTax = 113,
    ALL_FicaTax = 119,
    ALL_StateTax = 125,
    ALL_SdiTax = 131,
    ALL_MedTax = 137,
    ALL_Local1Tax = 143,
    ALL_Local2Tax = 149,
    ALL_Reserved4 = 155,
    ALL_PayPeriods = 161,
    ALL_FedExemptions = 165,
    ALL_StateExemptions = 169,
    ALL_FedStatus = 173,
    ALL_StateStatus = 175,
    ALL_StateCode = 177,
    ALL_SdiStateCode = 180,
    ALL_Local1Code = 183,
    ALL_Local2Code = 194
};

/*
 * One case: T1SetDate(date) when date is not NULL, then one call of the entry
 * point with the record. With date NULL the call sees whatever date the cases
 * before it left: the cases run in list order in one process, and the first
 * ones run before any T1SetDate, when the yearly amounts are still 0.
 */
typedef struct HostCase {
    const char *label;
    HostExportId entry;
    const char *date;
    HostField fields[HOST_MAX_FIELDS];
    int32_t reserved[2]; /* the two unread arguments of T1CalculateStateSuppTaxRate */
} HostCase;

extern const HostCase kHostCases[];
extern const int kHostCaseCount;

/*
 * Lays the fields of c out in record, size bytes (those no field names are 0).
 * Returns 0, after printing why, on a field that does not fit or has no form.
 * Only c->label and c->fields are read.
 */
int HostBuildRecord(const HostCase *c, unsigned char *record, int size);

/*
 * How a platform calls an entry point. Calls fn with the record (and, for
 * SHAPE_REAL_RECORD_2I, the two reserved values), stores the result's bytes in
 * result (HostResultBytes of the shape), and returns 1; returns 0 when the call
 * broke the calling convention, after printing what it found. what names the
 * call in such a message.
 */
typedef int (*HostCallFn)(void *ctx, const HostExport *x, void *fn, unsigned char *record, const int32_t reserved[2],
                          unsigned char result[10], const char *what);

/* Receives each line of the run: the same text on both platforms. */
typedef void (*HostLineFn)(void *ctx, const char *line);

typedef struct HostPlatform {
    void *entry[HOST_EXPORT_COUNT]; /* the resolved entry points; NULL: not exported */
    HostCallFn call;
    HostLineFn line;
    void *ctx;
} HostPlatform;

/*
 * Runs every case in order, handing one line per entry point and one per case
 * to p->line. Returns the number of faults found: calls that broke the calling
 * convention, a record built past its end, an exported entry point without
 * cases.
 */
int HostRunCases(const HostPlatform *p);

#endif
