#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// 2,000 per exemption, then one table for every date and status.
TEST(WestVirginia, OneTableForEveryDateAndStatus) {
    const StateCase cases[] = {
        // 576.92 x 52 = 29,999.84 - 2,000 = 27,999.84, row 2: 900 + 0.045 x 2,999.84
        // = 1,034.9928; / 52 = 19.904
        {"weekly, one exemption", "03/15/2008", "S", 576.92L, 52, 1, 19.90L},
        // 20,000 - 4,000 = 16,000, row 1: 300 + 0.04 x 6,000
        {"married, row 1", "03/15/2008", "M", 20000.0L, 1, 2, 540.00L},
        // row 3: 1,575 + 0.06 x 10,000
        {"an old date, row 3", "12/31/2000", "S", 50000.0L, 1, 0, 2175.00L},
        // row 4: 2,775 + 0.065 x 40,000
        {"a blank date, top row", "", "H", 100000.0L, 1, 0, 5375.00L},
        // row 0 is taxed at 3 percent, so the cutoff shows
        {"0.99 left owes nothing", "03/15/2008", "S", 2000.99L, 1, 1, 0.0L},
        {"1.00 left owes 0.03", "03/15/2008", "S", 2001.0L, 1, 1, 0.03L},
        {"largest exemption count: no 32-bit wrap", "03/15/2008", "S", 20000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("WV", cases);
}

}  // namespace
}  // namespace levycalc
