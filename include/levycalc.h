/*
 * levycalc: United States payroll tax withholding.
 *
 * Public C interface. A host fills one of the packed parameter records below,
 * passes its address to the matching entry point and reads the tax of the pay
 * period from the function value (and, for the state and combined calculations,
 * from fields of the same record).
 *
 * Value formats in the records:
 *   LevyReal6     6-byte floating value: byte 0 is the exponent (bias 129, 0 means
 *                 zero), bytes 1-5 hold a 39-bit fraction (least significant byte
 *                 first) with the sign in the top bit of byte 5.
 *   LevyStringN   a length byte followed by up to N 8-bit characters. A length
 *                 byte above N never reads past the field: where the text is
 *                 taken (a date, the state code kept for the local taxes) its
 *                 first N characters count, and in a comparison it equals no
 *                 code or status.
 *   int32_t       signed 32-bit little-endian integer.
 *
 * Calculation results are long double values. On x86 and x86-64 they are
 * 80-bit x87 extended values; on 32-bit x86 the entry points use __stdcall and
 * return the result in the x87 register, as a GCC, MinGW, Borland or Delphi
 * host expects; a compiler whose long double is 64 bits wide cannot read these
 * results directly. Every step is computed as the x87 unit computes it at
 * 64-bit precision with rounding to nearest, but in integer arithmetic of the
 * library's own: the results do not depend on the host's x87 control word
 * (53-bit or 24-bit precision, another rounding mode), which the library never
 * reads or changes, and are the same bits on every machine. Where long double
 * is IEEE binary128 (AArch64 Linux, wasm32) each result is exactly the same
 * value.
 *
 * Every result is exactly a LevyReal6 value. Values too large for LevyReal6
 * (at or above 2^127 after rounding) are stored as the largest LevyReal6 of the
 * same sign, (2 - 2^-39) x 2^126; a value that is not a number is stored as 0.
 * No input crashes or traps the host: bad input gives 0 or the fallback the
 * entry point documents.
 *
 * The entry points share one process-wide engine (the effective date, the
 * yearly federal amounts and the last state code) and no locks: a host
 * serializes its calls. levycalc_engine.h offers the same calculations on
 * engines of the host's own, one per thread if it likes, together with plain C
 * values, warnings and helpers to fill these records (not exported by
 * LEVYCALC.DLL, which keeps exactly the entry points below).
 */
#ifndef LEVYCALC_H
#define LEVYCALC_H

/* The version of this header and of the library built with it. The major
 * number is the shared library's SONAME (liblevycalc.so.3); levy_version() in
 * levycalc_engine.h gives the version of the library a program runs with.
 * T1Version() is the interface version of the entry points (2.01) and stays. */
#define LEVYCALC_VERSION_MAJOR 3
#define LEVYCALC_VERSION_MINOR 1
#define LEVYCALC_VERSION_PATCH 0
#define LEVYCALC_VERSION_STRING "3.1.0"
/* major x 10000 + minor x 100 + patch, for #if comparisons */
#define LEVYCALC_VERSION_NUMBER 30100

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define LEVYCALC_CALL __stdcall
#else
#define LEVYCALC_CALL
#endif

#if defined(_WIN32)
#define LEVYCALC_API
#elif defined(__GNUC__)
#define LEVYCALC_API __attribute__((visibility("default")))
#else
#define LEVYCALC_API
#endif

/* C++11 and C11 have static assertions; C99 gets a file-scope typedef of an
 * array whose size is negative when the condition fails. Each use ends with
 * its own semicolon, which all three forms need. */
#if defined(__cplusplus)
#define LEVYCALC_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define LEVYCALC_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#else
#define LEVYCALC_CONCAT_(a, b) a##b
#define LEVYCALC_CONCAT(a, b) LEVYCALC_CONCAT_(a, b)
#define LEVYCALC_STATIC_ASSERT(cond, msg) \
    typedef char LEVYCALC_CONCAT(levycalc_static_assert_, __LINE__)[(cond) ? 1 : -1]
#endif

/* The library's own sources define LEVYCALC_VALUE_TYPES and give these names
 * their arithmetic types of identical layout; hosts see plain bytes. */
#ifndef LEVYCALC_VALUE_TYPES
typedef struct LevyReal6 {
    unsigned char Bytes[6];
} LevyReal6;
typedef struct LevyString1 {
    unsigned char Length;
    char Chars[1];
} LevyString1;
typedef struct LevyString2 {
    unsigned char Length;
    char Chars[2];
} LevyString2;
typedef struct LevyString10 {
    unsigned char Length;
    char Chars[10];
} LevyString10;
#endif

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

