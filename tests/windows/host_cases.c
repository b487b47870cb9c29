/*
 * The entry points, their record layouts and the case list shared by the
 * Windows host and the Linux expectation writer (see host_cases.h).
 */
#include "host_cases.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "levycalc.h"
#include "x87_bytes.h"

/* The entry points: name, ordinal of the export table, how each is called. */
const HostExport kHostExports[HOST_EXPORT_COUNT] = {
    [X_TaxYear] = {"T1TaxYear", 13, SHAPE_INT32_NOARGS, 0},
    [X_Version] = {"T1Version", 12, SHAPE_REAL_NOARGS, 0},
    [X_Release] = {"T1Release", 11, SHAPE_REAL_NOARGS, 0},
    [X_SetDate] = {"T1SetDate", 2, SHAPE_VOID_RECORD, 11},
    [X_FICATax] = {"T1CalculateFICATax", 10, SHAPE_REAL_RECORD, 29},
    [X_MEDTax] = {"T1CalculateMEDTax", 9, SHAPE_REAL_RECORD, 12},
    [X_FEDTax] = {"T1CalculateFEDTax", 8, SHAPE_REAL_RECORD, 52},
    [X_StateTax] = {"T1CalculateStateTax", 7, SHAPE_REAL_RECORD, 205},
    [X_SDITax] = {"T1CalculateSDITax", 6, SHAPE_REAL_RECORD, 34},
    [X_OneLocalTax] = {"T1CalculateOneLocalTax", 5, SHAPE_REAL_RECORD, 43},
    [X_EICTax] = {"T1CalculateEICTax", 4, SHAPE_REAL_RECORD, 12},
    [X_AllTax] = {"T1CalculateAllTax", 3, SHAPE_VOID_RECORD, 205},
    [X_StateSuppTaxRate] = {"T1CalculateStateSuppTaxRate", 1, SHAPE_REAL_RECORD_2I, 3},
};

int HostArgumentBytes(HostShape shape) {
    switch (shape) {
        case SHAPE_INT32_NOARGS:
        case SHAPE_REAL_NOARGS: return 0;
        case SHAPE_VOID_RECORD:
        case SHAPE_REAL_RECORD: return 4;
        case SHAPE_REAL_RECORD_2I: return 12;
    }
    return -1;
}

int HostResultBytes(HostShape shape) {
    switch (shape) {
        case SHAPE_INT32_NOARGS: return 4;
        case SHAPE_REAL_NOARGS:
        case SHAPE_REAL_RECORD:
        case SHAPE_REAL_RECORD_2I: return 10;
        case SHAPE_VOID_RECORD: return 0;
    }
    return -1;
}

/* The byte offsets of the record fields (host_cases.h), held to the public
 * header. */
#define SAME_OFFSET(rec, field, off) _Static_assert(offsetof(rec, field) == (off), #rec "." #field)
SAME_OFFSET(FicaTaxRecord, YtdWages, FICA_YtdWages);
SAME_OFFSET(FicaTaxRecord, GrossWages, FICA_GrossWages);
SAME_OFFSET(FicaTaxRecord, PretaxDeductions, FICA_PretaxDeductions);
SAME_OFFSET(MedTaxRecord, PretaxDeductions, MED_PretaxDeductions);
SAME_OFFSET(FedTaxRecord, IncomeTaxDeductions, FED_IncomeTaxDeductions);
SAME_OFFSET(FedTaxRecord, PretaxDeductions, FED_PretaxDeductions);
SAME_OFFSET(FedTaxRecord, ExtraAmount, FED_ExtraAmount);
SAME_OFFSET(FedTaxRecord, ExtraPercent, FED_ExtraPercent);
SAME_OFFSET(FedTaxRecord, FixedAmount, FED_FixedAmount);
SAME_OFFSET(FedTaxRecord, FixedPercent, FED_FixedPercent);
SAME_OFFSET(FedTaxRecord, FilingStatus, FED_FilingStatus);
SAME_OFFSET(FedTaxRecord, Exemptions, FED_Exemptions);
SAME_OFFSET(FedTaxRecord, PayPeriods, FED_PayPeriods);
SAME_OFFSET(SdiTaxRecord, StateCode, SDI_StateCode);
SAME_OFFSET(SdiTaxRecord, YtdWages, SDI_YtdWages);
SAME_OFFSET(SdiTaxRecord, YtdSdiWages, SDI_YtdSdiWages);
SAME_OFFSET(SdiTaxRecord, GrossWages, SDI_GrossWages);
SAME_OFFSET(SdiTaxRecord, PretaxDeductions, SDI_PretaxDeductions);
SAME_OFFSET(SdiTaxRecord, PayPeriods, SDI_PayPeriods);
SAME_OFFSET(LocalTaxRecord, LocalRate, LOC_LocalRate);
SAME_OFFSET(LocalTaxRecord, GrossWages, LOC_GrossWages);
SAME_OFFSET(LocalTaxRecord, PretaxDeductions, LOC_PretaxDeductions);
SAME_OFFSET(LocalTaxRecord, PayPeriods, LOC_PayPeriods);
SAME_OFFSET(LocalTaxRecord, Exemptions, LOC_Exemptions);
SAME_OFFSET(LocalTaxRecord, LocalIndex, LOC_LocalIndex);
SAME_OFFSET(LocalTaxRecord, FilingStatus, LOC_FilingStatus);
SAME_OFFSET(EicRecord, PayPeriods, EIC_PayPeriods);
SAME_OFFSET(EicRecord, FilingStatus, EIC_FilingStatus);
SAME_OFFSET(AllTaxRecord, GrossWages, ALL_GrossWages);
SAME_OFFSET(AllTaxRecord, YtdWages, ALL_YtdWages);
SAME_OFFSET(AllTaxRecord, IncomeTaxDeductions, ALL_IncomeTaxDeductions);
SAME_OFFSET(AllTaxRecord, PretaxDeductions, ALL_PretaxDeductions);
SAME_OFFSET(AllTaxRecord, FedExtraAmount, ALL_FedExtraAmount);
SAME_OFFSET(AllTaxRecord, FedExtraPercent, ALL_FedExtraPercent);
SAME_OFFSET(AllTaxRecord, FedFixedAmount, ALL_FedFixedAmount);
SAME_OFFSET(AllTaxRecord, FedFixedPercent, ALL_FedFixedPercent);
SAME_OFFSET(AllTaxRecord, StateExtraAmount, ALL_StateExtraAmount);
SAME_OFFSET(AllTaxRecord, StateExtraPercent, ALL_StateExtraPercent);
SAME_OFFSET(AllTaxRecord, StateFixedAmount, ALL_StateFixedAmount);
SAME_OFFSET(AllTaxRecord, StateFixedPercent, ALL_StateFixedPercent);
SAME_OFFSET(AllTaxRecord, Local1Rate, ALL_Local1Rate);
SAME_OFFSET(AllTaxRecord, Local2Rate, ALL_Local2Rate);
SAME_OFFSET(AllTaxRecord, FedTax, ALL_FedTax);
SAME_OFFSET(AllTaxRecord, Local2Tax, ALL_Local2Tax);
SAME_OFFSET(AllTaxRecord, PayPeriods, ALL_PayPeriods);
SAME_OFFSET(AllTaxRecord, FedExemptions, ALL_FedExemptions);
SAME_OFFSET(AllTaxRecord, StateExemptions, ALL_StateExemptions);
SAME_OFFSET(AllTaxRecord, FedStatus, ALL_FedStatus);
SAME_OFFSET(AllTaxRecord, StateStatus, ALL_StateStatus);
SAME_OFFSET(AllTaxRecord, StateCode, ALL_StateCode);
SAME_OFFSET(AllTaxRecord, SdiStateCode, ALL_SdiStateCode);
SAME_OFFSET(AllTaxRecord, Local1Code, ALL_Local1Code);
SAME_OFFSET(AllTaxRecord, Local2Code, ALL_Local2Code);
_Static_assert(sizeof(FicaTaxRecord) == 29 && sizeof(MedTaxRecord) == 12 && sizeof(FedTaxRecord) == 52 &&
                   sizeof(SdiTaxRecord) == 34 && sizeof(LocalTaxRecord) == 43 && sizeof(EicRecord) == 12 &&
                   sizeof(AllTaxRecord) == 205 && sizeof(LevyString2) == 3 && sizeof(LevyString10) == 11,
               "record sizes of the entry point table");

