#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// The standard deduction is 10 percent of the wages up to 2,600, and only for
// an employee with at least one exemption; 2,300 more per exemption.
TEST(SouthCarolina, StandardDeductionAndExemptions) {
    const StateCase cases[] = {
        // 26 x 1,153.85 = 30,000.10, no deduction: -300 + .07 x 30,000.10 = 1,800.007; / 26 = 69.2310
        {"no exemption, no deduction", "06/30/2008", "S", 1153.85L, 26, 0, 69.23L},
        // 10 percent is 3,000.01, so 2,600: 30,000.10 - 2,600 - 4,600 = 22,800.10;
        // -300 + .07 x 22,800.10 = 1,296.007; / 26 = 49.8464
        {"deduction at its limit", "06/30/2008", "S", 1153.85L, 26, 2, 49.85L},
        // 20,000 - 2,000 - 2,300 = 15,700: -300 + .07 x 15,700 = 799
        {"deduction below its limit", "06/30/2008", "S", 20000.0L, 1, 1, 799.00L},
        // 27,000 - 2,600 (not 2,700) - 2,300 = 22,100: -300 + .07 x 22,100 = 1,247
        {"10 percent above the limit", "06/30/2008", "S", 27000.0L, 1, 1, 1247.00L},
        // The deduction is subtracted as figured, not stored: W = 12 x 1,231 =
        // 14,772, D = 1,477.2 in extended (1,477.1999999992549 as a Real6);
        // A = W - D - 6,900 = 6,394.7999999970198, row 3: -120 + .05 x A =
        // 199.73999999975786; / 12 = 16.644999999989523 (with D stored:
        // 16.645000000018626)
        {"deduction not stored", "01/01/2006", "H", 1231.0L, 12, 3, 16.64L},
    };
    ExpectWithheld("SC", cases);
}

// A row's rate applies to the whole amount and its adjustment comes off; the
// threshold only chooses the row. One pay period a year, no exemptions.
TEST(SouthCarolina, RowRateOnTheWholeAmount) {
    const StateCase cases[] = {
        {"row 0: .02 x 1,500", "06/30/2008", "S", 1500.0L, 1, 0, 30.00L},
        {"row 1: -20 + .03 x 3,000", "06/30/2008", "S", 3000.0L, 1, 0, 70.00L},
        {"row 2: -60 + .04 x 5,000", "06/30/2008", "S", 5000.0L, 1, 0, 140.00L},
        {"row 3: -120 + .05 x 7,000", "06/30/2008", "S", 7000.0L, 1, 0, 230.00L},
        {"row 4: -200 + .06 x 10,000", "06/30/2008", "S", 10000.0L, 1, 0, 400.00L},
        {"on 15,000: still row 4, -200 + .06 x 15,000", "06/30/2008", "S", 15000.0L, 1, 0, 700.00L},
        // -300 + .07 x 15,000.01 = 750.0007: the table steps up by 50 here
        {"a cent above 15,000: row 5", "06/30/2008", "S", 15000.01L, 1, 0, 750.00L},
        {"1.00 is taxed: .02", "06/30/2008", "S", 1.0L, 1, 0, 0.02L},
        {"below 1 nothing is withheld (row 0 would give .0198)", "06/30/2008", "S", 0.99L, 1, 0, 0.0L},
    };
    ExpectWithheld("SC", cases);
}

// One table for every date and every status: -300 + .07 x 30,000 = 1,800.
TEST(SouthCarolina, OneTableForEveryDateAndStatus) {
    const StateCase cases[] = {
        {"married", "01/01/2008", "M", 30000.0L, 1, 0, 1800.00L},
        {"head of household", "12/31/2001", "H", 30000.0L, 1, 0, 1800.00L},
        {"another status", "06/30/1999", "X", 30000.0L, 1, 0, 1800.00L},
        {"a blank date", "", "S", 30000.0L, 1, 0, 1800.00L},
    };
    ExpectWithheld("SC", cases);
}

TEST(SouthCarolina, NothingWithheldWithoutAnAmountOrPayPeriods) {
    const StateCase cases[] = {
        {"a damaged exemption count leaves nothing, without a 32-bit wrap", "06/30/2008", "S", 5000.0L, 12, INT32_MAX,
         0.0L},
        // 0 wages + 2,300 gives a year's tax of 49 in row 1, but no period to divide it into.
        {"no pay periods", "06/30/2008", "S", 1000.0L, 0, -1, 0.0L},
    };
    ExpectWithheld("SC", cases);
}

// The published rules tax at 7 percent less 300 from 10,000 of the amount, for
// every date; above 15,000 both rule sets agree.
TEST(SouthCarolina, PublishedRulesTakeSevenPercentFrom10000) {
    const testing::RuleSetCase cases[] = {
        // W = 14,240.20, A = W - 1,424.02 - 2,300 = 10,516.18: 0.06 A - 200 =
        // 430.97 / 26 = 16.58; 0.07 A - 300 = 436.13 / 26 = 16.77.
        {"worked example, biweekly", "10/10/2006", "S", 597.65L, 26, 1, 16.58L, 16.77L, 49.95L},
        {"the same before 2001", "06/15/2000", "S", 597.65L, 26, 1, 16.58L, 16.77L, 49.95L},
        {"the same with a blank date", "", "S", 597.65L, 26, 1, 16.58L, 16.77L, 49.95L},
        // A = 12,000: 720 - 200 = 520; 840 - 300 = 540
        {"between 10,000 and 15,000", "06/15/2008", "M", 12000.0L, 1, 0, 520.0L, 540.0L},
        // A = 9,000: 540 - 200 = 340 in both
        {"below 10,000", "06/15/2008", "M", 9000.0L, 1, 0, 340.0L, 340.0L},
        // A = 20,000: 1,400 - 300 = 1,100 in both
        {"above 15,000", "06/15/2008", "M", 20000.0L, 1, 0, 1100.0L, 1100.0L},
    };
    testing::ExpectWithheldByRuleSet("SC", cases);
}

}  // namespace
}  // namespace levycalc
