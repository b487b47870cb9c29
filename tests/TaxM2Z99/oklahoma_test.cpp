#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// From 2006: 1,000 per exemption, then the table; whole dollars.
TEST(Oklahoma, TablesFrom2006ByStatusLetter) {
    const StateCase cases[] = {
        // A = 52,000 - 2,000 = 50,000, single row 7: 246.50 + 0.0565 x 38,550
        // = 2,424.575; / 52 = 46.63
        {"single", "03/15/2008", "S", 1000.0L, 52, 2, 47.0L},
        {"any other letter is single", "03/15/2008", "X", 1000.0L, 52, 2, 47.0L},
        {"lowercase m is single", "03/15/2008", "m", 1000.0L, 52, 2, 47.0L},
        // married row 7: 395 + 0.0565 x 29,500 = 2,061.75; / 52 = 39.65
        {"married", "03/15/2008", "M", 1000.0L, 52, 2, 40.0L},
        {"head of household is married", "03/15/2008", "H", 1000.0L, 52, 2, 40.0L},
        // A = 30,000, married row 7: 395 + 0.0565 x 9,500 = 931.75; / 26 = 35.84
        {"biweekly married", "03/15/2008", "M", 30000.0L / 26, 26, 0, 36.0L},
        // 2006 tables, A = 50,000. Single row 8: 354.50 + 0.0625 x 37,500 = 2,698.25;
        // / 52 = 51.89. Married row 8: 755.50 + 0.0625 x 26,000 = 2,380.50; / 52 = 45.78
        {"2006 single, last day", "12/31/2006", "S", 1000.0L, 52, 2, 52.0L},
        {"2006 married from its first day", "01/01/2006", "M", 1000.0L, 52, 2, 46.0L},
        {"2007 tables from their first day", "01/01/2007", "S", 1000.0L, 52, 2, 47.0L},
        {"wages within the exemptions", "03/15/2008", "S", 2000.0L, 1, 2, 0.0L},
        {"largest exemption count", "03/15/2008", "S", 1000.0L, 52, INT32_MAX, 0.0L},
    };
    ExpectWithheld("OK", cases);
}

// The married table of 2006 keeps its printed 255.50 at 15,200 (the rows below
// reach 255), and an amount on that threshold stays in the row below.
TEST(Oklahoma, PrintedBaseAndThresholdOf2006Married) {
    const StateCase cases[] = {
        // A = 15,200, row 5: 159 + 0.04 x 2,400 = 255 (row 6 would give 255.50, 256)
        {"on the threshold: row below", "06/15/2006", "M", 15200.0L, 1, 0, 255.0L},
        // A = 15,201, row 6: 255.50 + 0.05 x 1 = 255.55
        {"above it: printed base", "06/15/2006", "M", 15201.0L, 1, 0, 256.0L},
    };
    ExpectWithheld("OK", cases);
}

