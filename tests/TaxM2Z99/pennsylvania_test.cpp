#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Weekly 1,000.00: W = 52,000.
TEST(Pennsylvania, FlatRateOfThePeriod) {
    const StateCase cases[] = {
        // 52,000 x 0.0307 = 1,596.40; / 52 = 30.70
        {"3.07 percent", "03/15/2008", "S", 1000.0L, 52, 0, 30.70L},
        {"3.07 percent from its first day", "01/01/2004", "S", 1000.0L, 52, 0, 30.70L},
        // 52,000 x 0.028 = 1,456.00; / 52 = 28.00
        {"2.8 percent, last day", "12/31/2003", "S", 1000.0L, 52, 0, 28.00L},
        {"blank date: 2.8 percent", "", "S", 1000.0L, 52, 0, 28.00L},
        {"status and exemptions do not matter", "03/15/2008", "M", 1000.0L, 52, 5, 30.70L},
        {"nor an unknown status", "03/15/2008", "X", 1000.0L, 52, 0, 30.70L},
    };
    ExpectWithheld("PA", cases);
}

TEST(Pennsylvania, NothingOnWagesBelowADollar) {
    const StateCase cases[] = {
        // 0.99 x 0.0307 = 0.0304 would be 0.03
        {"0.99 a year", "03/15/2008", "S", 0.99L, 1, 0, 0.0L},
        {"1.00 a year", "03/15/2008", "S", 1.0L, 1, 0, 0.03L},
    };
    ExpectWithheld("PA", cases);
}

}  // namespace
}  // namespace levycalc
