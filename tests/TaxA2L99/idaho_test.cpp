#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// The period's result is rounded to whole dollars.

// Single, one exemption, monthly 2,000.00: 24,000 a year, less the allowance of
// the period, falls in row 7 of every single table.
TEST(Idaho, EachPeriodTakesItsAllowanceAndTable) {
    const StateCase cases[] = {
        // 24,000 - 3,200 = 20,800: 445 + 0.074 x 10,308 = 1,207.792; / 12 = 100.65
        {"2005 table", "03/15/2008", "S", 2000.0L, 12, 1, 101.0L},
        {"2005 table from its first day", "01/01/2005", "S", 2000.0L, 12, 1, 101.0L},
        // 24,000 - 3,100 = 20,900: 432 + 0.074 x 10,684 = 1,222.616; / 12 = 101.88
        {"07/2004 table, last day", "12/31/2004", "S", 2000.0L, 12, 1, 102.0L},
        {"07/2004 table from its first day", "07/01/2004", "S", 2000.0L, 12, 1, 102.0L},
        // 24,000 - 2,900 = 21,100: 404 + 0.074 x 11,527 = 1,256.998; / 12 = 104.75
        {"2001 table, last day", "06/30/2004", "S", 2000.0L, 12, 1, 105.0L},
        {"2001 table from its first day", "01/01/2001", "S", 2000.0L, 12, 1, 105.0L},
        // 24,000 - 2,750 = 21,250: 412.50 + 0.078 x 12,200 = 1,364.10; / 12 = 113.675
        {"table before 2001", "12/31/2000", "S", 2000.0L, 12, 1, 114.0L},
        {"blank date: oldest table", "", "S", 2000.0L, 12, 1, 114.0L},
    };
    ExpectWithheld("ID", cases);
}

// Married, two exemptions, biweekly 1,500.00: 39,000 a year.
TEST(Idaho, MarriedTableOnlyForM) {
    const StateCase cases[] = {
        // 39,000 - 6,400 = 32,600, married row 7: 886 + 0.074 x 8,416 = 1,508.784; / 26 = 58.03
        {"married", "03/15/2008", "M", 1500.0L, 26, 2, 58.0L},
        // single row 8: 1,517 + 0.078 x 7,622 = 2,111.516; / 26 = 81.21
        {"head of household uses the single table", "03/15/2008", "H", 1500.0L, 26, 2, 81.0L},
        {"lowercase m is not married", "03/15/2008", "m", 1500.0L, 26, 2, 81.0L},
        // 39,000 - 5,500 = 33,500, married row 7 before 2001: 825 + 0.078 x 14,050
        // = 1,920.90; / 26 = 73.88
        {"married before 2001", "12/31/2000", "M", 1500.0L, 26, 2, 74.0L},
    };
    ExpectWithheld("ID", cases);
}

TEST(Idaho, UntaxedFirstBracketAndWholeDollars) {
    const StateCase cases[] = {
        {"single at the top of the untaxed bracket", "03/15/2008", "S", 1800.0L, 1, 0, 0.0L},
        {"married at the top of the untaxed bracket", "03/15/2008", "M", 6800.0L, 1, 0, 0.0L},
        {"0.016 x 25 = 0.40 rounds down to nothing", "03/15/2008", "S", 1825.0L, 1, 0, 0.0L},
        {"0.016 x 37.50 = 0.60 rounds up to a dollar", "03/15/2008", "S", 1837.5L, 1, 0, 1.0L},
        // 0.016 x 1,159 = 18.544 at the top of row 1
        {"top of the first taxed bracket", "03/15/2008", "S", 2959.0L, 1, 0, 19.0L},
        // E x 3,200 in 32 bits would wrap to a small number; it exceeds any wages.
        {"largest exemption count", "03/15/2008", "S", 2000.0L, 12, INT32_MAX, 0.0L},
    };
    ExpectWithheld("ID", cases);
}

}  // namespace
}  // namespace levycalc
