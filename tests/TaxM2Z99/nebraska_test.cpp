#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Single with one exemption on 30,000, married with two on 50,000: 1,700 per
// exemption from 2008, 1,530 in 2007, 1,490 before.
TEST(Nebraska, EachPeriodTakesItsAllowanceAndTables) {
    const StateCase cases[] = {
        // 28,300: 778.62 + 0.062 x 5,550 = 1,122.72; / 12 = 93.56
        {"2008 single", "03/15/2008", "S", 2500.0L, 12, 1, 93.56L},
        {"2008 single from its first day", "01/01/2008", "S", 30000.0L, 1, 1, 1122.72L},
        // 46,600: 1,761.26 + 0.0659 x 600 = 1,800.80
        {"2008 married", "01/01/2008", "M", 50000.0L, 1, 2, 1800.80L},
        // 28,470: 1,147.86 + 0.0681 x 370 = 1,173.057
        {"2007 single, last day", "12/31/2007", "S", 30000.0L, 1, 1, 1173.06L},
        // 46,940: 1,709.83 + 0.0681 x 3,990 = 1,981.549
        {"2007 married from its first day", "01/01/2007", "M", 50000.0L, 1, 2, 1981.55L},
        // 28,510: 1,177.15 + 0.0698 x 410 = 1,205.768
        {"older single, last day", "12/31/2006", "S", 30000.0L, 1, 1, 1205.77L},
        // 47,020: 1,753.35 + 0.0698 x 4,070 = 2,037.436
        {"older married", "12/31/2006", "M", 50000.0L, 1, 2, 2037.44L},
        {"blank date: older single", "", "S", 30000.0L, 1, 1, 1205.77L},
        {"head of household: single table", "03/15/2008", "H", 30000.0L, 1, 1, 1122.72L},
        {"lowercase m: single table", "03/15/2008", "m", 30000.0L, 1, 1, 1122.72L},
    };
    ExpectWithheld("NE", cases);
}

// The rows that matter: the untaxed first bracket, the published 51.76 at the
// single 2008 table's 4,400 (the row below reaches 51.70 there), and the top
// rows of the eight-row tables.
TEST(Nebraska, RowsThatMatter) {
    const StateCase cases[] = {
        {"2,200 single: untaxed bracket", "03/15/2008", "S", 2200.0L, 1, 0, 0.0L},
        {"6,450 married: untaxed bracket", "03/15/2008", "M", 6450.0L, 1, 0, 0.0L},
        {"4,400: row 1, 0.0235 x 2,200", "03/15/2008", "S", 4400.0L, 1, 0, 51.70L},
        {"4,400.01: row 2 from 51.76", "03/15/2008", "S", 4400.01L, 1, 0, 51.76L},
        {"10,000: 51.76 + 0.0327 x 5,600", "03/15/2008", "S", 10000.0L, 1, 0, 234.88L},
        {"2007 single top row: 4,396.86 + 0.0718 x 24,900", "06/30/2007", "S", 100000.0L, 1, 0, 6184.68L},
        {"older married top row: 4,048.69 + 0.0736 x 24,750", "06/30/2006", "M", 100000.0L, 1, 0, 5870.29L},
        {"exemptions beyond the wages", "03/15/2008", "S", 30000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("NE", cases);
}

}  // namespace
}  // namespace levycalc
