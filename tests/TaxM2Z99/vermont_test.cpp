#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// The allowance and both tables change every 01/01. A single employee with one
// allowance on 60,000 and a married one with two on 100,000, one annual pay
// period, land in row 2 of every year's table; each cutover is tried on the day
// and the day before, so each year is seen with both sets.
TEST(Vermont, EachYearHasItsAllowanceAndTables) {
    const StateCase cases[] = {
        // 60,000 - 3,500 = 56,500: 1,127.16 + 0.072 x 22,540
        {"2008 single", "01/01/2008", "S", 60000.0L, 1, 1, 2750.04L},
        // 100,000 - 7,000 = 93,000: 1,879.20 + 0.072 x 32,800
        {"2008 married", "06/30/2008", "M", 100000.0L, 1, 2, 4240.80L},
        // 100,000 - 6,800 = 93,200: 1,832.40 + 0.072 x 34,300
        {"2007 married", "12/31/2007", "M", 100000.0L, 1, 2, 4302.00L},
        // 60,000 - 3,400 = 56,600: 1,111.32 + 0.072 x 23,080
        {"2007 single", "01/01/2007", "S", 60000.0L, 1, 1, 2773.08L},
        // 100,000 - 6,600 = 93,400: 1,756.80 + 0.072 x 36,600
        {"2006 married", "12/31/2006", "M", 100000.0L, 1, 2, 4392.00L},
        // 60,000 - 3,300 = 56,700: 1,065.24 + 0.072 x 24,460
        {"2006 single", "01/01/2006", "S", 60000.0L, 1, 1, 2826.36L},
        // 100,000 - 6,400 = 93,600: 1,702.80 + 0.072 x 38,300
        {"2005 married", "12/31/2005", "M", 100000.0L, 1, 2, 4460.40L},
        // 60,000 - 3,200 = 56,800: 1,038.60 + 0.072 x 25,300
        {"2005 single", "01/01/2005", "S", 60000.0L, 1, 1, 2860.20L},
        // 100,000 - 6,200 = 93,800: 1,639.80 + 0.072 x 40,250
        {"2004 married", "12/31/2004", "M", 100000.0L, 1, 2, 4537.80L},
        // 60,000 - 3,100 = 56,900: 1,013.40 + 0.072 x 26,100
        {"2004 single", "01/01/2004", "S", 60000.0L, 1, 1, 2892.60L},
        // 100,000 - 6,100 = 93,900: 1,652.40 + 0.072 x 41,550
        {"2003 married", "12/31/2003", "M", 100000.0L, 1, 2, 4644.00L},
        // 60,000 - 3,050 = 56,950: 988.20 + 0.072 x 26,850
        {"2003 single", "01/01/2003", "S", 60000.0L, 1, 1, 2921.40L},
        // 100,000 - 6,000 = 94,000: 1,623.60 + 0.0672 x 42,450
        {"2002 married", "12/31/2002", "M", 100000.0L, 1, 2, 4476.24L},
        // 60,000 - 3,000 = 57,000: 972 + 0.0672 x 27,350
        {"2002 single", "01/01/2002", "S", 60000.0L, 1, 1, 2809.92L},
        // 100,000 - 5,800 = 94,200: 1,564.20 + 0.0672 x 44,300
        {"2001 married", "12/31/2001", "M", 100000.0L, 1, 2, 4541.16L},
        // 60,000 - 2,900 = 57,100: 937.80 + 0.0672 x 28,400
        {"2001 single", "01/01/2001", "S", 60000.0L, 1, 1, 2846.28L},
        // 100,000 - 5,600 = 94,400: 1,510.20 + 0.0672 x 46,000
        {"before 2001, married", "12/31/2000", "M", 100000.0L, 1, 2, 4601.40L},
        // 60,000 - 2,800 = 57,200: 907.20 + 0.0672 x 29,350
        {"a blank date takes the oldest year", "", "S", 60000.0L, 1, 1, 2879.52L},
    };
    ExpectWithheld("VT", cases);
}

TEST(Vermont, MarriedSetOnlyForTheLetterM) {
    const StateCase cases[] = {
        // 52,000 - 3,500 = 48,500, row 2: 1,127.16 + 0.072 x 14,540 = 2,174.04;
        // / 52 = 41.808
        {"weekly single", "03/15/2008", "S", 1000.0L, 52, 1, 41.81L},
        {"single: 50 above the untaxed 2,650", "03/15/2008", "S", 2700.0L, 1, 0, 1.80L},
        {"married: 100 above the untaxed 8,000", "03/15/2008", "M", 8100.0L, 1, 0, 3.60L},
        // single row 1: 0.036 x 5,450
        {"head of household takes the single set", "03/15/2008", "H", 8100.0L, 1, 0, 196.20L},
        {"lowercase m takes the single set", "03/15/2008", "m", 8100.0L, 1, 0, 196.20L},
        // 400,800, row 5: 29,181.62 + 0.095 x 41,150 = 33,090.87; / 12 = 2,757.5725
        {"top row", "03/15/2008", "S", 33400.0L, 12, 0, 2757.57L},
        {"largest exemption count: no 32-bit wrap", "03/15/2008", "S", 60000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("VT", cases);
}

}  // namespace
}  // namespace levycalc
