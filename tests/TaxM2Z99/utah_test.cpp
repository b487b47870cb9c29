#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// From 2008 the row that holds the whole wages gives a rate on all of them,
// then 125 per exemption comes off the tax.
TEST(Utah, From2008RateOnTheWholeWagesLessACredit) {
    const StateCase cases[] = {
        // 24 x 1,250 = 30,000, single row 5: .05 x 30,000 - 2 x 125 = 1,250; / 24 = 52.0833
        {"single", "06/30/2008", "S", 1250.0L, 24, 2, 52.08L},
        // married row 4: .04 x 30,000 - 250 = 950; / 24 = 39.5833
        {"married", "06/30/2008", "M", 1250.0L, 24, 2, 39.58L},
        {"head of household takes the single table", "06/30/2008", "H", 1250.0L, 24, 2, 52.08L},
        {"single row 1: .01 x 8,000", "06/30/2008", "S", 8000.0L, 1, 0, 80.00L},
        {"single row 2: .02 x 9,000", "06/30/2008", "S", 9000.0L, 1, 0, 180.00L},
        {"single row 3: .03 x 12,000", "06/30/2008", "S", 12000.0L, 1, 0, 360.00L},
        {"single row 4: .04 x 20,000", "06/30/2008", "S", 20000.0L, 1, 0, 800.00L},
        {"single row 6: .05 x 50,000", "06/30/2008", "S", 50000.0L, 1, 0, 2500.00L},
        // row 2: .02 x 10,000 = 200, less 1,250
        {"a credit above the tax leaves nothing", "06/30/2008", "S", 10000.0L, 1, 10, 0.0L},
    };
    ExpectWithheld("UT", cases);
}

// The whole-amount rows step up at each threshold; an amount on a threshold
// stays in the row below.
TEST(Utah, From2008TaxStepsUpAtEachThreshold) {
    const StateCase cases[] = {
        {"single on 6,600: row 0, no rate", "06/30/2008", "S", 6600.0L, 1, 0, 0.0L},
        {"single 6,601: .01 x 6,601", "06/30/2008", "S", 6601.0L, 1, 0, 66.01L},
        {"married on 13,200: row 0, no rate", "06/30/2008", "M", 13200.0L, 1, 0, 0.0L},
        // .01 x 13,200.01 = 132.0001
        {"married a cent above 13,200", "06/30/2008", "M", 13200.01L, 1, 0, 132.00L},
        // Only a negative exemption count shows where the cutoff sits: the
        // credit would otherwise add 125 to the 0 of row 0.
        {"wages below 1 end before the credit", "06/30/2008", "S", 0.50L, 1, -1, 0.0L},
        {"wages of 1 reach the credit", "06/30/2008", "S", 1.0L, 1, -1, 125.00L},
    };
    ExpectWithheld("UT", cases);
}

// Before 2008 the exemption amount comes off the wages and the ordinary
// bracket tax applies. 12 x 2,500 = 30,000 a year, single with one exemption,
// married with two; every case lands in row 6. Each cutover is tried on its
// day and on the day before.
TEST(Utah, EachPeriodHasItsMethodExemptionAmountAndTables) {
    const StateCase cases[] = {
        // row 5: .05 x 30,000 - 125 = 1,375; / 12 = 114.5833
        {"2008 method from its first day", "01/01/2008", "S", 2500.0L, 12, 1, 114.58L},
        // 27,960: 229 + .065 x 19,830 = 1,517.95; / 12 = 126.4958
        {"2007 single", "12/31/2007", "S", 2500.0L, 12, 1, 126.50L},
        // 25,920: 457 + .065 x 12,290 = 1,255.85; / 12 = 104.6542
        {"2007 married", "01/01/2007", "M", 2500.0L, 12, 2, 104.65L},
        // 28,200: 172 + .065 x 21,587 = 1,575.155; / 12 = 131.2629
        {"2002 to 2006 single", "12/31/2006", "S", 2500.0L, 12, 1, 131.26L},
        // 26,400: 344 + .065 x 15,474 = 1,349.81; / 12 = 112.4842
        {"2002 to 2006 married", "01/01/2002", "M", 2500.0L, 12, 2, 112.48L},
        // 28,380: 147 + .065 x 22,540 = 1,612.10; / 12 = 134.3417
        {"before 2002 single", "12/31/2001", "S", 2500.0L, 12, 1, 134.34L},
        // 26,760: 297 + .065 x 17,170 = 1,413.05; / 12 = 117.7542
        {"a blank date takes the oldest tables", "", "M", 2500.0L, 12, 2, 117.75L},
    };
    ExpectWithheld("UT", cases);
}

// Lower rows, and a threshold where the whole-dollar bases do not meet.
TEST(Utah, Before2008RowsAtTheirEdges) {
    const StateCase cases[] = {
        // 10,170 - 2,040 = 8,130, on row 6's threshold: row 5, 143 + .057 x 1,500 = 228.50
        {"on a threshold: the row below", "06/30/2007", "S", 10170.0L, 1, 1, 228.50L},
        // 8,130.01: 229 + .065 x .01 = 229.00065
        {"a cent above: the next row", "06/30/2007", "S", 10170.01L, 1, 1, 229.00L},
        // 8,000: married row 4, 162 + .049 x 524 = 187.676
        {"2002 to 2006 married row 4", "06/30/2004", "M", 8000.0L, 1, 0, 187.68L},
        // 6,120 - 1,620 = 4,500: row 4, 69 + .048 x 160 = 76.68
        {"before 2002 single row 4", "06/30/2001", "S", 6120.0L, 1, 1, 76.68L},
    };
    ExpectWithheld("UT", cases);
}

TEST(Utah, NothingWithheldWithoutAnAmountOrPayPeriods) {
    const StateCase cases[] = {
        {"2008: a damaged exemption count leaves nothing", "06/30/2008", "S", 5000.0L, 12, INT32_MAX, 0.0L},
        {"2007: a damaged exemption count leaves nothing", "06/30/2007", "S", 5000.0L, 12, INT32_MAX, 0.0L},
        // 0 wages + 4,080 gives 23 + .031 x 450 = 36.95 a year, but no period to divide it into.
        {"no pay periods", "06/30/2007", "S", 1000.0L, 0, -2, 0.0L},
    };
    ExpectWithheld("UT", cases);
}

}  // namespace
}  // namespace levycalc
