#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// One table for every date and status; the amount per exemption and the
// standard deduction change on 01/01/2003 and 01/01/2008.
TEST(Virginia, ExemptionAndDeductionOfEachPeriod) {
    const StateCase cases[] = {
        // 52,000 - (2 x 930 + 3,000) = 47,140, row 3: 720 + 0.0575 x 30,140
        // = 2,453.05; / 26 = 94.348
        {"biweekly, two exemptions", "03/15/2008", "S", 2000.0L, 26, 2, 94.35L},
        // 20,000 - 3,930 = 16,070, row 2: 120 + 0.05 x 11,070
        {"from 2008: 930 and 3,000", "01/01/2008", "S", 20000.0L, 1, 1, 673.50L},
        // 20,000 - 3,900 = 16,100: 120 + 0.05 x 11,100; the status picks no table
        {"2003 to 2007: 900 and 3,000", "12/31/2007", "M", 20000.0L, 1, 1, 675.00L},
        {"2003 to 2007, first day", "01/01/2003", "H", 20000.0L, 1, 1, 675.00L},
        // 20,000 - 3,300 = 16,700: 120 + 0.05 x 11,700
        {"before 2003: 800 and 2,500", "12/31/2002", "S", 20000.0L, 1, 1, 705.00L},
    };
    ExpectWithheld("VA", cases);
}

TEST(Virginia, LowerRowsAndTheCutoffBelowOne) {
    const StateCase cases[] = {
        // 5,000 - 3,000 = 2,000: 0.02 x 2,000
        {"row 0 is taxed at 2 percent", "03/15/2008", "S", 5000.0L, 1, 0, 40.00L},
        // 4,000: 60 + 0.03 x 1,000
        {"row 1", "03/15/2008", "S", 7000.0L, 1, 0, 90.00L},
        {"0.99 left owes nothing", "03/15/2008", "S", 3000.99L, 1, 0, 0.0L},
        {"1.00 left owes 0.02", "03/15/2008", "S", 3001.0L, 1, 0, 0.02L},
        {"largest exemption count: no 32-bit wrap", "03/15/2008", "S", 20000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("VA", cases);
}

}  // namespace
}  // namespace levycalc
