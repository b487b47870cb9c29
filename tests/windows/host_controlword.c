/*
 * LEVYCALC.DLL under the host's floating-point control word.
 *
 *   levycalc_cw_host.exe LEVYCALC.DLL [records]
 *
 * A payroll host may run with another x87 control word than the 64-bit
 * precision, round-to-nearest one of MinGW, Borland and Delphi programs:
 * Microsoft's run time sets 53-bit precision, and plug-ins set what they like.
 * This host makes a mixed payroll of records (20000 unless told), generated
 * deterministically here: pay dates of 2001 to 2008 with the cutovers and the
 * days before them, every state code and filing status, the common pay periods
 * and some odd ones, wages from a cent to millions, allowances, overrides, and
 * the local codes of New York City, Yonkers, Philadelphia and the Maryland
 * counties. Every entry point is called. It runs the payroll:
 *
 *   once under the control word the program starts with (64-bit precision,
 *   rounding to nearest), keeping for every record the 10 bytes of the result
 *   (the extended value in ST(0), or the int32 in EAX) and the bytes of the
 *   record after the call (what T1CalculateAllTax, T1CalculateStateTax,
 *   T1CalculateSDITax and T1CalculateOneLocalTax write back);
 *   once more the same way, which must give the same bytes (the payroll is
 *   deterministic);
 *   then after _controlfp(_PC_53, _MCW_PC), after _controlfp(_PC_24, _MCW_PC)
 *   and after _controlfp(_RC_UP, _MCW_RC) at 64-bit precision, the default
 *   restored before each.
 *
 * Two checks, reported apart:
 *   results: each pass gives byte-identical results and records to the first;
 *     for each mode, the records that differ, counted by field;
 *   control word: every call leaves the x87 control word and the control bits
 *     of MXCSR exactly as the host set them before it (changes of the MXCSR
 *     exception flags, which are status and not control, are counted apart
 *     and are not a failure).
 * The start control word is restored at the end and checked.
 *
 * Exit status: 0 when both hold; otherwise the sum of 1 (results differ),
 * 2 (a call changed the control word or MXCSR) and 4 (the host could not run:
 * DLL, entry points, _controlfp). The records are built before any mode is
 * set, and the host does no floating-point arithmetic while a mode is in
 * force, so only the DLL's arithmetic sees it.
 */
#define __USE_MINGW_ANSI_STDIO 1 /* printf of long double */
#include <windows.h>

#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host_cases.h"

/* ---- The x87 control word and MXCSR ---------------------------------- */

static uint16_t X87ControlWord(void) {
    uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}

static uint32_t Mxcsr(void) {
    uint32_t m;
    __asm__ volatile("stmxcsr %0" : "=m"(m) : : "memory");
    return m;
}

#define MXCSR_FLAGS 0x003Fu /* IE DE ZE OE UE PE: status, sticky */
#define MXCSR_CONTROL (~MXCSR_FLAGS & 0xFFFFu)

static const char *Precision(uint16_t cw) {
    static const char *const names[4] = {"24-bit", "reserved", "53-bit", "64-bit"};
    return names[(cw >> 8) & 3];
}

static const char *Rounding(unsigned rc) {
    static const char *const names[4] = {"nearest", "down", "up", "toward zero"};
    return names[rc & 3];
}

/* ---- Deterministic generation ----------------------------------------- */

static uint64_t g_rng = 0x1E7C41C5EEDULL;

