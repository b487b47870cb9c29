#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Annual 10,000.00 (one period), 3 percent of what the exemptions leave.
TEST(Illinois, ExemptionAmountsByStatus) {
    const StateCase cases[] = {
        {"single, no exemption", "03/15/2008", "S", 10000.0L, 1, 0, 300.0L},
        {"single, one: 2,000", "03/15/2008", "S", 10000.0L, 1, 1, 240.0L},
        {"single, three: 2,000 + 2 x 1,000", "03/15/2008", "S", 10000.0L, 1, 3, 180.0L},
        {"head of household as single", "03/15/2008", "H", 10000.0L, 1, 3, 180.0L},
        {"married, one: 2,000", "03/15/2008", "M", 10000.0L, 1, 1, 240.0L},
        {"married, two: 4,000", "03/15/2008", "M", 10000.0L, 1, 2, 180.0L},
        {"married, three: 4,000 + 1,000", "03/15/2008", "M", 10000.0L, 1, 3, 150.0L},
        {"married, no exemption", "03/15/2008", "M", 10000.0L, 1, 0, 300.0L},
        {"other status takes nothing off", "03/15/2008", "X", 10000.0L, 1, 3, 300.0L},
        {"lowercase status takes nothing off", "03/15/2008", "s", 10000.0L, 1, 3, 300.0L},
        {"negative count takes nothing off", "03/15/2008", "S", 10000.0L, 1, -2, 300.0L},
        {"most negative count takes nothing off", "03/15/2008", "S", 10000.0L, 1, INT32_MIN, 300.0L},
        // 26,000 less 2,000 + 1,000 = 23,000 x 0.03 = 690; / 26 = 26.538
        {"biweekly", "03/15/2008", "S", 1000.0L, 26, 2, 26.54L},
    };
    ExpectWithheld("IL", cases);
}

TEST(Illinois, NothingBelowOneDollarOfTaxableWages) {
    const StateCase cases[] = {
        {"0.50 left", "03/15/2008", "S", 2000.5L, 1, 1, 0.0L},
        {"1.00 left: 0.03", "03/15/2008", "S", 2001.0L, 1, 1, 0.03L},
        {"all wages taken off", "03/15/2008", "M", 4000.0L, 1, 2, 0.0L},
        // (E - 1) x 1,000 in 32 bits would wrap; in full it exceeds any wages.
        {"largest count, single", "03/15/2008", "S", 10000.0L, 1, INT32_MAX, 0.0L},
        {"largest count, married", "03/15/2008", "M", 10000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("IL", cases);
}

}  // namespace
}  // namespace levycalc
