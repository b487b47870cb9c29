#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Biweekly wages of 40,000 a year (W = 40,000 to within the Real6 of the
// biweekly amount), one exemption.
TEST(PuertoRico, StatusAmountOnlyForS) {
    const Extended biweekly = 40000.0L / 26;
    const StateCase cases[] = {
        // A = 40,000 - (1,300 + 1,300) = 37,400, row 2: -4,490 + 0.25 x 37,400 = 4,860.00; / 26 = 186.923
        {"single", "03/15/2008", "S", biweekly, 26, 1, 186.92L},
        // A = 40,000 - (1,300 + 3,000) = 35,700: -4,490 + 0.25 x 35,700 = 4,435.00; / 26 = 170.577
        {"married", "03/15/2008", "M", biweekly, 26, 1, 170.58L},
        {"head of household", "03/15/2008", "H", biweekly, 26, 1, 170.58L},
        {"lowercase s is not single", "03/15/2008", "s", biweekly, 26, 1, 170.58L},
    };
    ExpectWithheld("PR", cases);
}

// The rate of each row applies to the whole amount. Annual pay, single, no
// exemptions: A = wages - 1,300.
TEST(PuertoRico, RateOnTheWholeAmountLessTheAdjustment) {
    const StateCase cases[] = {
        {"row 0: 10,000 x 0.07", "03/15/2008", "S", 11300.0L, 1, 0, 700.00L},
        {"row 1: 20,000 x 0.14 - 1,190", "03/15/2008", "S", 21300.0L, 1, 0, 1610.00L},
        {"row 2: 40,000 x 0.25 - 4,490", "03/15/2008", "S", 41300.0L, 1, 0, 5510.00L},
        {"row 3: 60,000 x 0.33 - 8,490", "03/15/2008", "S", 61300.0L, 1, 0, 11310.00L},
        // A = 0.99 would give 0.0693, 7 cents; below 1 nothing is withheld
        {"amount below a dollar", "03/15/2008", "S", 1300.99L, 1, 0, 0.0L},
        {"amount of a dollar", "03/15/2008", "S", 1301.0L, 1, 0, 0.07L},
    };
    ExpectWithheld("PR", cases);
}

// Biweekly 1,000.00 (W = 26,000), single, two exemptions.
TEST(PuertoRico, EachPeriodTakesItsExemptionAndTable) {
    const StateCase cases[] = {
        // A = 26,000 - (2,600 + 1,300) = 22,100, row 1: -1,190 + 0.14 x 22,100 = 1,904.00; / 26 = 73.231
        {"2007 table from its first day", "01/01/2007", "S", 1000.0L, 26, 2, 73.23L},
        // A = 26,000 - (3,200 + 1,300) = 21,500, row 2: -910 + 0.15 x 21,500 = 2,315.00; / 26 = 89.038
        {"2004 table, last day", "12/31/2006", "S", 1000.0L, 26, 2, 89.04L},
        {"2004 table from its first day", "01/01/2004", "S", 1000.0L, 26, 2, 89.04L},
        // A = 22,100, row 2: -910 + 0.14 x 22,100 = 2,184.00; / 26 = 84.00
        {"2002 table, last day", "12/31/2003", "S", 1000.0L, 26, 2, 84.00L},
        {"2002 table from its first day", "01/01/2002", "S", 1000.0L, 26, 2, 84.00L},
        // -910 + 0.15 x 22,100 = 2,405.00; / 26 = 92.50
        {"2001 table, last day", "12/31/2001", "S", 1000.0L, 26, 2, 92.50L},
        {"2001 table from its first day", "01/01/2001", "S", 1000.0L, 26, 2, 92.50L},
        // -1,005 + 0.165 x 22,100 = 2,641.50; / 26 = 101.596
        {"table before 2001", "12/31/2000", "S", 1000.0L, 26, 2, 101.60L},
        {"blank date: oldest table", "", "S", 1000.0L, 26, 2, 101.60L},
    };
    ExpectWithheld("PR", cases);
}

}  // namespace
}  // namespace levycalc
