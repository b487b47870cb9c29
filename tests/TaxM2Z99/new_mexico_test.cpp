#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Single, one exemption, 40,000 a year: each period's exemption amount and
// single table give a different tax, on each cutover and the day before.
TEST(NewMexico, EachPeriodHasItsExemptionAndTable) {
    const StateCase cases[] = {
        // 40,000 - 3,450 = 36,550: 504.50 + 0.049 x 18,650
        {"2008", "01/01/2008", "S", 40000.0L, 1, 1, 1418.35L},
        // 504.50 + 0.053 x 18,650
        {"2007, last day", "12/31/2007", "S", 40000.0L, 1, 1, 1492.95L},
        {"2007, first day", "01/01/2007", "S", 40000.0L, 1, 1, 1492.95L},
        // 40,000 - 3,350 = 36,650: 504.50 + 0.053 x 18,850
        {"2006, last day", "12/31/2006", "S", 40000.0L, 1, 1, 1503.55L},
        {"2006, first day", "01/01/2006", "S", 40000.0L, 1, 1, 1503.55L},
        // 40,000 - 3,250 = 36,750: 504.50 + 0.06 x 19,000
        {"2005, last day", "12/31/2005", "S", 40000.0L, 1, 1, 1644.50L},
        {"2005, first day", "01/01/2005", "S", 40000.0L, 1, 1, 1644.50L},
        // 40,000 - 3,050 = 36,950, six rows: 1,104.50 + 0.068 x 9,250
        {"2003-2004, last day", "12/31/2004", "S", 40000.0L, 1, 1, 1733.50L},
        {"2003-2004, first day", "01/01/2003", "S", 40000.0L, 1, 1, 1733.50L},
        // 40,000 - 2,900 = 37,100, eight rows: 1,104.50 + 0.071 x 9,450
        {"2002, last day", "12/31/2002", "S", 40000.0L, 1, 1, 1775.45L},
        {"2002, first day", "01/01/2002", "S", 40000.0L, 1, 1, 1775.45L},
        // 40,000 - 2,800 = 37,200: 1,104.50 + 0.071 x 9,600
        {"2001, last day", "12/31/2001", "S", 40000.0L, 1, 1, 1786.10L},
        {"2001, first day", "01/01/2001", "S", 40000.0L, 1, 1, 1786.10L},
        // 40,000 - 2,750 = 37,250: 1,104.50 + 0.071 x 9,700
        {"before 2001", "12/31/2000", "S", 40000.0L, 1, 1, 1793.20L},
        {"blank date takes the oldest table", "", "S", 40000.0L, 1, 1, 1793.20L},
        {"head of household uses the single table", "01/01/2008", "H", 40000.0L, 1, 1, 1418.35L},
    };
    ExpectWithheld("NM", cases);
}

TEST(NewMexico, MarriedTablesAndTopRows) {
    const StateCase cases[] = {
        // 50,000 - 2 x 3,450 = 43,100: 768 + 0.049 x 11,850
        {"married 2008", "03/15/2008", "M", 50000.0L, 1, 2, 1348.65L},
        // married row 5 of the six-row set, in force for all of 2003:
        // 1,728 + 0.068 x 13,550
        {"married, mid-2003", "06/15/2003", "M", 60000.0L, 1, 0, 2649.40L},
        // married row 7 of 2002: 6,276 + 0.082 x 45,300
        {"married top row 2002", "03/15/2002", "M", 150000.0L, 1, 0, 9990.60L},
        // single row 7 before 2001: 4,057.50 + 0.082 x 33,450
        {"single top row before 2001", "06/15/2000", "S", 100000.0L, 1, 0, 6800.40L},
    };
    ExpectWithheld("NM", cases);
}

// Row 0 is untaxed up to the first threshold of each table.
TEST(NewMexico, UntaxedFirstBracket) {
    const StateCase cases[] = {
        {"single at the top of the untaxed bracket", "03/15/2008", "S", 1900.0L, 1, 0, 0.0L},
        // 0.017 x 100
        {"single 100 above it", "03/15/2008", "S", 2000.0L, 1, 0, 1.70L},
        {"married at the top of the untaxed bracket", "03/15/2008", "M", 7250.0L, 1, 0, 0.0L},
        {"married 100 above it", "03/15/2008", "M", 7350.0L, 1, 0, 1.70L},
        // 3,000 - 3,450 is below 1 (without the exemption: 0.017 x 1,100 = 18.70)
        {"one exemption leaves nothing taxed", "03/15/2008", "S", 3000.0L, 1, 1, 0.0L},
        {"no pay periods: no annual wages", "03/15/2008", "S", 5000.0L, 0, 0, 0.0L},
    };
    ExpectWithheld("NM", cases);
}

}  // namespace
}  // namespace levycalc
