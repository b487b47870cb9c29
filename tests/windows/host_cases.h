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
 * entry point is found and called (host_expect.c, host_win32.c).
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
    SHAPE_INT32_NOARGS,   /* int32_t f(void): result in EAX */
    SHAPE_REAL_NOARGS,    /* long double f(void): result in ST(0) */
    SHAPE_VOID_RECORD,    /* void f(record *) */
    SHAPE_REAL_RECORD,    /* long double f(record *) */
    SHAPE_REAL_RECORD_2I  /* long double f(record *, int32_t, int32_t) */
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

#define R6(off, value) {FIELD_REAL6, (off), 6, (value), 0}
#define I32(off, value) {FIELD_INT32, (off), 4, (value), 0}
#define CSTR(off, capacity, text) {FIELD_TEXT, (off), (capacity), 0.0L, (text)}
#define RAW(off, count, raw) {FIELD_RAW, (off), (count), 0.0L, (raw)}

#define HOST_MAX_FIELDS 24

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
 * How a platform calls an entry point. Calls fn with the record (and, for
 * SHAPE_REAL_RECORD_2I, the two reserved values), stores the result's bytes in
 * result (HostResultBytes of the shape), and returns 1; returns 0 when the call
 * broke the calling convention, after printing what it found. what names the
 * call in such a message.
 */
typedef int (*HostCallFn)(void *ctx, const HostExport *x, void *fn, unsigned char *record,
                          const int32_t reserved[2], unsigned char result[10], const char *what);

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