// Single, one exemption, monthly 40,000 a year. 2001 to 2005: A = 22,560 (the
// cap), D = 2,000, then the federal estimate F of X = 22,560 - allowance - S;
// A = 22,560 - 1,000 - 2,000 - F; single row 10: 867.50 + 0.10 x (A - 16,000);
// plus 17,440 above the cap at the year's rate. Before 2001 the estimate and the
// table take the whole 40,000.
TEST(Oklahoma, EachPeriodTakesItsFormula) {
    const StateCase cases[] = {
        // From 2006: A = 39,000. 2007 single row 7: 246.50 + 0.0565 x 27,550
        // = 1,803.075; / 12 = 150.26. 2006 row 8: 354.50 + 0.0625 x 26,500
        // = 2,010.75; / 12 = 167.56
        {"2007 tables", "01/01/2007", "S", 40000.0L / 12, 12, 1, 150.0L},
        {"2006 tables, last day", "12/31/2006", "S", 40000.0L / 12, 12, 1, 168.0L},
        {"2006 tables from their first day", "01/01/2006", "S", 40000.0L / 12, 12, 1, 168.0L},
        // 2005: X = 22,560 - 3,200 - 5,000 = 14,360 > 7,300: F = 7,060 x 0.15 + 730
        // = 1,789; A = 17,771: 1,044.60 + 17,440 x 0.0665 = 2,204.36; / 12 = 183.70
        {"2005, last day", "12/31/2005", "S", 40000.0L / 12, 12, 1, 184.0L},
        {"2005 from its first day", "01/01/2005", "S", 40000.0L / 12, 12, 1, 184.0L},
        // 2004: X = 22,560 - 3,100 - 4,850 = 14,610: F = 7,460 x 0.15 + 715 = 1,834;
        // A = 17,726: 1,040.10 + 1,159.76 = 2,199.86; / 12 = 183.32
        {"2004, last day", "12/31/2004", "S", 40000.0L / 12, 12, 1, 183.0L},
        {"2004 from its first day", "01/01/2004", "S", 40000.0L / 12, 12, 1, 183.0L},
        // 2003, allowance 3,100 from July: X = 22,560 - 3,100 - 4,750 = 14,710:
        // F = 8,710 x 0.15 + 600 = 1,906.50; A = 17,653.50: 1,032.85 + 17,440 x 0.07
        // = 2,253.65; / 12 = 187.80
        {"2003, last day", "12/31/2003", "S", 40000.0L / 12, 12, 1, 188.0L},
        // 2003, allowance 3,050: X = 14,760: F = 1,914; A = 17,646: 1,032.10
        // + 1,220.80 = 2,252.90; / 12 = 187.74
        {"2003 from its first day", "01/01/2003", "S", 40000.0L / 12, 12, 1, 188.0L},
        // 2002: X = 22,560 - 3,000 - 4,700 = 14,860 > 6,000: F = 14,860 x 0.15
        // = 2,229; A = 17,331: 1,000.60 + 1,220.80 = 2,221.40; / 12 = 185.12
        {"2002, last day", "12/31/2002", "S", 40000.0L / 12, 12, 1, 185.0L},
        {"2002 from its first day", "01/01/2002", "S", 40000.0L / 12, 12, 1, 185.0L},
        // 2001: X = 22,560 - 2,900 - 4,550 = 15,110: F = 2,266.50; A = 17,293.50:
        // 996.85 + 17,440 x 0.0675 = 2,174.05; / 12 = 181.17
        {"2001, last day", "12/31/2001", "S", 40000.0L / 12, 12, 1, 181.0L},
        {"2001 from its first day", "01/01/2001", "S", 40000.0L / 12, 12, 1, 181.0L},
        // Before 2001: X = 40,000 - 2,750 - 4,300 = 32,950; A = 40,000 - 1,000
        // - 2,000 - 4,942.50 = 32,057.50: 867.50 + 1,605.75 = 2,473.25, + 1,177.20
        // = 3,650.45; / 12 = 304.20
        {"before 2001, last day", "12/31/2000", "S", 40000.0L / 12, 12, 1, 304.0L},
        {"blank date: before 2001", "", "S", 40000.0L / 12, 12, 1, 304.0L},
    };
    ExpectWithheld("OK", cases);
}

// The married tables of 2001 to 2005, married, one exemption, P = 1.
TEST(Oklahoma, MarriedTablesBefore2006) {
    const StateCase cases[] = {
        // 2005: X = 15,200 - 3,200 - 10,000 = 2,000, F = 200; A = 15,200 - 1,000
        // - 2,000 - 200 = 12,000, on the threshold: row 5, 192 + 0.05 x 1,600 = 272
        // (row 6 would give 272.50, 273)
        {"on the threshold: row below", "06/15/2005", "M", 15200.0L, 1, 1, 272.0L},
        // 2005: X = 2,020, F = 202; A = 12,018, row 6: printed 272.50 + 0.06 x 18
        // = 273.58
        {"2002 to 2005: printed base 272.50", "06/15/2005", "M", 15220.0L, 1, 1, 274.0L},
        {"head of household takes the married table", "06/15/2005", "H", 15220.0L, 1, 1, 274.0L},
        // 2001: X = 15,520 - 2,900 - 7,600 = 5,020, F = 502; A = 12,018, row 6 of
        // the 2001 table: 272 + 0.06 x 18 = 273.08
        {"2001: base 272", "06/15/2001", "M", 15520.0L, 1, 1, 273.0L},
        // 2002, E = 0, P = 2: X = 19,850 - 7,850 = 12,000, at L: F = 1,200;
        // A = 19,850 - 2,000 - 1,200 = 16,650, row 8: 469.50 + 0.08 x 1,650
        // = 601.50; / 2 = 300.75
        {"2002: X at L takes 10 percent", "06/15/2002", "M", 9925.0L, 2, 0, 301.0L},
        // X = 12,002 above L: F = 12,002 x 0.15 = 1,800.30; A = 16,051.70:
        // 469.50 + 0.08 x 1,051.70 = 553.636; / 2 = 276.82
        {"2002: X above L, all of it at 15 percent", "06/15/2002", "M", 9926.0L, 2, 0, 277.0L},
        // 2003, E = 0: X = 19,951 - 7,950 = 12,001: F = 1 x 0.15 + 1,200
        // = 1,200.15; A = 16,750.85: 469.50 + 0.08 x 1,750.85 = 609.568
        {"2003: X above L, the part above at 15 percent", "06/15/2003", "M", 19951.0L, 1, 0, 610.0L},
    };
    ExpectWithheld("OK", cases);
}

