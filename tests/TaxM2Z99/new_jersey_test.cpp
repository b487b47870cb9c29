#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Monthly 50,000.00 is 600,000 a year: in the top bracket of every table. From
// 2005 that bracket is 9.9 percent above 500,000; before, 7 percent runs on.
TEST(NewJersey, TopBracketFrom2005) {
    const StateCase cases[] = {
        // 600,000 - 2 x 1,000 = 598,000: 30,600 + 0.099 x 98,000 = 40,302; / 12 = 3,358.50
        {"married, 9.9 percent row from its first day", "01/01/2005", "M", 50000.0L, 12, 2, 3358.50L},
        // 6,100 + 0.07 x 448,000 = 37,460; / 12 = 3,121.666...
        {"married, last day of the 7 percent top", "12/31/2004", "M", 50000.0L, 12, 2, 3121.67L},
        // 32,680 + 0.099 x 100,000 = 42,580; / 12 = 3,548.333...
        {"single, 9.9 percent row", "03/15/2008", "S", 50000.0L, 12, 0, 3548.33L},
        // 2,930 + 0.07 x 525,000 = 39,680; / 12 = 3,306.666...
        {"single before 2005", "12/31/2004", "S", 50000.0L, 12, 0, 3306.67L},
        {"blank date takes the tables before 2005", "", "S", 50000.0L, 12, 0, 3306.67L},
        {"head of household uses the single table", "03/15/2008", "H", 50000.0L, 12, 0, 3548.33L},
    };
    ExpectWithheld("NJ", cases);
}

// 60,000 a year, no exemptions: the married and single tables part in the
// middle rows.
TEST(NewJersey, MarriedTableOnlyForM) {
    const StateCase cases[] = {
        // married row 2: 900 + 0.027 x 10,000
        {"married", "03/15/2008", "M", 60000.0L, 1, 0, 1170.00L},
        // single row 3: 795 + 0.061 x 20,000
        {"single", "03/15/2008", "S", 60000.0L, 1, 0, 2015.00L},
        {"lowercase m is not married", "03/15/2008", "m", 60000.0L, 1, 0, 2015.00L},
    };
    ExpectWithheld("NJ", cases);
}

TEST(NewJersey, LessThanOneDollarLeftOwesNothing) {
    const StateCase cases[] = {
        {"1,000.99 - 1,000 leaves 0.99", "03/15/2008", "S", 1000.99L, 1, 1, 0.0L},
        // 0.015 x 100
        {"1,100 - 1,000 leaves 100 in row 0", "03/15/2008", "S", 1100.0L, 1, 1, 1.50L},
        {"the exemptions exceed any wages, with no 32-bit wrap", "03/15/2008", "M", 60000.0L, 12, INT32_MAX, 0.0L},
        {"no pay periods: no annual wages", "03/15/2008", "S", 5000.0L, 0, 0, 0.0L},
        {"negative pay periods", "03/15/2008", "S", 5000.0L, -12, 0, 0.0L},
    };
    ExpectWithheld("NJ", cases);
}

}  // namespace
}  // namespace levycalc