/*
 * The cases, in the order they run. Each label says what the call shows.
 * The first cases run before any T1SetDate. Cases with a date call T1SetDate
 * first; T1CalculateStateTax and T1CalculateAllTax set the date themselves
 * from TaxDate. A calculation without a date sees the date (and the state
 * code of T1CalculateStateTax) that the cases before it left.
 */
#define WEEKLY 52
#define BIWEEKLY 26
#define MONTHLY 12

/* clang-format off */
/* One state calculation: biweekly, two exemptions. */
#define STATE_CASE(label, code, date, status, gross, fedTax)                                        \
    {label, X_StateTax, NULL,                                                                    \
     {CSTR(ALL_TaxDate, 10, date), R6(ALL_GrossWages, gross), R6(ALL_FedTax, fedTax),            \
      I32(ALL_PayPeriods, BIWEEKLY), I32(ALL_StateExemptions, 2), CSTR(ALL_StateStatus, 1, status), \
      CSTR(ALL_StateCode, 2, code)},                                                             \
     {0, 0}}

/* One combined calculation: semimonthly, wages and year-to-date wages, two
 * local codes. */
#define ALL_CASE(label, code, date, status, gross, local1, local2)                                        \
    {label, X_AllTax, NULL,                                                                            \
     {CSTR(ALL_TaxDate, 10, date), R6(ALL_GrossWages, gross), R6(ALL_YtdWages, 41234.56L),             \
      R6(ALL_PretaxDeductions, 45.67L), I32(ALL_PayPeriods, 24), I32(ALL_FedExemptions, 2),            \
      I32(ALL_StateExemptions, 2), CSTR(ALL_FedStatus, 1, status), CSTR(ALL_StateStatus, 1, status),   \
      CSTR(ALL_StateCode, 2, code), CSTR(ALL_Local1Code, 10, local1), CSTR(ALL_Local2Code, 10, local2)}, \
     {0, 0}}