/* Combined record: argument of T1CalculateAllTax and T1CalculateStateTax. */
typedef struct AllTaxRecord {
    LevyString10 TaxDate; /* in: pay date MM/DD/YYYY */
    LevyReal6 Reserved1;
    LevyReal6 Reserved2;
    LevyReal6 GrossWages; /* in: gross wages of the pay period */
    LevyReal6 YtdWages;   /* in: wages paid earlier in the year */
    LevyReal6 Reserved3;
    LevyReal6 IncomeTaxDeductions; /* in: off wages for federal and state income tax */
    LevyReal6 PretaxDeductions;    /* in: off wages for every tax */
    LevyReal6 FedExtraAmount;      /* in: additional federal withholding */
    LevyReal6 FedExtraPercent;     /* in: additional federal withholding, percent */
    LevyReal6 FedFixedAmount;      /* in: federal override amount */
    LevyReal6 FedFixedPercent;     /* in: federal override percent */
    LevyReal6 StateExtraAmount;    /* in: additional state withholding */
    LevyReal6 StateExtraPercent;   /* in: additional state withholding, percent of GrossWages */
    LevyReal6 StateFixedAmount;    /* in: state override amount */
    LevyReal6 StateFixedPercent;   /* in: state override percent of GrossWages */
    LevyReal6 Local1Rate;          /* in: local tax 1 override, percent of GrossWages */
    LevyReal6 Local2Rate;          /* in: local tax 2 override */
    LevyReal6 FedTax;              /* out: federal income tax */
    LevyReal6 FicaTax;             /* out: Social Security tax */
    LevyReal6 StateTax;            /* out: state income tax */
    LevyReal6 SdiTax;              /* out: state disability insurance */
    LevyReal6 MedTax;              /* out: Medicare tax */
    LevyReal6 Local1Tax;           /* out: local tax 1 */
    LevyReal6 Local2Tax;           /* out: local tax 2 */
    LevyReal6 Reserved4;
    int32_t PayPeriods;       /* in: pay periods per year */
    int32_t FedExemptions;    /* in: federal allowances; 99 means exempt */
    int32_t StateExemptions;  /* in: state exemptions; 99 means exempt */
    LevyString1 FedStatus;    /* in: "M" married, anything else single */
    LevyString1 StateStatus;  /* in: state filing status letter */
    LevyString2 StateCode;    /* in: two-letter state code; blank becomes "CA" */
    LevyString2 SdiStateCode; /* in: disability insurance state; blank means StateCode */
    LevyString10 Local1Code;  /* in: code of local tax 1 */
    LevyString10 Local2Code;  /* in: code of local tax 2 */
} AllTaxRecord;

typedef struct FicaTaxRecord {
    LevyString10 TaxDate; /* not read: the date of the last T1SetDate counts */
    LevyReal6 YtdWages;
    LevyReal6 GrossWages;
    LevyReal6 PretaxDeductions;
} FicaTaxRecord;

typedef struct MedTaxRecord {
    LevyReal6 GrossWages;
    LevyReal6 PretaxDeductions;
} MedTaxRecord;

typedef struct FedTaxRecord {
    LevyReal6 GrossWages;
    LevyReal6 IncomeTaxDeductions;
    LevyReal6 PretaxDeductions;
    LevyReal6 ExtraAmount;
    LevyReal6 ExtraPercent;
    LevyReal6 FixedAmount;
    LevyReal6 FixedPercent;
    LevyString1 FilingStatus;
    int32_t Exemptions; /* 99 means exempt */
    int32_t PayPeriods;
} FedTaxRecord;

typedef struct SdiTaxRecord {
    LevyString2 SdiStateCode; /* blank is replaced by StateCode (written back) */
    LevyString2 StateCode;    /* blank is replaced by "CA" (written back) */
    LevyReal6 YtdWages;
    LevyReal6 YtdSdiWages;
    LevyReal6 GrossWages;
    LevyReal6 PretaxDeductions;
    int32_t PayPeriods;
} SdiTaxRecord;

typedef struct LocalTaxRecord {
    LevyString10 LocalCode;
    LevyReal6 LocalRate;
    LevyReal6 GrossWages;
    LevyReal6 PretaxDeductions;
    int32_t PayPeriods;
    int32_t Exemptions;
    int32_t LocalIndex; /* 1 or 2 */
    LevyString1 FilingStatus;
} LocalTaxRecord;

