#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Weekly wages of 40,000 a year (W = 40,000 to within the Real6 of the weekly
// amount) with 80.00 federal tax a week: G = 4,160, below the 5,500 cap.
TEST(Oregon, StatusAndExemptionsChooseDeductionAndSchedule) {
    const Extended weekly = 40000.0L / 52;
    const StateCase cases[] = {
        // A = 35,840 - 1,870 = 33,970, single: 26,820 x 0.09 - 165 + 444 = 2,692.80; / 52 = 51.784
        {"single", "03/15/2008", "S", weekly, 52, 1, 51.78L, 80.0L},
        // 26,820 x 0.09 - 330 + 444 = 2,527.80; / 52 = 48.611
        {"two exemptions keep the single schedule", "03/15/2008", "S", weekly, 52, 2, 48.61L, 80.0L},
        // single deduction, married schedule: 19,670 x 0.09 - 495 + 887 = 2,162.30; / 52 = 41.583
        {"three exemptions take the married schedule", "03/15/2008", "S", weekly, 52, 3, 41.58L, 80.0L},
        // A = 35,840 - 3,740 = 32,100: 17,800 x 0.09 - 165 + 887 = 2,324.00; / 52 = 44.692
        {"married", "03/15/2008", "M", weekly, 52, 1, 44.69L, 80.0L},
        {"head of household is single", "03/15/2008", "H", weekly, 52, 1, 51.78L, 80.0L},
        {"lowercase m is single", "03/15/2008", "m", weekly, 52, 1, 51.78L, 80.0L},
        // A = 6,740 - 3,740 = 3,000: 150 - 4 x 165 is below zero
        {"credits above the tax", "03/15/2008", "M", 6740.0L, 1, 4, 0.0L},
    };
    ExpectWithheld("OR", cases);
}

// Quarterly 5,000.00 (W = 20,000), single, no exemptions. The federal tax is
// that of the quarter: G = FedTax x 4.
TEST(Oregon, FederalTaxComesOffUpToTheCap) {
    const StateCase cases[] = {
        // G = 5,000: A = 15,000 - 1,870 = 13,130: 5,980 x 0.09 + 444 = 982.20; / 4 = 245.55
        {"below the cap", "03/15/2008", "S", 5000.0L, 4, 0, 245.55L, 1250.0L},
        // G = 6,000, 5,500 comes off: A = 12,630: 5,480 x 0.09 + 444 = 937.20; / 4 = 234.30
        {"above the cap", "03/15/2008", "S", 5000.0L, 4, 0, 234.30L, 1500.0L},
    };
    ExpectWithheld("OR", cases);
}

// Half-yearly 10,000.00 (W = 20,000, results clear of half cents),
// single, one exemption, with G = 6,000 above every period's cap.
TEST(Oregon, EachPeriodTakesItsCapScheduleAndCredit) {
    const StateCase cases[] = {
        // A = 20,000 - 5,500 - 1,870 = 12,630: 5,480 x 0.09 - 165 + 444 = 772.20; / 2
        {"2007 formula from its first day", "01/01/2007", "S", 10000.0L, 2, 1, 386.10L, 3000.0L},
        // A = 20,000 - 3,500 = 16,500: 8,470 x 0.09 - 147 + 541 = 1,156.30; / 2
        {"03/2003 formula, last day", "12/31/2006", "S", 10000.0L, 2, 1, 578.15L, 3000.0L},
        {"03/2003 formula from its first day", "03/01/2003", "S", 10000.0L, 2, 1, 578.15L, 3000.0L},
        // A = 20,000 - 5,000 = 15,000: 7,060 x 0.09 - 146 + 537 = 1,026.40; / 2
        {"2002 formula, last day", "02/28/2003", "S", 10000.0L, 2, 1, 513.20L, 3000.0L},
        {"2002 formula from its first day", "01/01/2002", "S", 10000.0L, 2, 1, 513.20L, 3000.0L},
        // A = 20,000 - 3,000 = 17,000: 10,200 x 0.09 - 90 + 400 = 1,228.00; / 2
        {"formula before 2002", "12/31/2001", "S", 10000.0L, 2, 1, 614.00L, 3000.0L},
        {"blank date: oldest formula", "", "S", 10000.0L, 2, 1, 614.00L, 3000.0L},
    };
    ExpectWithheld("OR", cases);
}

