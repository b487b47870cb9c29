#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// One exemption in 2008, annual pay: the allowance drops from 2,500 to 2,000
// at the wage level of the status, compared with the annual wages.
TEST(NorthCarolina, AllowanceDropsAtTheStatusWageLevel) {
    const StateCase cases[] = {
        // 59,999.99 - 2,500 - 3,000 = 54,499.99: 765 + 0.07 x 41,749.99 = 3,687.4993
        {"single just below 60,000", "03/15/2008", "S", 59999.99L, 1, 1, 3687.50L},
        // 60,000 - 2,000 - 3,000 = 55,000: 765 + 0.07 x 42,250
        {"single at 60,000", "03/15/2008", "S", 60000.0L, 1, 1, 3722.50L},
        // 49,999.99 - 2,500 - 3,000 = 44,499.99: 637.50 + 0.07 x 33,874.99 = 3,008.7493
        {"married just below 50,000", "03/15/2008", "M", 49999.99L, 1, 1, 3008.75L},
        // 50,000 - 2,000 - 3,000 = 45,000: 637.50 + 0.07 x 34,375
        {"married at 50,000", "03/15/2008", "M", 50000.0L, 1, 1, 3043.75L},
        // 79,999.99 - 2,500 - 4,400 = 73,099.99: 1,020 + 0.07 x 56,099.99 = 4,946.9993
        {"head of household just below 80,000", "03/15/2008", "H", 79999.99L, 1, 1, 4947.00L},
        // 80,000 - 2,000 - 4,400 = 73,600: 1,020 + 0.07 x 56,600
        {"head of household at 80,000", "03/15/2008", "H", 80000.0L, 1, 1, 4982.00L},
        // 60,000 - 2,500 - 3,000 = 54,500, single rows: 765 + 0.07 x 41,750
        {"any other status keeps 2,500 at every wage", "03/15/2008", "X", 60000.0L, 1, 1, 3687.50L},
        // 52,000 - 2 x 2,000 - 3,000 = 45,000: 3,043.75 / 26 = 117.067
        {"married, biweekly", "03/15/2008", "M", 2000.0L, 26, 2, 117.07L},
    };
    ExpectWithheld("NC", cases);
}

// Married, no exemptions, 200,001 a year: the married deduction and the fourth
// bracket change at each cutover.
TEST(NorthCarolina, EachPeriodHasItsDeductionAndTable) {
    const StateCase cases[] = {
        // 200,001 - 3,000 = 197,001, three rows: 3,393.75 + 0.0775 x 147,001 = 14,786.3275
        {"2008: no fourth bracket", "01/01/2008", "M", 200001.0L, 1, 0, 14786.33L},
        // 7,268.75 + 0.08 x 97,001
        {"2007, last day", "12/31/2007", "M", 200001.0L, 1, 0, 15028.83L},
        {"2007, first day", "01/01/2007", "M", 200001.0L, 1, 0, 15028.83L},
        // 7,268.75 + 0.0825 x 97,001 = 15,271.3325
        {"2004-2006, last day", "12/31/2006", "M", 200001.0L, 1, 0, 15271.33L},
        {"2004-2006, first day", "01/01/2004", "M", 200001.0L, 1, 0, 15271.33L},
        // 200,001 - 2,750 = 197,251: 7,268.75 + 0.0825 x 97,251 = 15,291.9575
        {"2002-2003, last day", "12/31/2003", "M", 200001.0L, 1, 0, 15291.96L},
        {"2002-2003, first day", "01/01/2002", "M", 200001.0L, 1, 0, 15291.96L},
        // 200,001 - 2,500 = 197,501, three rows: 3,393.75 + 0.0775 x 147,501 = 14,825.0775
        {"before 2002", "12/31/2001", "M", 200001.0L, 1, 0, 14825.08L},
        {"blank date", "", "M", 200001.0L, 1, 0, 14825.08L},
        // 200,000 - 4,400 = 195,600: 11,630 + 0.08 x 35,600
        {"head of household, fourth row 2007", "06/15/2007", "H", 200000.0L, 1, 0, 14478.00L},
        // 150,000 - 3,000 = 147,000: 8,722.50 + 0.0825 x 27,000
        {"single, fourth row 2005", "06/15/2005", "S", 150000.0L, 1, 0, 10950.00L},
        // 100,000 - 4,400 = 95,600: 5,430 + 0.0775 x 15,600
        {"head of household before 2002", "06/15/2001", "H", 100000.0L, 1, 0, 6639.00L},
    };
    ExpectWithheld("NC", cases);
}

TEST(NorthCarolina, LessThanOneDollarLeftOwesNothing) {
    const StateCase cases[] = {
        {"3,000.99 - 3,000 leaves 0.99", "03/15/2008", "S", 3000.99L, 1, 0, 0.0L},
        // 0.06 x 1
        {"3,001 - 3,000 leaves 1", "03/15/2008", "S", 3001.0L, 1, 0, 0.06L},
        {"no pay periods: no annual wages", "03/15/2008", "S", 5000.0L, 0, 0, 0.0L},
    };
    ExpectWithheld("NC", cases);
}

}  // namespace
}  // namespace levycalc