typedef struct EicRecord {
    LevyReal6 GrossWages;
    int32_t PayPeriods;
    LevyString1 FilingStatus; /* "S", "M", "H" or "W" */
} EicRecord;

#pragma pack(pop)

#define LEVYCALC_CHECK_FIELD(rec, field, off) \
    LEVYCALC_STATIC_ASSERT(offsetof(rec, field) == (off), #rec "." #field " must sit at byte " #off)

LEVYCALC_STATIC_ASSERT(sizeof(LevyReal6) == 6, "LevyReal6 is 6 bytes");
LEVYCALC_STATIC_ASSERT(sizeof(LevyString1) == 2, "LevyString1 is 2 bytes");
LEVYCALC_STATIC_ASSERT(sizeof(LevyString2) == 3, "LevyString2 is 3 bytes");
LEVYCALC_STATIC_ASSERT(sizeof(LevyString10) == 11, "LevyString10 is 11 bytes");

LEVYCALC_STATIC_ASSERT(sizeof(AllTaxRecord) == 205, "AllTaxRecord is 205 bytes");
LEVYCALC_CHECK_FIELD(AllTaxRecord, TaxDate, 0);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Reserved1, 11);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Reserved2, 17);
LEVYCALC_CHECK_FIELD(AllTaxRecord, GrossWages, 23);
LEVYCALC_CHECK_FIELD(AllTaxRecord, YtdWages, 29);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Reserved3, 35);
LEVYCALC_CHECK_FIELD(AllTaxRecord, IncomeTaxDeductions, 41);
LEVYCALC_CHECK_FIELD(AllTaxRecord, PretaxDeductions, 47);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FedExtraAmount, 53);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FedExtraPercent, 59);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FedFixedAmount, 65);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FedFixedPercent, 71);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateExtraAmount, 77);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateExtraPercent, 83);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateFixedAmount, 89);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateFixedPercent, 95);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Local1Rate, 101);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Local2Rate, 107);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FedTax, 113);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FicaTax, 119);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateTax, 125);
LEVYCALC_CHECK_FIELD(AllTaxRecord, SdiTax, 131);
LEVYCALC_CHECK_FIELD(AllTaxRecord, MedTax, 137);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Local1Tax, 143);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Local2Tax, 149);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Reserved4, 155);
LEVYCALC_CHECK_FIELD(AllTaxRecord, PayPeriods, 161);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FedExemptions, 165);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateExemptions, 169);
LEVYCALC_CHECK_FIELD(AllTaxRecord, FedStatus, 173);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateStatus, 175);
LEVYCALC_CHECK_FIELD(AllTaxRecord, StateCode, 177);
LEVYCALC_CHECK_FIELD(AllTaxRecord, SdiStateCode, 180);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Local1Code, 183);
LEVYCALC_CHECK_FIELD(AllTaxRecord, Local2Code, 194);

LEVYCALC_STATIC_ASSERT(sizeof(FicaTaxRecord) == 29, "FicaTaxRecord is 29 bytes");
LEVYCALC_CHECK_FIELD(FicaTaxRecord, TaxDate, 0);
LEVYCALC_CHECK_FIELD(FicaTaxRecord, YtdWages, 11);
LEVYCALC_CHECK_FIELD(FicaTaxRecord, GrossWages, 17);
LEVYCALC_CHECK_FIELD(FicaTaxRecord, PretaxDeductions, 23);

LEVYCALC_STATIC_ASSERT(sizeof(MedTaxRecord) == 12, "MedTaxRecord is 12 bytes");
LEVYCALC_CHECK_FIELD(MedTaxRecord, GrossWages, 0);
LEVYCALC_CHECK_FIELD(MedTaxRecord, PretaxDeductions, 6);

LEVYCALC_STATIC_ASSERT(sizeof(FedTaxRecord) == 52, "FedTaxRecord is 52 bytes");
LEVYCALC_CHECK_FIELD(FedTaxRecord, GrossWages, 0);
LEVYCALC_CHECK_FIELD(FedTaxRecord, IncomeTaxDeductions, 6);
LEVYCALC_CHECK_FIELD(FedTaxRecord, PretaxDeductions, 12);
LEVYCALC_CHECK_FIELD(FedTaxRecord, ExtraAmount, 18);
LEVYCALC_CHECK_FIELD(FedTaxRecord, ExtraPercent, 24);
LEVYCALC_CHECK_FIELD(FedTaxRecord, FixedAmount, 30);
LEVYCALC_CHECK_FIELD(FedTaxRecord, FixedPercent, 36);
LEVYCALC_CHECK_FIELD(FedTaxRecord, FilingStatus, 42);
LEVYCALC_CHECK_FIELD(FedTaxRecord, Exemptions, 44);
LEVYCALC_CHECK_FIELD(FedTaxRecord, PayPeriods, 48);