// 2001 to 2005: the table sees the wages up to 22,560, the rest takes the flat
// rate; the status "M" or "H" takes the married estimate, every other status
// the single one.
TEST(Oklahoma, CapAndStatusFrom2001To2005) {
    const StateCase cases[] = {
        // 2005, married, E = 0: X = 12,560, F = 1,256; A = 19,304, row 9: 709.50
        // + 0.09 x 1,304 = 826.86
        {"at the cap", "06/15/2005", "M", 22560.0L, 1, 0, 827.0L},
        // the same table tax, + 1,000 x 0.0665 = 893.36
        {"1,000 above the cap", "06/15/2005", "M", 23560.0L, 1, 0, 893.0L},
        // 2003 (allowance 3,050), 30,000 a year, E = 1, P = 12. Married: X = 22,560
        // - 3,050 - 7,950 = 11,560, F = 1,156; A = 18,404, row 9: 745.86, + 7,440
        // x 0.07 = 1,266.66; / 12 = 105.56
        {"married estimate", "03/15/2003", "M", 2500.0L, 12, 1, 106.0L},
        {"head of household: married estimate", "03/15/2003", "H", 2500.0L, 12, 1, 106.0L},
        // Single: X = 14,760, F = 1,914; A = 17,646, row 10: 1,032.10, + 520.80
        // = 1,552.90; / 12 = 129.41
        {"single estimate", "03/15/2003", "S", 2500.0L, 12, 1, 129.0L},
        {"any other status: single estimate", "03/15/2003", "X", 2500.0L, 12, 1, 129.0L},
        // X < 0, so F = 0; A = 2,000 - 1,000 - 1,000 (the least standard deduction) = 0
        {"wages within the deductions", "06/15/2005", "S", 2000.0L, 1, 1, 0.0L},
    };
    ExpectWithheld("OK", cases);
}

// Before 2001, 30,000 a year, one exemption, P = 12: D = 2,000, 7,440 above the
// cap at 6.75 percent = 502.20.
TEST(Oklahoma, StatusBefore2001) {
    const StateCase cases[] = {
        // X = 30,000 - 2,750 - 4,300 = 22,950; A = 27,000 - 2,000 - 3,442.50
        // = 23,557.50, single row 10: 867.50 + 755.75 = 1,623.25, + 502.20
        // = 2,125.45; / 12 = 177.12
        {"single", "12/31/2000", "S", 2500.0L, 12, 1, 177.0L},
        // same A, head-of-household row 9: 709.50 + 0.09 x 5,557.50 = 1,209.675,
        // + 502.20 = 1,711.875; / 12 = 142.66
        {"head of household", "12/31/2000", "H", 2500.0L, 12, 1, 143.0L},
        // X = 30,000 - 2,750 - 7,200 = 20,050; A = 27,000 - 2,000 - 3,007.50
        // = 23,992.50, married row 9: 709.50 + 0.09 x 5,992.50 = 1,248.825,
        // + 502.20 x 1.16 = 582.552: 1,831.377; / 12 = 152.61
        {"married", "12/31/2000", "M", 2500.0L, 12, 1, 153.0L},
        // the married estimate, the single table, no 1.16: 867.50 + 0.10
        // x 7,992.50 = 1,666.75, + 502.20 = 2,168.95; / 12 = 180.75
        {"any other status", "12/31/2000", "X", 2500.0L, 12, 1, 181.0L},
        // 6,050 a year: X = 6,050 - 2,750 - 4,300 < 0 counts as 0; D = 1,000;
        // A = 6,050 - 1,000 - 1,000 = 4,050, row 3: 45 + 0.03 x 300 = 54
        {"an estimate below 0 deducts nothing", "12/31/2000", "S", 6050.0L, 1, 1, 54.0L},
    };
    ExpectWithheld("OK", cases);
}

// A negative exemption count makes A positive at zero pay periods (W = 0,
// A = 5,000): there is no period to divide the tax into.
TEST(Oklahoma, NoPayPeriodsOwesNothing) {
    const StateCase cases[] = {
        {"no pay periods", "03/15/2008", "S", 1000.0L, 0, -5, 0.0L},
    };
    ExpectWithheld("OK", cases);
}

}  // namespace
}  // namespace levycalc
