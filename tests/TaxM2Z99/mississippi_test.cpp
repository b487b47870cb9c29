#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// One table for every date and status: 3 percent to 5,000, 4 percent to
// 10,000, 5 percent above. Each status has its own standard deduction and
// personal exemption, and 1,500 per exemption comes off as well.
TEST(Mississippi, DeductionsOfEachStatus) {
    const StateCase cases[] = {
        // 30,000 - 6,000 - 2,300 - 1,500 = 20,200: 350 + 0.05 x 10,200 = 860; / 12 = 71.666...
        {"single", "03/15/2008", "S", 2500.0L, 12, 1, 71.67L},
        // 40,000 - 12,000 - 4,600 - 3,000 = 20,400: 350 + 0.05 x 10,400 = 870; / 4 = 217.50
        {"married", "03/15/2008", "M", 10000.0L, 4, 2, 217.50L},
        // 20,000 - 9,500 - 3,400 = 7,100: 150 + 0.04 x 2,100 = 234
        {"head of household", "03/15/2008", "H", 20000.0L, 1, 0, 234.0L},
        // the whole 8,000: 150 + 0.04 x 3,000 = 270
        {"any other status: no deduction, no exemption", "03/15/2008", "X", 8000.0L, 1, 3, 270.0L},
        {"lowercase s is another status", "03/15/2008", "s", 8000.0L, 1, 3, 270.0L},
        {"the same table on an old date", "06/30/1999", "S", 2500.0L, 12, 1, 71.67L},
        {"blank date", "", "X", 8000.0L, 1, 0, 270.0L},
    };
    ExpectWithheld("MS", cases);
}

TEST(Mississippi, RowsAndTheCutoffBelowOne) {
    const StateCase cases[] = {
        {"row 0: 0.03 x 3,000", "03/15/2008", "X", 3000.0L, 1, 0, 90.0L},
        {"row 1: 150 + 0.04 x 2,000", "03/15/2008", "X", 7000.0L, 1, 0, 230.0L},
        {"row 2: 350 + 0.05 x 2,000", "03/15/2008", "X", 12000.0L, 1, 0, 450.0L},
        {"8,300.99 - 8,300 = 0.99 is below 1", "03/15/2008", "S", 8300.99L, 1, 0, 0.0L},
        {"exactly 1 left: 0.03", "03/15/2008", "S", 8301.0L, 1, 0, 0.03L},
        {"exemptions beyond the wages", "03/15/2008", "M", 20000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("MS", cases);
}

}  // namespace
}  // namespace levycalc