const HostCase kHostCases[] = {
    /* Before any date: the yearly amounts are still 0. */
    {"tax year before any date", X_TaxYear, NULL, {{0}}, {0, 0}},
    {"version", X_Version, NULL, {{0}}, {0, 0}},
    {"release", X_Release, NULL, {{0}}, {0, 0}},
    {"Social Security before any date: wage base 0", X_FICATax, NULL,
     {R6(FICA_GrossWages, 1000.00L)}, {0, 0}},
    {"federal before any date: oldest tables, allowance 0", X_FEDTax, NULL,
     {R6(FED_GrossWages, 1000.00L), CSTR(FED_FilingStatus, 1, "S"), I32(FED_Exemptions, 1),
      I32(FED_PayPeriods, WEEKLY)}, {0, 0}},

    /* The date alone, in each accepted form and damaged; the date is not written. */
    {"date MM/DD/YYYY", X_SetDate, NULL, {CSTR(0, 10, "06/15/2007")}, {0, 0}},
    {"Social Security on the date set by the call before: crosses the 2007 base", X_FICATax, NULL,
     {R6(FICA_YtdWages, 97000.00L), R6(FICA_GrossWages, 1000.00L)}, {0, 0}},
    {"date MMDDYY", X_SetDate, NULL, {CSTR(0, 10, "010108")}, {0, 0}},
    {"date MM/DD/YY", X_SetDate, NULL, {CSTR(0, 10, "12/31/01")}, {0, 0}},
    {"date with length byte 255", X_SetDate, NULL, {RAW(0, 11, "\xFF" "07/01/2003")}, {0, 0}},
    {"date of 8-bit bytes", X_SetDate, NULL, {RAW(0, 11, "\x0A\x80\xFF\x00\x01\x7F\x20\xC3\xA9\x09\x0D")},
     {0, 0}},
    {"empty date", X_SetDate, NULL, {{0}}, {0, 0}},
    {"Social Security after the empty date: oldest base", X_FICATax, NULL,
     {R6(FICA_YtdWages, 80000.00L), R6(FICA_GrossWages, 1000.00L)}, {0, 0}},
    {"tax year after a date", X_TaxYear, "03/15/2008", {{0}}, {0, 0}},

    /* Social Security and Medicare. */
    {"Social Security, 2007, with pre-tax deductions", X_FICATax, "06/15/2007",
     {R6(FICA_GrossWages, 1000.00L), R6(FICA_PretaxDeductions, 100.00L)}, {0, 0}},
    {"Social Security, year-to-date wages at the 2007 base", X_FICATax, "06/15/2007",
     {R6(FICA_YtdWages, 97500.00L), R6(FICA_GrossWages, 1000.00L)}, {0, 0}},
    {"Social Security reads the date of T1SetDate, not its own TaxDate", X_FICATax, "01/15/2002",
     {CSTR(FICA_TaxDate, 10, "01/15/2007"), R6(FICA_YtdWages, 84500.00L), R6(FICA_GrossWages, 1234.56L)},
     {0, 0}},
    {"Social Security, deductions above the wages", X_FICATax, "06/15/2007",
     {R6(FICA_GrossWages, 100.00L), R6(FICA_PretaxDeductions, 250.00L)}, {0, 0}},
    {"Medicare, odd cents", X_MEDTax, NULL, {R6(MED_GrossWages, 1234.56L)}, {0, 0}},
    {"Medicare with pre-tax deductions", X_MEDTax, NULL,
     {R6(MED_GrossWages, 1000.00L), R6(MED_PretaxDeductions, 100.00L)}, {0, 0}},
    {"Medicare, deductions above the wages", X_MEDTax, NULL,
     {R6(MED_GrossWages, 10.00L), R6(MED_PretaxDeductions, 10.01L)}, {0, 0}},

    /* Federal income tax. */
    {"federal 2008, weekly, single, 1 allowance", X_FEDTax, "03/15/2008",
     {R6(FED_GrossWages, 1000.00L), CSTR(FED_FilingStatus, 1, "S"), I32(FED_Exemptions, 1),
      I32(FED_PayPeriods, WEEKLY)}, {0, 0}},
    {"federal 2007, biweekly, married, deductions and extra amount", X_FEDTax, "03/15/2007",
     {R6(FED_GrossWages, 2345.67L), R6(FED_IncomeTaxDeductions, 45.50L), R6(FED_PretaxDeductions, 123.45L),
      R6(FED_ExtraAmount, 10.00L), R6(FED_ExtraPercent, 2.00L), CSTR(FED_FilingStatus, 1, "M"),
      I32(FED_Exemptions, 3), I32(FED_PayPeriods, BIWEEKLY)}, {0, 0}},
    {"federal 2005, monthly, head of household uses the single table, extra percent", X_FEDTax,
     "07/01/2005",
     {R6(FED_GrossWages, 6543.21L), R6(FED_ExtraPercent, 1.50L), CSTR(FED_FilingStatus, 1, "H"),
      I32(FED_Exemptions, 2), I32(FED_PayPeriods, MONTHLY)}, {0, 0}},
    {"federal mid-2001 rates, top bracket", X_FEDTax, "08/01/2001",
     {R6(FED_GrossWages, 25000.00L), CSTR(FED_FilingStatus, 1, "M"), I32(FED_Exemptions, 0),
      I32(FED_PayPeriods, MONTHLY)}, {0, 0}},
    {"federal percent override with deductions", X_FEDTax, "03/15/2008",
     {R6(FED_GrossWages, 1000.00L), R6(FED_IncomeTaxDeductions, 50.00L), R6(FED_PretaxDeductions, 100.00L),
      R6(FED_FixedPercent, 10.00L), R6(FED_ExtraAmount, 5.00L), I32(FED_PayPeriods, WEEKLY)}, {0, 0}},
    {"federal amount override", X_FEDTax, "03/15/2008",
     {R6(FED_GrossWages, 1000.00L), R6(FED_FixedAmount, 50.00L), I32(FED_PayPeriods, WEEKLY)}, {0, 0}},
    {"federal exempt", X_FEDTax, "03/15/2008",
     {R6(FED_GrossWages, 1000.00L), R6(FED_FixedAmount, 50.00L), I32(FED_Exemptions, 99),
      I32(FED_PayPeriods, WEEKLY)}, {0, 0}},

    /* Advance earned income credit. */
    {"EIC 2008 single weekly, phase-in", X_EICTax, "03/15/2008",
     {R6(EIC_GrossWages, 100.00L), I32(EIC_PayPeriods, WEEKLY), CSTR(EIC_FilingStatus, 1, "S")}, {0, 0}},
    {"EIC 2008 single weekly, phase-out", X_EICTax, NULL,
     {R6(EIC_GrossWages, 400.00L), I32(EIC_PayPeriods, WEEKLY), CSTR(EIC_FilingStatus, 1, "S")}, {0, 0}},
    {"EIC 2008 married biweekly", X_EICTax, NULL,
     {R6(EIC_GrossWages, 512.34L), I32(EIC_PayPeriods, BIWEEKLY), CSTR(EIC_FilingStatus, 1, "M")}, {0, 0}},
    {"EIC 2006 both spouses claim", X_EICTax, "05/01/2006",
     {R6(EIC_GrossWages, 333.33L), I32(EIC_PayPeriods, WEEKLY), CSTR(EIC_FilingStatus, 1, "W")}, {0, 0}},
    {"EIC head of household in 2003: no schedule", X_EICTax, "05/01/2003",
     {R6(EIC_GrossWages, 200.00L), I32(EIC_PayPeriods, WEEKLY), CSTR(EIC_FilingStatus, 1, "H")}, {0, 0}},

    /* State disability insurance; blank codes are replaced in the record. */
    {"SDI California 2008, the period crosses the base", X_SDITax, "03/15/2008",
     {CSTR(SDI_SdiStateCode, 2, "CA"), CSTR(SDI_StateCode, 2, "CA"), R6(SDI_YtdWages, 86000.00L),
      R6(SDI_YtdSdiWages, 86000.00L), R6(SDI_GrossWages, 1000.00L), R6(SDI_PretaxDeductions, 100.00L),
      I32(SDI_PayPeriods, WEEKLY)}, {0, 0}},
    {"SDI blank code takes the state code New Jersey", X_SDITax, "03/15/2007",
     {CSTR(SDI_SdiStateCode, 2, "  "), CSTR(SDI_StateCode, 2, "NJ"), R6(SDI_GrossWages, 1234.56L),
      I32(SDI_PayPeriods, BIWEEKLY)}, {0, 0}},
    {"SDI both codes blank: California written into both", X_SDITax, "03/15/2006",
     {R6(SDI_GrossWages, 876.54L), I32(SDI_PayPeriods, WEEKLY)}, {0, 0}},
    {"SDI New York, per-period cap", X_SDITax, "03/15/2008",
     {CSTR(SDI_SdiStateCode, 2, "NY"), CSTR(SDI_StateCode, 2, "NY"), R6(SDI_GrossWages, 500.00L),
      I32(SDI_PayPeriods, WEEKLY)}, {0, 0}},
    {"SDI Hawaii, per-period cap", X_SDITax, "03/15/2008",
     {CSTR(SDI_SdiStateCode, 2, "HI"), CSTR(SDI_StateCode, 2, "HI"), R6(SDI_GrossWages, 1000.00L),
      I32(SDI_PayPeriods, WEEKLY)}, {0, 0}},
    {"SDI Pennsylvania 2004", X_SDITax, "03/15/2004",
     {CSTR(SDI_SdiStateCode, 2, "PA"), CSTR(SDI_StateCode, 2, "PA"), R6(SDI_GrossWages, 1000.00L),
      I32(SDI_PayPeriods, WEEKLY)}, {0, 0}},

    /* State income tax: the entry sets the date from TaxDate and writes StateTax. */
    {"state California 2008, single", X_StateTax, NULL,
     {CSTR(ALL_TaxDate, 10, "03/15/2008"), R6(ALL_GrossWages, 1500.00L), R6(ALL_PretaxDeductions, 75.25L),
      I32(ALL_PayPeriods, BIWEEKLY), I32(ALL_StateExemptions, 1), CSTR(ALL_StateStatus, 1, "S"),
      CSTR(ALL_StateCode, 2, "CA")}, {0, 0}},
    {"state New York 2007, married, extra percent", X_StateTax, NULL,
     {CSTR(ALL_TaxDate, 10, "06/30/2007"), R6(ALL_GrossWages, 2100.00L), R6(ALL_StateExtraPercent, 1.00L),
      I32(ALL_PayPeriods, BIWEEKLY), I32(ALL_StateExemptions, 2), CSTR(ALL_StateStatus, 1, "M"),
      CSTR(ALL_StateCode, 2, "NY")}, {0, 0}},
    {"state Maryland 2008: county codes written back trimmed", X_StateTax, NULL,
     {CSTR(ALL_TaxDate, 10, "03/15/2008"), R6(ALL_GrossWages, 1800.00L), I32(ALL_PayPeriods, BIWEEKLY),
      I32(ALL_StateExemptions, 1), CSTR(ALL_StateStatus, 1, "S"), CSTR(ALL_StateCode, 2, "MD"),
      CSTR(ALL_Local1Code, 10, " BALTIMORE"), CSTR(ALL_Local2Code, 10, " KENT  ")}, {0, 0}},
    {"state percent override of the gross wages", X_StateTax, NULL,
     {CSTR(ALL_TaxDate, 10, "03/15/2008"), R6(ALL_GrossWages, 1000.00L), R6(ALL_PretaxDeductions, 200.00L),
      R6(ALL_StateFixedPercent, 5.00L), I32(ALL_PayPeriods, WEEKLY), CSTR(ALL_StateCode, 2, "CA")}, {0, 0}},
    {"state blank code: only the extra amount", X_StateTax, NULL,
     {CSTR(ALL_TaxDate, 10, "03/15/2008"), R6(ALL_GrossWages, 1000.00L), R6(ALL_StateExtraAmount, 5.00L),
      I32(ALL_PayPeriods, WEEKLY), CSTR(ALL_StateCode, 2, "  ")}, {0, 0}},
    {"state exempt", X_StateTax, NULL,
     {CSTR(ALL_TaxDate, 10, "03/15/2008"), R6(ALL_GrossWages, 1000.00L), R6(ALL_StateFixedAmount, 25.00L),
      I32(ALL_PayPeriods, WEEKLY), I32(ALL_StateExemptions, 99), CSTR(ALL_StateCode, 2, "CA")}, {0, 0}},

    /* Every A to L state, in a recent, a middle and the oldest period, with the
     * period's federal tax filled in for the states that read it. */
    STATE_CASE("state AL 2008, status S", "AL", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state AL 2003, status M", "AL", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state AL 2001, status H", "AL", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state AZ 2008, status S", "AZ", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state AZ 2003, status M", "AZ", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state AZ 2001, status H", "AZ", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state AK 2008, status S", "AK", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state AK 2003, status M", "AK", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state AK 2001, status H", "AK", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state AR 2008, status S", "AR", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state AR 2003, status M", "AR", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state AR 2001, status H", "AR", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state CA 2008, status S", "CA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state CA 2003, status M", "CA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state CA 2001, status H", "CA", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state CO 2008, status S", "CO", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state CO 2003, status M", "CO", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state CO 2001, status H", "CO", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state CT 2008, status S", "CT", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state CT 2003, status M", "CT", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state CT 2001, status H", "CT", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state DE 2008, status S", "DE", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state DE 2003, status M", "DE", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state DE 2001, status H", "DE", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state DC 2008, status S", "DC", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state DC 2003, status M", "DC", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state DC 2001, status H", "DC", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state FL 2008, status S", "FL", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state FL 2003, status M", "FL", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state FL 2001, status H", "FL", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state FR 2008, status S", "FR", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state FR 2003, status M", "FR", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state FR 2001, status H", "FR", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state GA 2008, status S", "GA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state GA 2003, status M", "GA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state GA 2001, status H", "GA", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state HI 2008, status S", "HI", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state HI 2003, status M", "HI", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state HI 2001, status H", "HI", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state ID 2008, status S", "ID", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state ID 2003, status M", "ID", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state ID 2001, status H", "ID", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state IL 2008, status S", "IL", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state IL 2003, status M", "IL", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state IL 2001, status H", "IL", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state IN 2008, status S", "IN", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state IN 2003, status M", "IN", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state IN 2001, status H", "IN", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state IA 2008, status S", "IA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state IA 2003, status M", "IA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state IA 2001, status H", "IA", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state KS 2008, status S", "KS", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state KS 2003, status M", "KS", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state KS 2001, status H", "KS", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state KY 2008, status S", "KY", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state KY 2003, status M", "KY", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state KY 2001, status H", "KY", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state LA 2008, status S", "LA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state LA 2003, status M", "LA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state LA 2001, status H", "LA", "02/15/2001", "H", 977.41L, 64.09L),
    /* Every M to Z state, in the same three periods; North Dakota and Ohio also
     * before 2002 and 2006, where their per-period amounts are not rounded. */
    STATE_CASE("state ME 2008, status S", "ME", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state ME 2003, status M", "ME", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state ME 2001, status H", "ME", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state MA 2008, status S", "MA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state MA 2003, status M", "MA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state MA 2001, status H", "MA", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state MI 2008, status S", "MI", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state MI 2003, status M", "MI", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state MI 2001, status H", "MI", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state MN 2008, status S", "MN", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state MN 2003, status M", "MN", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state MN 2001, status H", "MN", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state MO 2008, status S", "MO", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state MO 2003, status M", "MO", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state MO 2001, status H", "MO", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state MS 2008, status S", "MS", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state MS 2003, status M", "MS", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state MS 2001, status H", "MS", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state MT 2008, status S", "MT", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state MT 2003, status M", "MT", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state MT 2001, status H", "MT", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state NE 2008, status S", "NE", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state NE 2003, status M", "NE", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state NE 2001, status H", "NE", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state NJ 2008, status S", "NJ", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state NJ 2003, status M", "NJ", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state NJ 2001, status H", "NJ", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state NM 2008, status S", "NM", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state NM 2003, status M", "NM", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state NM 2001, status H", "NM", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state NY 2008, status S", "NY", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state NY 2003, status M", "NY", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state NY 2001, status H", "NY", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state NC 2008, status S", "NC", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state NC 2003, status M", "NC", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state NC 2001, status H", "NC", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state ND 2008, status S", "ND", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state ND 2003, status M", "ND", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state ND 2001, status H", "ND", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state NH 2008, status S", "NH", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state NH 2003, status M", "NH", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state NH 2001, status H", "NH", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state NV 2008, status S", "NV", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state NV 2003, status M", "NV", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state NV 2001, status H", "NV", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state OH 2008, status S", "OH", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state OH 2003, status M", "OH", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state OH 2001, status H", "OH", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state OK 2008, status S", "OK", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state OK 2003, status M", "OK", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state OK 2001, status H", "OK", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state OR 2008, status S", "OR", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state OR 2003, status M", "OR", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state OR 2001, status H", "OR", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state PA 2008, status S", "PA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state PA 2003, status M", "PA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state PA 2001, status H", "PA", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state PR 2008, status S", "PR", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state PR 2003, status M", "PR", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state PR 2001, status H", "PR", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state RI 2008, status S", "RI", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state RI 2003, status M", "RI", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state RI 2001, status H", "RI", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state SC 2008, status S", "SC", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state SC 2003, status M", "SC", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state SC 2001, status H", "SC", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state UT 2008, status S", "UT", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state UT 2003, status M", "UT", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state UT 2001, status H", "UT", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state VT 2008, status S", "VT", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state VT 2003, status M", "VT", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state VT 2001, status H", "VT", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state VA 2008, status S", "VA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state VA 2003, status M", "VA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state VA 2001, status H", "VA", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state WV 2008, status S", "WV", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state WV 2003, status M", "WV", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state WV 2001, status H", "WV", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state WI 2008, status S", "WI", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state WI 2003, status M", "WI", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state WI 2001, status H", "WI", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state SD 2008, status S", "SD", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state SD 2003, status M", "SD", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state SD 2001, status H", "SD", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state TN 2008, status S", "TN", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state TN 2003, status M", "TN", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state TN 2001, status H", "TN", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state TX 2008, status S", "TX", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state TX 2003, status M", "TX", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state TX 2001, status H", "TX", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state WA 2008, status S", "WA", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state WA 2003, status M", "WA", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state WA 2001, status H", "WA", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state WY 2008, status S", "WY", "03/15/2008", "S", 1834.62L, 201.17L),
    STATE_CASE("state WY 2003, status M", "WY", "06/15/2003", "M", 2411.08L, 187.33L),
    STATE_CASE("state WY 2001, status H", "WY", "02/15/2001", "H", 977.41L, 64.09L),
    STATE_CASE("state ND 2000, a percentage of the federal tax", "ND", "07/01/2000", "S", 1834.62L, 201.17L),
    STATE_CASE("state OH 2005, the older table and its factor", "OH", "06/30/2005", "S", 1834.62L, 201.17L),

    /* Local taxes; the Maryland rule reads the state code of the last state calculation. */
    {"local override rate, slot 1: name written", X_OneLocalTax, "03/15/2008",
     {CSTR(LOC_LocalCode, 10, "NYC"), R6(LOC_LocalRate, 1.50L), R6(LOC_GrossWages, 1234.56L),
      I32(LOC_PayPeriods, WEEKLY), I32(LOC_LocalIndex, 1), CSTR(LOC_FilingStatus, 1, "S")}, {0, 0}},
    {"local override rate, slot 3", X_OneLocalTax, NULL,
     {R6(LOC_LocalRate, 2.25L), R6(LOC_GrossWages, 777.77L), I32(LOC_PayPeriods, WEEKLY),
      I32(LOC_LocalIndex, 3)}, {0, 0}},
    {"local New York City resident 2008", X_OneLocalTax, NULL,
     {CSTR(LOC_LocalCode, 10, "NYC"), R6(LOC_GrossWages, 1500.00L), R6(LOC_PretaxDeductions, 50.00L),
      I32(LOC_PayPeriods, BIWEEKLY), I32(LOC_Exemptions, 2), I32(LOC_LocalIndex, 1),
      CSTR(LOC_FilingStatus, 1, "M")}, {0, 0}},
    {"local Philadelphia resident 2006", X_OneLocalTax, "09/01/2006",
     {CSTR(LOC_LocalCode, 10, "PHR"), R6(LOC_GrossWages, 987.65L), I32(LOC_PayPeriods, WEEKLY),
      I32(LOC_LocalIndex, 2), CSTR(LOC_FilingStatus, 1, "S")}, {0, 0}},
    {"state Maryland 2001 leaves its code for the local tax", X_StateTax, NULL,
     {CSTR(ALL_TaxDate, 10, "12/31/2001"), R6(ALL_GrossWages, 1000.00L), I32(ALL_PayPeriods, WEEKLY),
      CSTR(ALL_StateStatus, 1, "S"), CSTR(ALL_StateCode, 2, "MD"), CSTR(ALL_Local1Code, 10, "HOWARD")},
     {0, 0}},
    {"local Maryland county 2001 after the Maryland state call", X_OneLocalTax, NULL,
     {CSTR(LOC_LocalCode, 10, "HOWARD"), R6(LOC_GrossWages, 1000.00L), I32(LOC_PayPeriods, WEEKLY),
      I32(LOC_LocalIndex, 1), CSTR(LOC_FilingStatus, 1, "S")}, {0, 0}},

    /* Every tax of a period in one call. */
    {"all taxes, California 2008 with a New York City local", X_AllTax, NULL,
     {CSTR(ALL_TaxDate, 10, "03/15/2008"), R6(ALL_GrossWages, 2500.00L), R6(ALL_YtdWages, 45000.00L),
      R6(ALL_IncomeTaxDeductions, 80.00L), R6(ALL_PretaxDeductions, 120.50L), R6(ALL_FedExtraAmount, 15.00L),
      I32(ALL_PayPeriods, BIWEEKLY), I32(ALL_FedExemptions, 2), I32(ALL_StateExemptions, 2),
      CSTR(ALL_FedStatus, 1, "M"), CSTR(ALL_StateStatus, 1, "M"), CSTR(ALL_StateCode, 2, "CA"),
      CSTR(ALL_SdiStateCode, 2, "CA"), CSTR(ALL_Local1Code, 10, "NYC"), R6(ALL_Local2Rate, 0.75L),
      CSTR(ALL_Local2Code, 10, "SCHOOL")}, {0, 0}},
    {"all taxes, Maryland 2008, codes padded, blank disability state", X_AllTax, NULL,
     {CSTR(ALL_TaxDate, 10, "11/30/2008"), R6(ALL_GrossWages, 3210.98L), R6(ALL_YtdWages, 101000.00L),
      I32(ALL_PayPeriods, BIWEEKLY), I32(ALL_FedExemptions, 1), I32(ALL_StateExemptions, 1),
      CSTR(ALL_FedStatus, 1, "S"), CSTR(ALL_StateStatus, 1, "S"), CSTR(ALL_StateCode, 2, "MD"),
      CSTR(ALL_Local1Code, 10, " PRINCE GE"), CSTR(ALL_Local2Code, 10, "HARFORD  ")}, {0, 0}},
    {"all taxes, blank state code, reserved fields not touched", X_AllTax, NULL,
     {CSTR(ALL_TaxDate, 10, "07/04/2004"), RAW(ALL_Reserved1, 6, "\x81\x01\x02\x03\x04\x05"),
      RAW(ALL_Reserved4, 6, "\xFF\xFF\xFF\xFF\xFF\xFF"), R6(ALL_GrossWages, 999.99L),
      R6(ALL_StateExtraAmount, 5.00L), I32(ALL_PayPeriods, WEEKLY), CSTR(ALL_FedStatus, 1, "S"),
      CSTR(ALL_StateCode, 2, "  ")}, {0, 0}},

    /* The combined calculation for every state code, each with two of the
     * locality codes, across the periods. */
    ALL_CASE("all taxes AL 2008, NYC / 5998", "AL", "03/15/2008", "S", 1834.62L, "NYC", "5998"),
    ALL_CASE("all taxes AZ 2005, 5999 / PHL", "AZ", "06/30/2005", "M", 2411.08L, "5999", "PHL"),
    ALL_CASE("all taxes AK 2001, NYN / 58", "AK", "12/31/2001", "H", 977.41L, "NYN", "58"),
    ALL_CASE("all taxes AR 2000, 5998 / YONKERS", "AR", "07/01/2000", "S", 4321.09L, "5998", "YONKERS"),
    ALL_CASE("all taxes CA 2003, YONKERS / 3950", "CA", "02/15/2003", "M", 3210.98L, "YONKERS", "3950"),
    ALL_CASE("all taxes CO 2008, 5996 / BALTIMORE", "CO", "03/15/2008", "H", 1834.62L, "5996", "BALTIMORE"),
    ALL_CASE("all taxes CT 2005, YONKERSNR / 5996", "CT", "06/30/2005", "S", 2411.08L, "YONKERSNR", "5996"),
    ALL_CASE("all taxes DE 2001, YONKERSN / PHN", "DE", "12/31/2001", "M", 977.41L, "YONKERSN", "PHN"),
    ALL_CASE("all taxes DC 2000, 5997 / XYZ", "DC", "07/01/2000", "H", 4321.09L, "5997", "XYZ"),
    ALL_CASE("all taxes FL 2003, PHR / YONKERSNR", "FL", "02/15/2003", "S", 3210.98L, "PHR", "YONKERSNR"),
    ALL_CASE("all taxes FR 2008, PHL / 3951", "FR", "03/15/2008", "M", 1834.62L, "PHL", "3951"),
    ALL_CASE("all taxes GA 2005, 3950 / NYC", "GA", "06/30/2005", "H", 2411.08L, "3950", "NYC"),
    ALL_CASE("all taxes HI 2001, PHN / YONKERSN", "HI", "12/31/2001", "S", 977.41L, "PHN", "YONKERSN"),
    ALL_CASE("all taxes ID 2000, 3951 / ALLEGANY", "ID", "07/01/2000", "M", 4321.09L, "3951", "ALLEGANY"),
    ALL_CASE("all taxes IL 2003, ALLEGANY / 5999", "IL", "02/15/2003", "H", 3210.98L, "ALLEGANY", "5999"),
    ALL_CASE("all taxes IN 2008, kent / 5997", "IN", "03/15/2008", "S", 1834.62L, "  kent  ", "5997"),
    ALL_CASE("all taxes IA 2005, HOWARD / kent", "IA", "06/30/2005", "M", 2411.08L, "HOWARD", "  kent  "),
    ALL_CASE("all taxes KS 2001, 58 / NYN", "KS", "12/31/2001", "H", 977.41L, "58", "NYN"),
    ALL_CASE("all taxes KY 2000, BALTIMORE / PHR", "KY", "07/01/2000", "S", 4321.09L, "BALTIMORE", "PHR"),
    ALL_CASE("all taxes LA 2003, XYZ / HOWARD", "LA", "02/15/2003", "M", 3210.98L, "XYZ", "HOWARD"),
    ALL_CASE("all taxes ME 2008, NYC / 5998", "ME", "03/15/2008", "H", 1834.62L, "NYC", "5998"),
    ALL_CASE("all taxes MD 2005, 5999 / PHL", "MD", "06/30/2005", "S", 2411.08L, "5999", "PHL"),
    ALL_CASE("all taxes MA 2001, NYN / 58", "MA", "12/31/2001", "M", 977.41L, "NYN", "58"),
    ALL_CASE("all taxes MI 2000, 5998 / YONKERS", "MI", "07/01/2000", "H", 4321.09L, "5998", "YONKERS"),
    ALL_CASE("all taxes MN 2003, YONKERS / 3950", "MN", "02/15/2003", "S", 3210.98L, "YONKERS", "3950"),
    ALL_CASE("all taxes MO 2008, 5996 / BALTIMORE", "MO", "03/15/2008", "M", 1834.62L, "5996", "BALTIMORE"),
    ALL_CASE("all taxes MS 2005, YONKERSNR / 5996", "MS", "06/30/2005", "H", 2411.08L, "YONKERSNR", "5996"),
    ALL_CASE("all taxes MT 2001, YONKERSN / PHN", "MT", "12/31/2001", "S", 977.41L, "YONKERSN", "PHN"),
    ALL_CASE("all taxes NE 2000, 5997 / XYZ", "NE", "07/01/2000", "M", 4321.09L, "5997", "XYZ"),
    ALL_CASE("all taxes NJ 2003, PHR / YONKERSNR", "NJ", "02/15/2003", "H", 3210.98L, "PHR", "YONKERSNR"),
    ALL_CASE("all taxes NM 2008, PHL / 3951", "NM", "03/15/2008", "S", 1834.62L, "PHL", "3951"),
    ALL_CASE("all taxes NY 2005, 3950 / NYC", "NY", "06/30/2005", "M", 2411.08L, "3950", "NYC"),
    ALL_CASE("all taxes NC 2001, PHN / YONKERSN", "NC", "12/31/2001", "H", 977.41L, "PHN", "YONKERSN"),
    ALL_CASE("all taxes ND 2000, 3951 / ALLEGANY", "ND", "07/01/2000", "S", 4321.09L, "3951", "ALLEGANY"),
    ALL_CASE("all taxes NH 2003, ALLEGANY / 5999", "NH", "02/15/2003", "M", 3210.98L, "ALLEGANY", "5999"),
    ALL_CASE("all taxes NV 2008, kent / 5997", "NV", "03/15/2008", "H", 1834.62L, "  kent  ", "5997"),
    ALL_CASE("all taxes OH 2005, HOWARD / kent", "OH", "06/30/2005", "S", 2411.08L, "HOWARD", "  kent  "),
    ALL_CASE("all taxes OK 2001, 58 / NYN", "OK", "12/31/2001", "M", 977.41L, "58", "NYN"),
    ALL_CASE("all taxes OR 2000, BALTIMORE / PHR", "OR", "07/01/2000", "H", 4321.09L, "BALTIMORE", "PHR"),
    ALL_CASE("all taxes PA 2003, XYZ / HOWARD", "PA", "02/15/2003", "S", 3210.98L, "XYZ", "HOWARD"),
    ALL_CASE("all taxes PR 2008, NYC / 5998", "PR", "03/15/2008", "M", 1834.62L, "NYC", "5998"),
    ALL_CASE("all taxes RI 2005, 5999 / PHL", "RI", "06/30/2005", "H", 2411.08L, "5999", "PHL"),
    ALL_CASE("all taxes SC 2001, NYN / 58", "SC", "12/31/2001", "S", 977.41L, "NYN", "58"),
    ALL_CASE("all taxes UT 2000, 5998 / YONKERS", "UT", "07/01/2000", "M", 4321.09L, "5998", "YONKERS"),
    ALL_CASE("all taxes VT 2003, YONKERS / 3950", "VT", "02/15/2003", "H", 3210.98L, "YONKERS", "3950"),
    ALL_CASE("all taxes VA 2008, 5996 / BALTIMORE", "VA", "03/15/2008", "S", 1834.62L, "5996", "BALTIMORE"),
    ALL_CASE("all taxes WV 2005, YONKERSNR / 5996", "WV", "06/30/2005", "M", 2411.08L, "YONKERSNR", "5996"),
    ALL_CASE("all taxes WI 2001, YONKERSN / PHN", "WI", "12/31/2001", "H", 977.41L, "YONKERSN", "PHN"),
    ALL_CASE("all taxes SD 2000, 5997 / XYZ", "SD", "07/01/2000", "S", 4321.09L, "5997", "XYZ"),
    ALL_CASE("all taxes TN 2003, PHR / YONKERSNR", "TN", "02/15/2003", "M", 3210.98L, "PHR", "YONKERSNR"),
    ALL_CASE("all taxes TX 2008, PHL / 3951", "TX", "03/15/2008", "H", 1834.62L, "PHL", "3951"),
    ALL_CASE("all taxes WA 2005, 3950 / NYC", "WA", "06/30/2005", "S", 2411.08L, "3950", "NYC"),
    ALL_CASE("all taxes WY 2001, PHN / YONKERSN", "WY", "12/31/2001", "M", 977.41L, "PHN", "YONKERSN"),

    /* Supplemental rates; the two arguments after the code are never read. */
    {"supplemental rate New York", X_StateSuppTaxRate, NULL, {CSTR(0, 2, "NY")}, {0, 0}},
    {"supplemental rate Colorado, unread arguments set", X_StateSuppTaxRate, NULL, {CSTR(0, 2, "CO")},
     {0x12345678, -1}},
    {"supplemental rate Wisconsin", X_StateSuppTaxRate, NULL, {CSTR(0, 2, "WI")}, {7, 7}},
    {"supplemental rate lowercase ny", X_StateSuppTaxRate, NULL, {CSTR(0, 2, "ny")}, {0, 0}},
    {"supplemental rate Texas", X_StateSuppTaxRate, NULL, {CSTR(0, 2, "TX")}, {0, 0}},
    {"supplemental rate empty code", X_StateSuppTaxRate, NULL, {{0}}, {0, 0}},
};
/* clang-format on */
const int kHostCaseCount = (int)(sizeof kHostCases / sizeof kHostCases[0]);

/*
 * The Real6 nearest to v (40-bit significand, the first dropped bit rounds
 * away from zero), from the bytes of the 80-bit value (the literal as the x87
 * compiler rounds it, where long double is wider): byte-identical on every
 * platform. Returns 0 when v has no Real6 form other than zero.
 */
static int EncodeReal6(long double v, unsigned char out[6]) {
    unsigned char raw[10];
    memset(out, 0, 6);
    LevyX87Bytes(v, raw);
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | raw[i];
    const unsigned signExponent = (unsigned)raw[8] | ((unsigned)raw[9] << 8);
    if (significand == 0) return 1;
    if ((significand >> 63) == 0 || (signExponent & 0x7FFF) == 0x7FFF) return 0;
    uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
    int biased = (int)(signExponent & 0x7FFF) - 16383 + 129;
    if (kept >> 40) {
        kept >>= 1;
        ++biased;
    }
    if (biased < 1 || biased > 255) return 0;
    const uint64_t field = (kept & ((UINT64_C(1) << 39) - 1)) | ((uint64_t)(signExponent >> 15) << 39);
    out[0] = (unsigned char)biased;
    for (int i = 0; i < 5; ++i) out[1 + i] = (unsigned char)(field >> (8 * i));
    return 1;
}

int HostBuildRecord(const HostCase *c, unsigned char *record, int size) {
    memset(record, 0, (size_t)size);
    for (int i = 0; i < HOST_MAX_FIELDS && c->fields[i].kind != FIELD_END; ++i) {
        const HostField *f = &c->fields[i];
        const int width = f->kind == FIELD_TEXT ? f->size + 1 : f->size;
        if (f->offset < 0 || f->offset + width > size) {
            fprintf(stderr, "case \"%s\": field %d at byte %d runs past the %d-byte record\n", c->label, i, f->offset,
                    size);
            return 0;
        }
        unsigned char *at = record + f->offset;
        switch (f->kind) {
            case FIELD_REAL6:
                if (!EncodeReal6(f->number, at)) {
                    fprintf(stderr, "case \"%s\": field %d has no Real6 form\n", c->label, i);
                    return 0;
                }
                break;
            case FIELD_INT32: {
                const int32_t v = (int32_t)f->number;
                const uint32_t u = (uint32_t)v;
                for (int b = 0; b < 4; ++b) at[b] = (unsigned char)(u >> (8 * b));
                break;
            }
            case FIELD_TEXT: {
                const size_t n = strlen(f->bytes);
                if (n > (size_t)f->size) {
                    fprintf(stderr, "case \"%s\": text \"%s\" is longer than its field\n", c->label, f->bytes);
                    return 0;
                }
                at[0] = (unsigned char)n;
                memcpy(at + 1, f->bytes, n);
                break;
            }
            case FIELD_RAW: memcpy(at, f->bytes, (size_t)f->size); break;
            case FIELD_END: break;
        }
    }
    return 1;
}

static void AppendHex(char *line, size_t cap, const unsigned char *bytes, int n) {
    static const char digits[] = "0123456789ABCDEF";
    size_t len = strlen(line);
    for (int i = 0; i < n && len + 2 < cap; ++i) {
        line[len++] = digits[bytes[i] >> 4];
        line[len++] = digits[bytes[i] & 15];
    }
    line[len] = '\0';
}

static void Append(char *line, size_t cap, const char *text) {
    const size_t len = strlen(line);
    snprintf(line + len, cap - len, "%s", text);
}

/* " wrote <offset>:<bytes> ..." for every run of bytes the call changed. */
static void AppendWrites(char *line, size_t cap, const unsigned char *before, const unsigned char *after, int n) {
    int any = 0;
    for (int i = 0; i < n;) {
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && before[end] != after[end]) ++end;
        char at[16];
        snprintf(at, sizeof at, " %d:", i);
        if (!any) Append(line, cap, " wrote");
        Append(line, cap, at);
        AppendHex(line, cap, after + i, end - i);
        any = 1;
        i = end;
    }
    if (!any) Append(line, cap, " wrote nothing");
}

int HostRunCases(const HostPlatform *p) {
    enum { kLine = 1600 };
    char line[kLine];
    int faults = 0;

    for (int x = 0; x < HOST_EXPORT_COUNT; ++x) {
        int cases = 0;
        for (int i = 0; i < kHostCaseCount; ++i) cases += kHostCases[i].entry == (HostExportId)x;
        snprintf(line, sizeof line, "export %s @%d %s", kHostExports[x].name, kHostExports[x].ordinal,
                 p->entry[x] ? "exported" : "not yet exported");
        p->line(p->ctx, line);
        if (p->entry[x] && cases == 0) {
            fprintf(stderr, "%s is exported but no case calls it: add its cases to host_cases.c\n",
                    kHostExports[x].name);
            ++faults;
        }
    }

    for (int i = 0; i < kHostCaseCount; ++i) {
        const HostCase *c = &kHostCases[i];
        const HostExport *x = &kHostExports[c->entry];
        snprintf(line, sizeof line, "case %s: ", c->label);
        if (!p->entry[c->entry] || (c->date && !p->entry[X_SetDate])) {
            Append(line, sizeof line, x->name);
            Append(line, sizeof line, " not yet exported");
            p->line(p->ctx, line);
            continue;
        }

        if (c->date) {
            HostCase dateCase = {c->label, X_SetDate, NULL, {CSTR(0, 10, c->date)}, {0, 0}};
            unsigned char *date = malloc(11);
            unsigned char unused[10];
            if (!date || !HostBuildRecord(&dateCase, date, 11)) {
                free(date);
                ++faults;
                continue;
            }
            faults +=
                !p->call(p->ctx, &kHostExports[X_SetDate], p->entry[X_SetDate], date, c->reserved, unused, c->label);
            free(date);
            Append(line, sizeof line, "T1SetDate ");
            Append(line, sizeof line, c->date);
            Append(line, sizeof line, ", ");
        }

        /* The record on the heap at its exact size, so that a sanitizer build
         * sees any access past its end. */
        const int size = x->record_size;
        unsigned char *record = malloc(size ? (size_t)size : 1);
        unsigned char *before = malloc(size ? (size_t)size : 1);
        if (!record || !before || !HostBuildRecord(c, record, size)) {
            free(record);
            free(before);
            ++faults;
            continue;
        }
        memcpy(before, record, (size_t)size);

        unsigned char result[10] = {0};
        faults += !p->call(p->ctx, x, p->entry[c->entry], size ? record : NULL, c->reserved, result, c->label);

        Append(line, sizeof line, x->name);
        if (size) {
            Append(line, sizeof line, " in ");
            AppendHex(line, sizeof line, before, size);
        }
        if (HostResultBytes(x->shape)) {
            Append(line, sizeof line, " result ");
            AppendHex(line, sizeof line, result, HostResultBytes(x->shape));
        }
        if (size) AppendWrites(line, sizeof line, before, record, size);
        p->line(p->ctx, line);
        free(record);
        free(before);
    }
    return faults;
}
