#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// 1,040 per exemption, then the table of the period and status. Single with
// one exemption on 30,000 leaves 28,960; married with two on 60,000 leaves
// 57,920. Before 2002 the tables end at row 5, so both amounts stay there.
TEST(Hawaii, EachPeriodHasItsTables) {
    const StateCase cases[] = {
        {"1,354 + .076 x 4,960", "01/01/2008", "S", 30000.0L, 1, 1, 1730.96L},
        {"2,707 + .076 x 9,920", "01/01/2007", "M", 60000.0L, 1, 2, 3460.92L},
        {"head of household uses the single table", "01/01/2007", "H", 30000.0L, 1, 1, 1730.96L},
        {"1,128 + .076 x 8,960", "12/31/2006", "S", 30000.0L, 1, 1, 1808.96L},
        {"2,256 + .076 x 17,920", "01/01/2002", "M", 60000.0L, 1, 2, 3617.92L},
        {"928 + .076 x 12,960 (row 5)", "12/31/2001", "S", 30000.0L, 1, 1, 1912.96L},
        {"1,856 + .076 x 25,920 (row 5)", "01/01/2001", "M", 60000.0L, 1, 2, 3825.92L},
        {"970 + .078 x 12,960", "12/31/2000", "S", 30000.0L, 1, 1, 1980.88L},
        {"1,940 + .078 x 25,920", "12/31/2000", "M", 60000.0L, 1, 2, 3961.76L},
        {"row 0: .014 x 1,000", "01/01/2008", "S", 1000.0L, 1, 0, 14.00L},
        {"less than 1 left", "01/01/2008", "S", 1040.99L, 1, 1, 0.0L},
        {"damaged count: the exemptions have no 32-bit wrap", "01/01/2008", "M", 60000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("HI", cases);
}

}  // namespace
}  // namespace levycalc