LEVYCALC_STATIC_ASSERT(sizeof(SdiTaxRecord) == 34, "SdiTaxRecord is 34 bytes");
LEVYCALC_CHECK_FIELD(SdiTaxRecord, SdiStateCode, 0);
LEVYCALC_CHECK_FIELD(SdiTaxRecord, StateCode, 3);
LEVYCALC_CHECK_FIELD(SdiTaxRecord, YtdWages, 6);
LEVYCALC_CHECK_FIELD(SdiTaxRecord, YtdSdiWages, 12);
LEVYCALC_CHECK_FIELD(SdiTaxRecord, GrossWages, 18);
LEVYCALC_CHECK_FIELD(SdiTaxRecord, PretaxDeductions, 24);
LEVYCALC_CHECK_FIELD(SdiTaxRecord, PayPeriods, 30);

LEVYCALC_STATIC_ASSERT(sizeof(LocalTaxRecord) == 43, "LocalTaxRecord is 43 bytes");
LEVYCALC_CHECK_FIELD(LocalTaxRecord, LocalCode, 0);
LEVYCALC_CHECK_FIELD(LocalTaxRecord, LocalRate, 11);
LEVYCALC_CHECK_FIELD(LocalTaxRecord, GrossWages, 17);
LEVYCALC_CHECK_FIELD(LocalTaxRecord, PretaxDeductions, 23);
LEVYCALC_CHECK_FIELD(LocalTaxRecord, PayPeriods, 29);
LEVYCALC_CHECK_FIELD(LocalTaxRecord, Exemptions, 33);
LEVYCALC_CHECK_FIELD(LocalTaxRecord, LocalIndex, 37);
LEVYCALC_CHECK_FIELD(LocalTaxRecord, FilingStatus, 41);

LEVYCALC_STATIC_ASSERT(sizeof(EicRecord) == 12, "EicRecord is 12 bytes");
LEVYCALC_CHECK_FIELD(EicRecord, GrossWages, 0);
LEVYCALC_CHECK_FIELD(EicRecord, PayPeriods, 6);
LEVYCALC_CHECK_FIELD(EicRecord, FilingStatus, 10);

/* The newest tax year the rules cover: 2008. */
LEVYCALC_API int32_t LEVYCALC_CALL T1TaxYear(void);
/* Library version 2.01 (as the nearest LevyReal6 value) and release 8.0. */
LEVYCALC_API long double LEVYCALC_CALL T1Version(void);
LEVYCALC_API long double LEVYCALC_CALL T1Release(void);

/* Makes the pay date (MM/DD/YYYY; MM/DD/YY and MMDDYY accepted; the first 10
 * characters count) the effective date and sets the yearly federal amounts.
 * A blank or unreadable date selects the oldest rules. */
LEVYCALC_API void LEVYCALC_CALL T1SetDate(const LevyString10 *date);

/* Calculations. Each reads its record only through the pointer, never keeps it,
 * and returns the tax of the pay period. */
LEVYCALC_API long double LEVYCALC_CALL T1CalculateFICATax(const FicaTaxRecord *rec);
LEVYCALC_API long double LEVYCALC_CALL T1CalculateMEDTax(const MedTaxRecord *rec);
LEVYCALC_API long double LEVYCALC_CALL T1CalculateFEDTax(const FedTaxRecord *rec);
LEVYCALC_API long double LEVYCALC_CALL T1CalculateStateTax(AllTaxRecord *rec);
LEVYCALC_API long double LEVYCALC_CALL T1CalculateSDITax(SdiTaxRecord *rec);
LEVYCALC_API long double LEVYCALC_CALL T1CalculateOneLocalTax(LocalTaxRecord *rec);
LEVYCALC_API long double LEVYCALC_CALL T1CalculateEICTax(const EicRecord *rec);
LEVYCALC_API void LEVYCALC_CALL T1CalculateAllTax(AllTaxRecord *rec);
/* The state's flat supplemental withholding rate in percent. The two 32-bit
 * arguments after the code are not read; on 32-bit x86 the callee removes all
 * 12 bytes of arguments. */
LEVYCALC_API long double LEVYCALC_CALL T1CalculateStateSuppTaxRate(const LevyString2 *stateCode, int32_t reserved1,
                                                                   int32_t reserved2);

#ifdef __cplusplus
}
#endif

#endif /* LEVYCALC_H */