// The rest of each older schedule, annual pay, no federal tax.
TEST(Oregon, OlderSchedulesMiddleAndTopBrackets) {
    const StateCase cases[] = {
        // no standard deduction before 2007: (5,000 - 300) x 0.07 = 329.00
        {"single middle, 2003", "06/15/2005", "S", 5000.0L, 1, 0, 329.00L},
        // (5,000 - 270) x 0.07 = 331.10
        {"single middle, 2002", "06/15/2002", "S", 5000.0L, 1, 0, 331.10L},
        // (5,000 - 1,090) x 0.07 = 273.70
        {"single middle, before 2002", "06/15/2001", "S", 5000.0L, 1, 0, 273.70L},
        // (10,000 - 2,725) x 0.07 - 2 x 147 = 215.25
        {"married middle, 2003", "06/15/2005", "M", 10000.0L, 1, 2, 215.25L},
        // (10,000 - 2,625) x 0.07 - 2 x 146 = 224.25
        {"married middle, 2002", "06/15/2002", "M", 10000.0L, 1, 2, 224.25L},
        // (10,000 - 2,860) x 0.07 - 2 x 90 = 319.80
        {"married middle, before 2002", "06/15/2001", "M", 10000.0L, 1, 2, 319.80L},
        // 13,935 x 0.09 + 934 = 2,188.15
        {"married top, 2003", "06/15/2005", "M", 30000.0L, 1, 0, 2188.15L},
        // 14,120 x 0.09 + 928 = 2,198.80
        {"married top, 2002", "06/15/2002", "M", 30000.0L, 1, 0, 2198.80L},
        // 17,000 x 0.09 + 710 = 2,240.00
        {"married top, before 2002", "06/15/2001", "M", 30000.0L, 1, 0, 2240.00L},
    };
    ExpectWithheld("OR", cases);
}

// Annual pay, no federal tax, no exemptions: an amount on a schedule's limit
// is taxed in the bracket below it.
TEST(Oregon, LimitsBelongToTheBracketBelow) {
    const StateCase cases[] = {
        // A = 4,720 - 1,870 = 2,850: 2,850 x 0.05 = 142.50
        {"2008 single, on the 5 percent limit", "03/15/2008", "S", 4720.0L, 1, 0, 142.50L},
        // 1 x 0.07 + 143
        {"2008 single, a dollar above it", "03/15/2008", "S", 4721.0L, 1, 0, 143.07L},
        // A = 7,150: 4,300 x 0.07 + 143 = 444.00; a dollar more: 0.09 + 444
        {"2008 single, on the 7 percent limit", "03/15/2008", "S", 9020.0L, 1, 0, 444.00L},
        {"2008 single, a dollar above it", "03/15/2008", "S", 9021.0L, 1, 0, 444.09L},
        // A = 9,440 - 3,740 = 5,700: 285.00; a dollar more: 0.07 + 285
        {"2008 married, on the 5 percent limit", "03/15/2008", "M", 9440.0L, 1, 0, 285.00L},
        {"2008 married, a dollar above it", "03/15/2008", "M", 9441.0L, 1, 0, 285.07L},
        {"2005 single, top of the zero bracket", "06/15/2005", "S", 300.0L, 1, 0, 0.0L},
        {"2005 single, a dollar into 7 percent", "06/15/2005", "S", 301.0L, 1, 0, 0.07L},
        // 7,730 x 0.07 = 541.10; a dollar more: 0.09 + 541 = 541.09, below it
        {"2005 single, on the 9 percent limit", "06/15/2005", "S", 8030.0L, 1, 0, 541.10L},
        {"2005 single, a dollar above it", "06/15/2005", "S", 8031.0L, 1, 0, 541.09L},
        // A = 0.99 would give 0.0495, a nickel; below 1 nothing is withheld
        {"2008, amount below a dollar", "03/15/2008", "S", 1870.99L, 1, 0, 0.0L},
        {"2008, amount of a dollar", "03/15/2008", "S", 1871.0L, 1, 0, 0.05L},
    };
    ExpectWithheld("OR", cases);
}

}  // namespace
}  // namespace levycalc