static uint32_t Next(void) { /* splitmix64 */
    uint64_t z = (g_rng += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return (uint32_t)((z ^ (z >> 31)) >> 32);
}

static uint32_t Below(uint32_t n) { return Next() % n; }
static int Percent(int p) { return (int)Below(100) < p; }
#define PICK(array) (array[Below(sizeof(array) / sizeof(array[0]))])

static const char *const kStates[] = {
    "AL", "AZ", "AK", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "FR", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MO", "MS", "MT", "NE", "NJ", "NM", "NY", "NC", "ND", "NH", "NV",
    "OH", "OK", "OR", "PA", "PR", "RI", "SC", "UT", "VT", "VA", "WV", "WI", "SD", "TN", "TX", "WA", "WY"};
static const char *const kOddStates[] = {"  ", "", "ca", "ny", "XX", "M", "Z9"};
static const char *const kStatuses[] = {"S", "M", "H", "S", "M", "S", "M", "H", "W", "", " ", "m", "X"};
static const char *const kEicStatuses[] = {"S", "M", "H", "W", "S", "M", "W", "", "X"};
static const char *const kSdiStates[] = {"CA", "NJ", "NY", "HI", "PA", "RI", "  ", "", "TX", "ca"};
static const char *const kCities[] = {"NYC",      "5999", "NYN", "5998", "YONKERS", "5996",    "YONKERSNR",
                                      "YONKERSN", "5997", "PHR", "PHL",  "3950",    "PHN",     "3951",
                                      "nyc",      " PHL", "XYZ", "",     "SCHOOL",  "OV LOCAL"};
static const char *const kCounties[] = {
    "ALLEGANY",   "ANNE ARUND", "BALT CITY",  "BALTIMORE", "CALVERT", "CAROLINE",   "CARROLL",  "CECIL",
    "CHARLES",    "DORCHESTER", "FREDERICK",  "GARRETT",   "HARFORD", "HOWARD",     "KENT",     "MONTGOMERY",
    "PRINCE GEO", "QUEEN ANNE", "ST. MARYS",  "SOMERSET",  "TALBOT",  "WASHINGTON", "WICOMICO", "WORCESTER",
    "NON-RES",    "DELAWARE",   " BALTIMORE", "  kent  ",  "howard",  "Prince Geo"};
static const int32_t kPeriods[] = {52, 52, 52, 26, 26, 26, 26, 24, 24, 12, 12, 4, 2, 1, 0, 260, 365, 53, 27};

/* The cutovers of the rules from 2001 on, the day before each, and the ends of the years. */
static const char *const kCutoverDates[] = {
    "01/01/2001", "07/01/2001", "06/30/2001", "10/01/2001", "09/30/2001", "12/31/2001", "01/01/2002", "06/01/2002",
    "05/31/2002", "07/01/2002", "06/30/2002", "12/31/2002", "01/01/2003", "03/01/2003", "02/28/2003", "07/01/2003",
    "06/30/2003", "12/31/2003", "01/01/2004", "07/01/2004", "06/30/2004", "12/31/2004", "01/01/2005", "09/01/2005",
    "08/31/2005", "12/31/2005", "01/01/2006", "04/01/2006", "03/31/2006", "12/31/2006", "01/01/2007", "10/01/2007",
    "09/30/2007", "12/31/2007", "01/01/2008", "02/01/2008", "01/31/2008", "12/31/2008"};

/* The Social Security wage bases of 2001 to 2008, for year-to-date wages around them. */
static const int32_t kWageBases[8] = {80400, 84900, 87000, 87900, 90000, 94200, 97500, 102000};

/* A pay date of 2001-2008 in one of the accepted forms; returns the year. */
static int MakeDate(char out[11]) {
    int month, day, year;
    if (Percent(30)) {
        const char *d = PICK(kCutoverDates);
        month = (d[0] - '0') * 10 + (d[1] - '0');
        day = (d[3] - '0') * 10 + (d[4] - '0');
        year = 2000 + (d[8] - '0') * 10 + (d[9] - '0');
    } else {
        static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        year = 2001 + (int)Below(8);
        month = 1 + (int)Below(12);
        day = 1 + (int)Below((uint32_t)(kDays[month - 1] + (month == 2 && year % 4 == 0)));
    }
    const uint32_t form = Below(20);
    if (form == 0) snprintf(out, 11, "%02d%02d%02d", month, day, year % 100);
    else if (form == 1) snprintf(out, 11, "%02d/%02d/%02d", month, day, year % 100);
    else snprintf(out, 11, "%02d/%02d/%04d", month, day, year);
    return year;
}

/* Wages in cents, from a cent to 20 million dollars, most of them below ten thousand. */
static int64_t Wages(void) {
    static const int64_t kTop[] = {100,     10000,   100000,   100000,    500000,
                                   1000000, 1000000, 10000000, 100000000, 2000000000LL};
    return 1 + (int64_t)(((uint64_t)Next() << 32 | Next()) % (uint64_t)PICK(kTop));
}

static int32_t Allowances(void) {
    if (Percent(3)) return 99;
    if (Percent(3)) return 10 + (int32_t)Below(20);
    return (int32_t)Below(8);
}

static const char *State(void) { return Percent(95) ? PICK(kStates) : PICK(kOddStates); }

/* ---- A record being built --------------------------------------------- */

typedef struct Builder {
    HostCase c;
    int n;
    char text[8][12]; /* the texts the fields point to */
    int texts;
} Builder;

static void Start(Builder *b, HostExportId entry) {
    memset(b, 0, sizeof *b);
    b->c.label = kHostExports[entry].name;
    b->c.entry = entry;
}

static HostField *Add(Builder *b) {
    if (b->n >= HOST_MAX_FIELDS) {
        fprintf(stderr, "generator: more than %d fields in one record\n", HOST_MAX_FIELDS);
        exit(4);
    }
    return &b->c.fields[b->n++];
}

/* An amount in cents, as the nearest Real6 (0 needs no field). */
static void Cents(Builder *b, int offset, int64_t cents) {
    if (cents == 0) return;
    HostField *f = Add(b);
    *f = (HostField)R6(offset, (long double)cents / 100.0L);
}

static void Int(Builder *b, int offset, int32_t v) {
    HostField *f = Add(b);
    *f = (HostField)I32(offset, v);
}

static void Text(Builder *b, int offset, int capacity, const char *text) {
    if (b->texts >= 8) {
        fprintf(stderr, "generator: too many texts in one record\n");
        exit(4);
    }
    char *copy = b->text[b->texts++];
    snprintf(copy, 12, "%.*s", capacity, text);
    HostField *f = Add(b);
    *f = (HostField)CSTR(offset, capacity, copy);
}

/* A percent such as 1.5, in hundredths. */
static int64_t SomePercent(void) { return PICK(((const int64_t[]){25, 50, 100, 150, 200, 250, 300, 500, 1000})); }

/* ---- The payroll -------------------------------------------------------- */

enum { kMaxRecord = 205, kResultBytes = 10 };

typedef struct Record {
    HostExportId entry;
    int hasDate; /* T1SetDate(date) first */
    unsigned char date[11];
    unsigned char in[kMaxRecord];
    int32_t reserved[2];
} Record;

/* What a call gives: the result bytes, then the record as the call left it. */
enum { kOutBytes = kResultBytes + kMaxRecord };

static void Finish(Builder *b, Record *r, const char *date) {
    r->entry = b->c.entry;
    r->reserved[0] = b->c.reserved[0];
    r->reserved[1] = b->c.reserved[1];
    if (!HostBuildRecord(&b->c, r->in, kHostExports[r->entry].record_size)) exit(4);
    r->hasDate = date != NULL;
    if (date) {
        HostCase dc = {"T1SetDate", X_SetDate, NULL, {CSTR(0, 10, date)}, {0, 0}};
        if (!HostBuildRecord(&dc, r->date, 11)) exit(4);
    }
}

/* The combined record of T1CalculateAllTax and T1CalculateStateTax; state
 * NULL: one of them at random. */
static void MakeAllRecord(Builder *b, const char *date, int year, int all, const char *state) {
    Text(b, ALL_TaxDate, 10, date);
    if (!state) state = State();
    const int64_t gross = Wages();
    Cents(b, ALL_GrossWages, gross);
    if (all) {
        const int64_t base = (int64_t)kWageBases[(year - 2001) & 7] * 100;
        Cents(b, ALL_YtdWages, Percent(25) ? base - (int64_t)Below(400000) : Percent(50) ? 0 : Wages() % 12000000);
    }
    if (Percent(30)) Cents(b, ALL_IncomeTaxDeductions, Wages() % (gross / 5 + 1));
    if (Percent(50)) Cents(b, ALL_PretaxDeductions, Wages() % (gross / 4 + 1));
    if (Percent(3)) Cents(b, ALL_PretaxDeductions, gross + 1 + Below(10000)); /* above the wages */
    if (all && Percent(10)) Cents(b, ALL_FedExtraAmount, 100 * (1 + (int64_t)Below(50)));
    if (all && Percent(5)) Cents(b, ALL_FedExtraPercent, SomePercent());
    if (all && Percent(3)) Cents(b, ALL_FedFixedAmount, 100 * (1 + (int64_t)Below(300)) + Below(100));
    if (all && Percent(3)) Cents(b, ALL_FedFixedPercent, SomePercent() * 4);
    if (Percent(8)) Cents(b, ALL_StateExtraAmount, 100 * (1 + (int64_t)Below(30)));
    if (Percent(5)) Cents(b, ALL_StateExtraPercent, SomePercent());
    if (Percent(3)) Cents(b, ALL_StateFixedAmount, 100 * (1 + (int64_t)Below(200)) + Below(100));
    if (Percent(3)) Cents(b, ALL_StateFixedPercent, SomePercent() * 2);
    if (Percent(8)) Cents(b, ALL_Local1Rate, SomePercent() / 2);
    if (Percent(8)) Cents(b, ALL_Local2Rate, SomePercent() / 2);
    if (!all && Percent(40)) Cents(b, ALL_FedTax, Wages() % (gross / 4 + 1)); /* the states that read it */
    Int(b, ALL_PayPeriods, PICK(kPeriods));
    Int(b, ALL_FedExemptions, Allowances());
    Int(b, ALL_StateExemptions, Allowances());
    Text(b, ALL_FedStatus, 1, PICK(kStatuses));
    Text(b, ALL_StateStatus, 1, PICK(kStatuses));
    Text(b, ALL_StateCode, 2, state);
    if (Percent(60)) Text(b, ALL_SdiStateCode, 2, Percent(50) ? state : PICK(kSdiStates));
    const int maryland = strcmp(state, "MD") == 0;
    for (int slot = 0; slot < 2; ++slot) {
        if (Percent(35)) continue;
        const char *code = (maryland ? Percent(80) : Percent(15)) ? PICK(kCounties) : PICK(kCities);
        Text(b, slot ? ALL_Local2Code : ALL_Local1Code, 10, code);
    }
}

/* The kinds of record, by weight out of 1000. */
static const struct {
    HostExportId entry;
    int weight;
} kMix[] = {
    {X_AllTax, 300}, {X_StateTax, 220},    {X_FEDTax, 120}, {X_FICATax, 60},          {X_MEDTax, 50},
    {X_SDITax, 60},  {X_OneLocalTax, 100}, {X_EICTax, 60},  {X_StateSuppTaxRate, 15}, {X_SetDate, 6},
    {X_TaxYear, 3},  {X_Version, 3},       {X_Release, 3},
};

static HostExportId PickEntry(void) {
    int w = (int)Below(1000);
    for (size_t i = 0; i < sizeof kMix / sizeof kMix[0]; ++i) {
        if (w < kMix[i].weight) return kMix[i].entry;
        w -= kMix[i].weight;
    }
    return X_AllTax;
}

/* Fills records[0..count); a Maryland county's local tax is led by a Maryland
 * state calculation, whose state code it reads. */
static void MakePayroll(Record *records, int count) {
    for (int i = 0; i < count; ++i) {
        Builder b;
        char date[11];
        const int year = MakeDate(date);
        /* The first record sets the date and the state code, so that every
         * pass starts from the same engine state. */
        HostExportId entry = i == 0 ? X_StateTax : PickEntry();
        const int county = entry == X_OneLocalTax && Percent(50);
        if (county && i + 1 < count) {
            Start(&b, X_StateTax);
            MakeAllRecord(&b, date, year, 0, "MD");
            Finish(&b, &records[i++], NULL);
        }
        Start(&b, entry);
        const char *setDate = date;
        switch (entry) {
            case X_TaxYear:
            case X_Version:
            case X_Release: setDate = Percent(50) ? date : NULL; break;
            case X_SetDate:
                Text(&b, 0, 10, date);
                setDate = NULL;
                break;
            case X_FICATax: {
                const int64_t base = (int64_t)kWageBases[(year - 2001) & 7] * 100;
                const int64_t gross = Wages();
                Text(&b, FICA_TaxDate, 10, date);
                Cents(&b, FICA_YtdWages, Percent(40) ? base - (int64_t)Below(500000) : Wages() % 15000000);
                Cents(&b, FICA_GrossWages, gross);
                if (Percent(40)) Cents(&b, FICA_PretaxDeductions, Wages() % (gross / 3 + 2));
                break;
            }
            case X_MEDTax: {
                const int64_t gross = Wages();
                Cents(&b, MED_GrossWages, gross);
                if (Percent(40)) Cents(&b, MED_PretaxDeductions, Wages() % (gross / 3 + 2));
                break;
            }
            case X_FEDTax: {
                const int64_t gross = Wages();
                Cents(&b, FED_GrossWages, gross);
                if (Percent(30)) Cents(&b, FED_IncomeTaxDeductions, Wages() % (gross / 5 + 1));
                if (Percent(40)) Cents(&b, FED_PretaxDeductions, Wages() % (gross / 4 + 1));
                if (Percent(10)) Cents(&b, FED_ExtraAmount, 100 * (1 + (int64_t)Below(50)) + Below(100));
                if (Percent(6)) Cents(&b, FED_ExtraPercent, SomePercent());
                if (Percent(3)) Cents(&b, FED_FixedAmount, 100 * (1 + (int64_t)Below(300)));
                if (Percent(3)) Cents(&b, FED_FixedPercent, SomePercent() * 4);
                Text(&b, FED_FilingStatus, 1, PICK(kStatuses));
                Int(&b, FED_Exemptions, Allowances());
                Int(&b, FED_PayPeriods, PICK(kPeriods));
                break;
            }
            case X_StateTax:
            case X_AllTax:
                MakeAllRecord(&b, date, year, entry == X_AllTax, NULL);
                setDate = NULL; /* they set the date from TaxDate */
                break;
            case X_SDITax: {
                const int64_t gross = Wages();
                const char *state = Percent(70) ? PICK(kSdiStates) : State();
                Text(&b, SDI_SdiStateCode, 2, Percent(70) ? state : PICK(kSdiStates));
                Text(&b, SDI_StateCode, 2, state);
                const int64_t ytd = Percent(30) ? 7000000 + (int64_t)Below(2500000) : Wages() % 10000000;
                Cents(&b, SDI_YtdWages, ytd);
                Cents(&b, SDI_YtdSdiWages, Percent(70) ? ytd : Wages() % 10000000);
                Cents(&b, SDI_GrossWages, gross);
                if (Percent(40)) Cents(&b, SDI_PretaxDeductions, Wages() % (gross / 4 + 1));
                Int(&b, SDI_PayPeriods, PICK(kPeriods));
                break;
            }
            case X_OneLocalTax: {
                const int64_t gross = Wages();
                Text(&b, LOC_LocalCode, 10, county ? PICK(kCounties) : PICK(kCities));
                if (Percent(10)) Cents(&b, LOC_LocalRate, SomePercent() / 2);
                Cents(&b, LOC_GrossWages, gross);
                if (Percent(40)) Cents(&b, LOC_PretaxDeductions, Wages() % (gross / 4 + 1));
                Int(&b, LOC_PayPeriods, PICK(kPeriods));
                Int(&b, LOC_Exemptions, Allowances());
                Int(&b, LOC_LocalIndex, Percent(90) ? 1 + (int32_t)Below(2) : (int32_t)Below(4));
                Text(&b, LOC_FilingStatus, 1, PICK(kStatuses));
                break;
            }
            case X_EICTax:
                Cents(&b, EIC_GrossWages, Percent(60) ? (int64_t)Below(150000) : Wages());
                Int(&b, EIC_PayPeriods, PICK(kPeriods));
                Text(&b, EIC_FilingStatus, 1, PICK(kEicStatuses));
                break;
            case X_StateSuppTaxRate:
                Text(&b, 0, 2, State());
                b.c.reserved[0] = (int32_t)Next();
                b.c.reserved[1] = (int32_t)Below(3);
                break;
            case HOST_EXPORT_COUNT: break;
        }
        Finish(&b, &records[i], setDate);
    }
}

/* ---- The calls ---------------------------------------------------------- */

typedef int32_t(__stdcall *IntNoArgs)(void);
typedef long double(__stdcall *RealNoArgs)(void);
typedef void(__stdcall *VoidRecord)(void *);
typedef long double(__stdcall *RealRecord)(void *);
typedef long double(__stdcall *RealRecord2I)(void *, int32_t, int32_t);

typedef struct Pass {
    const char *name;
    uint16_t cw;    /* the x87 control word set for the pass */
    uint32_t mxcsr; /* and MXCSR */
    int calls;
    int cwChanged, mxcsrChanged, flagsRaised; /* calls that changed them */
    int firstChange;                          /* record of the first change, -1: none */
    uint16_t changedCwBefore, changedCwAfter;
    uint32_t changedMxBefore, changedMxAfter;
    HostExportId changedEntry;
} Pass;

static void *g_entry[HOST_EXPORT_COUNT];

/* Checks the control word and MXCSR around one call. */
static void Around(Pass *p, int record, HostExportId entry, uint16_t cwBefore, uint32_t mxBefore, uint16_t cwAfter,
                   uint32_t mxAfter) {
    ++p->calls;
    const int cw = cwBefore != p->cw || cwAfter != p->cw;
    const int mx = ((mxBefore ^ p->mxcsr) | (mxAfter ^ p->mxcsr)) & MXCSR_CONTROL;
    p->cwChanged += cw;
    p->mxcsrChanged += mx != 0;
    p->flagsRaised += ((mxBefore ^ mxAfter) & MXCSR_FLAGS) != 0;
    if ((cw || mx) && p->firstChange < 0) {
        p->firstChange = record;
        p->changedEntry = entry;
        p->changedCwBefore = cwBefore;
        p->changedCwAfter = cwAfter;
        p->changedMxBefore = mxBefore;
        p->changedMxAfter = mxAfter;
    }
}

/* Runs one record: T1SetDate first when it has a date, then its call. */
static void RunRecord(Pass *p, int index, const Record *r, unsigned char out[kOutBytes]) {
    unsigned char date[11];
    uint16_t cw0, cw1;
    uint32_t mx0, mx1;
    if (r->hasDate) {
        memcpy(date, r->date, sizeof date);
        cw0 = X87ControlWord();
        mx0 = Mxcsr();
        ((VoidRecord)g_entry[X_SetDate])(date);
        cw1 = X87ControlWord();
        mx1 = Mxcsr();
        Around(p, index, X_SetDate, cw0, mx0, cw1, mx1);
    }
    const HostExport *x = &kHostExports[r->entry];
    unsigned char *record = out + kResultBytes;
    memset(out, 0, kOutBytes);
    memcpy(record, r->in, (size_t)x->record_size);
    void *fn = g_entry[r->entry];
    long double value = 0.0L;
    int32_t integer = 0;
    cw0 = X87ControlWord();
    mx0 = Mxcsr();
    switch (x->shape) {
        case SHAPE_INT32_NOARGS: integer = ((IntNoArgs)fn)(); break;
        case SHAPE_REAL_NOARGS: value = ((RealNoArgs)fn)(); break;
        case SHAPE_VOID_RECORD: ((VoidRecord)fn)(record); break;
        case SHAPE_REAL_RECORD: value = ((RealRecord)fn)(record); break;
        case SHAPE_REAL_RECORD_2I: value = ((RealRecord2I)fn)(record, r->reserved[0], r->reserved[1]); break;
    }
    cw1 = X87ControlWord();
    mx1 = Mxcsr();
    Around(p, index, r->entry, cw0, mx0, cw1, mx1);
    if (HostResultBytes(x->shape) == 10) memcpy(out, &value, 10); /* stored by fstpt: the 80 bits unrounded */
    if (HostResultBytes(x->shape) == 4) memcpy(out, &integer, 4);
}

/* ---- Naming the differences ------------------------------------------- */

typedef struct FieldName {
    int offset, size;
    const char *name;
} FieldName;

static const FieldName kAllFields[] = {{ALL_TaxDate, 11, "TaxDate"},
                                       {ALL_Reserved1, 6, "Reserved1"},
                                       {ALL_Reserved2, 6, "Reserved2"},
                                       {ALL_GrossWages, 6, "GrossWages"},
                                       {ALL_YtdWages, 6, "YtdWages"},
                                       {ALL_Reserved3, 6, "Reserved3"},
                                       {ALL_IncomeTaxDeductions, 6, "IncomeTaxDeductions"},
                                       {ALL_PretaxDeductions, 6, "PretaxDeductions"},
                                       {ALL_FedExtraAmount, 6, "FedExtraAmount"},
                                       {ALL_FedExtraPercent, 6, "FedExtraPercent"},
                                       {ALL_FedFixedAmount, 6, "FedFixedAmount"},
                                       {ALL_FedFixedPercent, 6, "FedFixedPercent"},
                                       {ALL_StateExtraAmount, 6, "StateExtraAmount"},
                                       {ALL_StateExtraPercent, 6, "StateExtraPercent"},
                                       {ALL_StateFixedAmount, 6, "StateFixedAmount"},
                                       {ALL_StateFixedPercent, 6, "StateFixedPercent"},
                                       {ALL_Local1Rate, 6, "Local1Rate"},
                                       {ALL_Local2Rate, 6, "Local2Rate"},
                                       {ALL_FedTax, 6, "FedTax"},
                                       {ALL_FicaTax, 6, "FicaTax"},
                                       {ALL_StateTax, 6, "StateTax"},
                                       {ALL_SdiTax, 6, "SdiTax"},
                                       {ALL_MedTax, 6, "MedTax"},
                                       {ALL_Local1Tax, 6, "Local1Tax"},
                                       {ALL_Local2Tax, 6, "Local2Tax"},
                                       {ALL_Reserved4, 6, "Reserved4"},
                                       {ALL_PayPeriods, 4, "PayPeriods"},
                                       {ALL_FedExemptions, 4, "FedExemptions"},
                                       {ALL_StateExemptions, 4, "StateExemptions"},
                                       {ALL_FedStatus, 2, "FedStatus"},
                                       {ALL_StateStatus, 2, "StateStatus"},
                                       {ALL_StateCode, 3, "StateCode"},
                                       {ALL_SdiStateCode, 3, "SdiStateCode"},
                                       {ALL_Local1Code, 11, "Local1Code"},
                                       {ALL_Local2Code, 11, "Local2Code"},
                                       {0, 0, NULL}};
static const FieldName kSdiFields[] = {
    {SDI_SdiStateCode, 3, "SdiStateCode"}, {SDI_StateCode, 3, "StateCode"},
    {SDI_YtdWages, 6, "YtdWages"},         {SDI_YtdSdiWages, 6, "YtdSdiWages"},
    {SDI_GrossWages, 6, "GrossWages"},     {SDI_PretaxDeductions, 6, "PretaxDeductions"},
    {SDI_PayPeriods, 4, "PayPeriods"},     {0, 0, NULL}};
static const FieldName kLocalFields[] = {{LOC_LocalCode, 11, "LocalCode"},
                                         {LOC_LocalRate, 6, "LocalRate"},
                                         {LOC_GrossWages, 6, "GrossWages"},
                                         {LOC_PretaxDeductions, 6, "PretaxDeductions"},
                                         {LOC_PayPeriods, 4, "PayPeriods"},
                                         {LOC_Exemptions, 4, "Exemptions"},
                                         {LOC_LocalIndex, 4, "LocalIndex"},
                                         {LOC_FilingStatus, 2, "FilingStatus"},
                                         {0, 0, NULL}};

/* The name of an entry point's result, as the combined record names the tax. */
static const char *const kResultNames[HOST_EXPORT_COUNT] = {[X_TaxYear] = "TaxYear",
                                                            [X_Version] = "Version",
                                                            [X_Release] = "Release",
                                                            [X_SetDate] = "",
                                                            [X_FICATax] = "FicaTax",
                                                            [X_MEDTax] = "MedTax",
                                                            [X_FEDTax] = "FedTax",
                                                            [X_StateTax] = "StateTax",
                                                            [X_SDITax] = "SdiTax",
                                                            [X_OneLocalTax] = "LocalTax",
                                                            [X_EICTax] = "EicTax",
                                                            [X_AllTax] = "",
                                                            [X_StateSuppTaxRate] = "SuppTaxRate"};

static const FieldName *FieldsOf(HostExportId e) {
    return e == X_AllTax || e == X_StateTax ? kAllFields
           : e == X_SDITax                  ? kSdiFields
           : e == X_OneLocalTax             ? kLocalFields
                                            : NULL;
}

enum { kMaxNames = 64 };
static const char *g_names[kMaxNames];
static int g_nameCount;

static int NameIndex(const char *name) {
    for (int i = 0; i < g_nameCount; ++i)
        if (strcmp(g_names[i], name) == 0) return i;
    if (g_nameCount == kMaxNames) return kMaxNames - 1;
    g_names[g_nameCount] = name;
    return g_nameCount++;
}

/* Marks in differs[] the names of the fields where a and b differ; returns how many. */
static int Differences(HostExportId e, const unsigned char *a, const unsigned char *b, unsigned char *differs) {
    int n = 0;
    const int resultBytes = HostResultBytes(kHostExports[e].shape);
    if (resultBytes && memcmp(a, b, (size_t)resultBytes) != 0) {
        const int k = NameIndex(kResultNames[e]);
        n += !differs[k];
        differs[k] = 1;
    }
    const FieldName *fields = FieldsOf(e);
    const int size = kHostExports[e].record_size;
    for (int i = 0; i < size; ++i) {
        if (a[kResultBytes + i] == b[kResultBytes + i]) continue;
        const char *name = "record bytes";
        for (const FieldName *f = fields; f && f->name; ++f)
            if (i >= f->offset && i < f->offset + f->size) name = f->name;
        const int k = NameIndex(name);
        n += !differs[k];
        differs[k] = 1;
    }
    return n;
}

/* The value of 10 extended bytes or 6 Real6 bytes, for the messages (read
 * under the default control word only). */
static long double FromExtended(const unsigned char *bytes) {
    long double v;
    memset(&v, 0, sizeof v);
    memcpy(&v, bytes, 10);
    return v;
}

static long double FromReal6(const unsigned char *r) {
    if (r[0] == 0) return 0.0L;
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | r[i];
    const int negative = (int)(fraction >> 39) & 1;
    fraction &= (UINT64_C(1) << 39) - 1;
    const long double v = ldexpl((long double)(fraction | (UINT64_C(1) << 39)), (int)r[0] - 129 - 39);
    return negative ? -v : v;
}

/* The money values where want and got differ: the extended result and the
 * Real6 fields of the record. Returns whether any of them differs by a cent
 * or more once both are rounded to cents; *largest receives the largest
 * difference. */
static int CentsDiffer(HostExportId e, const unsigned char *want, const unsigned char *got, long double *largest) {
    int cents = 0;
    *largest = 0.0L;
    const int resultBytes = HostResultBytes(kHostExports[e].shape);
    if (resultBytes == 4 && memcmp(want, got, 4) != 0) cents = 1;
    if (resultBytes == 10 && memcmp(want, got, 10) != 0) {
        const long double a = FromExtended(want), b = FromExtended(got);
        cents |= roundl(a * 100.0L) != roundl(b * 100.0L);
        if (fabsl(a - b) > *largest) *largest = fabsl(a - b);
    }
    for (const FieldName *f = FieldsOf(e); f && f->name; ++f) {
        const unsigned char *a = want + kResultBytes + f->offset, *b = got + kResultBytes + f->offset;
        if (memcmp(a, b, (size_t)f->size) == 0) continue;
        if (f->size != 6) {
            cents = 1;
            continue;
        }
        const long double x = FromReal6(a), y = FromReal6(b);
        cents |= roundl(x * 100.0L) != roundl(y * 100.0L);
        if (fabsl(x - y) > *largest) *largest = fabsl(x - y);
    }
    return cents;
}

/* An extended value's bytes, most significant first. */
static void HexExtended(const unsigned char *bytes) {
    for (int i = 9; i >= 0; --i) printf("%02X", bytes[i]);
}

/* A Real6's bytes: the exponent, then the sign and fraction, most significant first. */
static void HexReal6(const unsigned char *bytes) {
    printf("%02X:", bytes[0]);
    for (int i = 5; i >= 1; --i) printf("%02X", bytes[i]);
}

/* One difference, shown: the record, then each field that differs, the
 * default pass's value first (decimal, then the bytes, most significant first). */
static void ShowDifference(int index, const Record *r, const unsigned char *want, const unsigned char *got) {
    const HostExport *x = &kHostExports[r->entry];
    printf("    record %d %s", index, x->name);
    if (r->hasDate) printf(" after T1SetDate %.*s", r->date[0] > 10 ? 10 : r->date[0], (const char *)r->date + 1);
    if (r->entry == X_AllTax || r->entry == X_StateTax)
        printf(" %.*s %.*s", r->in[ALL_StateCode] > 2 ? 2 : r->in[ALL_StateCode],
               (const char *)r->in + ALL_StateCode + 1, r->in[ALL_TaxDate] > 10 ? 10 : r->in[ALL_TaxDate],
               (const char *)r->in + ALL_TaxDate + 1);
    printf(":");
    const int resultBytes = HostResultBytes(x->shape);
    if (resultBytes == 10 && memcmp(want, got, 10) != 0) {
        printf(" result %.10Lf (", FromExtended(want));
        HexExtended(want);
        printf(") now %.10Lf (", FromExtended(got));
        HexExtended(got);
        printf(");");
    }
    if (resultBytes == 4 && memcmp(want, got, 4) != 0) printf(" result differs;");
    for (const FieldName *f = FieldsOf(r->entry); f && f->name; ++f) {
        const unsigned char *a = want + kResultBytes + f->offset, *b = got + kResultBytes + f->offset;
        if (memcmp(a, b, (size_t)f->size) == 0) continue;
        if (f->size == 6) {
            printf(" %s %.10Lf (", f->name, FromReal6(a));
            HexReal6(a);
            printf(") now %.10Lf (", FromReal6(b));
            HexReal6(b);
            printf(");");
        } else {
            printf(" %s differs;", f->name);
        }
    }
    printf("\n");
}

/* Compares a pass with the default one and reports it; returns the records that differ. */
static int Report(const char *mode, const Record *records, int count, const int perEntry[HOST_EXPORT_COUNT],
                  const unsigned char *expected, const unsigned char *got) {
    int differ = 0, centsRecords = 0, shown = 0;
    int fieldCounts[kMaxNames] = {0}, centsCounts[kMaxNames] = {0};
    int entryDiffers[HOST_EXPORT_COUNT] = {0};
    long double largest = 0.0L;
    for (int i = 0; i < count; ++i) {
        const unsigned char *want = expected + (size_t)i * kOutBytes, *now = got + (size_t)i * kOutBytes;
        if (memcmp(want, now, kOutBytes) == 0) continue;
        unsigned char differs[kMaxNames] = {0};
        Differences(records[i].entry, want, now, differs);
        long double d;
        const int cents = CentsDiffer(records[i].entry, want, now, &d);
        if (d > largest) largest = d;
        for (int k = 0; k < kMaxNames; ++k) {
            fieldCounts[k] += differs[k];
            centsCounts[k] += differs[k] && cents;
        }
        centsRecords += cents;
        ++entryDiffers[records[i].entry];
        ++differ;
    }
    if (!differ) {
        printf("   %s: all %d records give the bytes of the default pass\n", mode, count);
        return 0;
    }
    printf("FAIL %s: %d of %d records differ:", mode, differ, count);
    for (int k = 0, any = 0; k < g_nameCount; ++k) {
        if (!fieldCounts[k]) continue;
        printf("%s %s %d", any ? "," : "", g_names[k], fieldCounts[k]);
        any = 1;
    }
    printf("\n  by entry point:");
    for (int x = 0, any = 0; x < HOST_EXPORT_COUNT; ++x) {
        if (!entryDiffers[x]) continue;
        printf("%s %s %d of %d", any ? "," : "", kHostExports[x].name, entryDiffers[x], perEntry[x]);
        any = 1;
    }
    printf("\n  %d of them by a cent or more once rounded to cents:", centsRecords);
    for (int k = 0, any = 0; k < g_nameCount; ++k) {
        if (!centsCounts[k]) continue;
        printf("%s %s %d", any ? "," : "", g_names[k], centsCounts[k]);
        any = 1;
    }
    printf("%s; %d only in bits below a cent; largest difference %.6Lf\n", centsRecords ? "" : " none",
           differ - centsRecords, largest);
    printf("  the first of them (the default pass's value, then this pass's):\n");
    for (int i = 0; i < count && shown < 6; ++i) {
        const unsigned char *want = expected + (size_t)i * kOutBytes, *now = got + (size_t)i * kOutBytes;
        if (memcmp(want, now, kOutBytes) == 0) continue;
        ShowDifference(i, &records[i], want, now);
        ++shown;
    }
    return differ;
}

/* ---- The passes --------------------------------------------------------- */

typedef struct Mode {
    const char *name;
    unsigned int value, mask;
} Mode;

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: %s LEVYCALC.DLL [records]\n", argv[0]);
        return 4;
    }
    setvbuf(stdout, NULL, _IONBF, 0);
    const int count = argc == 3 ? atoi(argv[2]) : 20000;
    if (count < 1) {
        fprintf(stderr, "records: at least 1\n");
        return 4;
    }

    const uint16_t cwStart = X87ControlWord();
    const uint32_t mxStart = Mxcsr();
    const unsigned int controlStart = _controlfp(0, 0);
    printf("start: x87 control word 0x%04X (%s precision, round %s), MXCSR 0x%04X\n", cwStart, Precision(cwStart),
           Rounding(cwStart >> 10), (unsigned)mxStart);
    if (((cwStart >> 8) & 3) != 3 || ((cwStart >> 10) & 3) != 0) {
        printf("FAIL the host does not start at 64-bit precision, rounding to nearest\n");
        return 4;
    }

    HMODULE module = LoadLibraryA(argv[1]);
    if (!module) {
        printf("FAIL LoadLibrary(%s): error %lu\n", argv[1], (unsigned long)GetLastError());
        return 4;
    }
    for (int x = 0; x < HOST_EXPORT_COUNT; ++x) {
        g_entry[x] = (void *)GetProcAddress(module, kHostExports[x].name);
        if (!g_entry[x]) {
            printf("FAIL %s is not exported\n", kHostExports[x].name);
            return 4;
        }
    }

    Record *records = calloc((size_t)count, sizeof *records);
    unsigned char *expected = malloc((size_t)count * kOutBytes);
    unsigned char *got = malloc((size_t)count * kOutBytes);
    if (!records || !expected || !got) {
        printf("FAIL out of memory\n");
        return 4;
    }
    MakePayroll(records, count);
    static const char *const kOrder[] = {"FedTax",    "FicaTax",   "StateTax", "SdiTax", "MedTax",
                                         "Local1Tax", "Local2Tax", "LocalTax", "EicTax", "SuppTaxRate",
                                         "TaxYear",   "Version",   "Release"};
    for (size_t k = 0; k < sizeof kOrder / sizeof kOrder[0]; ++k) NameIndex(kOrder[k]);
    int perEntry[HOST_EXPORT_COUNT] = {0}, dated = 0;
    for (int i = 0; i < count; ++i) {
        ++perEntry[records[i].entry];
        dated += records[i].hasDate;
    }
    printf("%d records, %d of them after a T1SetDate of their own:", count, dated);
    for (int x = 0; x < HOST_EXPORT_COUNT; ++x)
        printf(" %s %d%s", kHostExports[x].name, perEntry[x], x + 1 < HOST_EXPORT_COUNT ? "," : "\n");

    static const Mode kModes[] = {
        {"64-bit precision, to nearest (again)", 0, 0},
        {"53-bit precision", _PC_53, _MCW_PC},
        {"24-bit precision", _PC_24, _MCW_PC},
        {"rounding upward", _RC_UP, _MCW_RC},
    };
    enum { kModeCount = sizeof kModes / sizeof kModes[0] };
    int status = 0;
    int resultFailures = 0, controlFailures = 0;
    char summary[kModeCount + 1][200];

    /* The first pass: what the default control word gives. */
    Pass first = {"64-bit precision, to nearest", cwStart, mxStart, 0, 0, 0, 0, -1, 0, 0, 0, 0, X_TaxYear};
    for (int i = 0; i < count; ++i) RunRecord(&first, i, &records[i], expected + (size_t)i * kOutBytes);
    Pass passes[kModeCount + 1];
    passes[0] = first;

    for (int m = 0; m < kModeCount; ++m) {
        const Mode *mode = &kModes[m];

        /* From the default, the mode; nothing but the DLL computes until it is undone. */
        _controlfp(controlStart, _MCW_PC | _MCW_RC);
        if (mode->mask) _controlfp(mode->value, mode->mask);
        Pass p = {mode->name, X87ControlWord(), Mxcsr(), 0, 0, 0, 0, -1, 0, 0, 0, 0, X_TaxYear};
        for (int i = 0; i < count; ++i) RunRecord(&p, i, &records[i], got + (size_t)i * kOutBytes);
        _controlfp(controlStart, _MCW_PC | _MCW_RC);
        passes[m + 1] = p;

        /* The default again: now the comparison and the report. */
        printf("\n%s: x87 control word 0x%04X (%s precision, round %s), MXCSR 0x%04X\n", mode->name, p.cw,
               Precision(p.cw), Rounding(p.cw >> 10), (unsigned)p.mxcsr);
        if (mode->mask == _MCW_PC && ((p.cw >> 8) & 3) != (mode->value == _PC_53 ? 2u : 0u)) {
            printf("FAIL _controlfp did not set the precision\n");
            status |= 4;
        }
        if (mode->mask == _MCW_RC && (((p.cw >> 10) & 3) != 2 || ((p.cw >> 8) & 3) != 3)) {
            printf("FAIL _controlfp did not set 64-bit precision, rounding upward\n");
            status |= 4;
        }
        const int differ = Report(mode->name, records, count, perEntry, expected, got);
        snprintf(summary[m + 1], sizeof summary[m + 1], "%s: %d of %d records differ", mode->name, differ, count);
        if (differ) {
            ++resultFailures;
            status |= 1;
        }
    }

    /* The control word check, pass by pass. */
    printf(
        "\ncontrol word kept by the DLL (x87 control word and MXCSR control bits the same after each call as "
        "the host set them):\n");
    for (int m = 0; m <= kModeCount; ++m) {
        const Pass *p = &passes[m];
        if (p->cwChanged || p->mxcsrChanged) {
            printf(
                "FAIL %s: %d of %d calls changed the x87 control word, %d the MXCSR control bits; the first, "
                "record %d %s: x87 0x%04X -> 0x%04X, MXCSR 0x%04X -> 0x%04X (set 0x%04X, 0x%04X)\n",
                p->name, p->cwChanged, p->calls, p->mxcsrChanged, p->firstChange, kHostExports[p->changedEntry].name,
                p->changedCwBefore, p->changedCwAfter, (unsigned)p->changedMxBefore, (unsigned)p->changedMxAfter, p->cw,
                (unsigned)p->mxcsr);
            ++controlFailures;
            status |= 2;
        } else {
            printf("   %s: x87 0x%04X, MXCSR 0x%04X kept by all %d calls%s\n", p->name, p->cw, (unsigned)p->mxcsr,
                   p->calls, p->flagsRaised ? "" : " (the MXCSR exception flags too)");
        }
        if (p->flagsRaised)
            printf("   (%s: %d calls changed MXCSR exception flags: status, not control, so no failure)\n", p->name,
                   p->flagsRaised);
    }

    /* Back to the start. */
    _controlfp(controlStart, _MCW_PC | _MCW_RC);
    const uint16_t cwEnd = X87ControlWord();
    const uint32_t mxEnd = Mxcsr();
    if (cwEnd != cwStart || ((mxEnd ^ mxStart) & MXCSR_CONTROL)) {
        printf("FAIL the start control word was not restored: x87 0x%04X, MXCSR 0x%04X\n", cwEnd, (unsigned)mxEnd);
        status |= 4;
    } else {
        printf("restored: x87 control word 0x%04X, MXCSR 0x%04X\n", cwEnd, (unsigned)mxEnd);
    }
    FreeLibrary(module);
    free(records);
    free(expected);
    free(got);

    printf("\nsummary:\n");
    for (int m = 1; m <= kModeCount; ++m) printf("  %s\n", summary[m]);
    printf("  results: %s\n", resultFailures ? "FAILED, the DLL's results depend on the host's control word"
                                             : "the same under every control word");
    printf("  control word: %s\n",
           controlFailures ? "FAILED, a call did not leave it as the host set it" : "kept by every call");
    return status;
}
