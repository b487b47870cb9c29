#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// One exemption on 30,000 a year: 1,900 off from 2005, 1,780 in 2004, 1,700
// before, and each period's table. The status is not looked at.
TEST(Montana, EachPeriodTakesItsAllowanceAndTable) {
    const StateCase cases[] = {
        // 28,100: 422 + 0.06 x 13,100 = 1,208; / 12 = 100.666...
        {"2005 table", "03/15/2008", "S", 2500.0L, 12, 1, 100.67L},
        {"2005 table from its first day", "01/01/2005", "S", 30000.0L, 1, 1, 1208.0L},
        // 28,220: 655 + 0.061 x 9,970 = 1,263.17
        {"2004 table, last day", "12/31/2004", "S", 30000.0L, 1, 1, 1263.17L},
        {"2004 table from its first day", "01/01/2004", "S", 30000.0L, 1, 1, 1263.17L},
        // 28,300: 654.86 + 0.061 x 10,050 = 1,267.91
        {"table before 2004", "12/31/2003", "S", 30000.0L, 1, 1, 1267.91L},
        {"blank date: oldest table", "", "S", 30000.0L, 1, 1, 1267.91L},
        {"married: the same table", "03/15/2008", "M", 30000.0L, 1, 1, 1208.0L},
        {"head of household: the same table", "03/15/2008", "H", 30000.0L, 1, 1, 1208.0L},
        {"top row: 4,922 + 0.065 x 10,000", "03/15/2008", "S", 100000.0L, 1, 0, 5572.0L},
        {"top row before 2004: 1,981.61 + 0.065 x 10,000", "12/31/2003", "S", 50000.0L, 1, 0, 2631.61L},
    };
    ExpectWithheld("MT", cases);
}

// The 2004 base amounts are whole dollars, so a threshold's own amount, which
// belongs to the row below, owes a few cents less than one a cent above it.
TEST(Montana, AmountOnAThresholdUsesTheRowBelow) {
    const StateCase cases[] = {
        {"8,230: row 0, 0.026 x 8,230", "06/30/2004", "S", 8230.0L, 1, 0, 213.98L},
        {"8,230.01: row 1, 214 + 0.044 x 0.01", "06/30/2004", "S", 8230.01L, 1, 0, 214.0L},
        {"18,250: row 1, 214 + 0.044 x 10,020", "06/30/2004", "S", 18250.0L, 1, 0, 654.88L},
        {"40,000: row 2, 655 + 0.061 x 21,750", "06/30/2004", "S", 40000.0L, 1, 0, 1981.75L},
    };
    ExpectWithheld("MT", cases);
}

TEST(Montana, CutoffBelowOne) {
    const StateCase cases[] = {
        {"3,800.99 - 3,800 = 0.99 is below 1", "03/15/2008", "S", 3800.99L, 1, 2, 0.0L},
        {"exactly 1 left: 0.01", "03/15/2008", "S", 3801.0L, 1, 2, 0.01L},
        {"exemptions beyond the wages", "03/15/2008", "S", 30000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("MT", cases);
}

}  // namespace
}  // namespace levycalc
