#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// One paycheck a year of 30,010.00, one exemption: A = 30,010 - 2,850 = 27,160.
// Single, it falls in the top row of every period's table (8.5 percent above
// its threshold); married, in the third (7 percent). Each period is checked on
// its first day and, where there is one, on the day before the next period.
TEST(Maine, EachPeriodTakesItsTable) {
    const StateCase cases[] = {
        // 998 + 0.085 x (27,160 - 22,050) = 998 + 434.35 = 1,432.35
        {"2008 single", "06/15/2008", "S", 30010.0L, 1, 1, 1432.0L},
        {"2008 single from its first day", "01/01/2008", "S", 30010.0L, 1, 1, 1432.0L},
        // 972 + 0.085 x 5,710 = 1,457.35
        {"2007 single, last day", "12/31/2007", "S", 30010.0L, 1, 1, 1457.0L},
        {"2007 single, first day", "01/01/2007", "S", 30010.0L, 1, 1, 1457.0L},
        // 936 + 0.085 x 6,610 = 1,497.85
        {"2006 single, last day", "12/31/2006", "S", 30010.0L, 1, 1, 1498.0L},
        {"2006 single, first day", "01/01/2006", "S", 30010.0L, 1, 1, 1498.0L},
        // 907 + 0.085 x 7,310 = 1,528.35
        {"2005 single, last day", "12/31/2005", "S", 30010.0L, 1, 1, 1528.0L},
        {"2005 single, first day", "01/01/2005", "S", 30010.0L, 1, 1, 1528.0L},
        // 890 + 0.085 x 7,810 = 1,553.85
        {"2004 single, last day", "12/31/2004", "S", 30010.0L, 1, 1, 1554.0L},
        {"2004 single, first day", "01/01/2004", "S", 30010.0L, 1, 1, 1554.0L},
        // 869 + 0.085 x 8,310 = 1,575.35
        {"2003 single, last day", "12/31/2003", "S", 30010.0L, 1, 1, 1575.0L},
        {"2003 single, first day", "01/01/2003", "S", 30010.0L, 1, 1, 1575.0L},
        // 856 + 0.085 x 8,610 = 1,587.85
        {"2002 single, last day", "12/31/2002", "S", 30010.0L, 1, 1, 1588.0L},
        {"2002 single, first day", "01/01/2002", "S", 30010.0L, 1, 1, 1588.0L},
        // 846 + 0.085 x 8,960 = 1,607.60
        {"2001 single, last day", "12/31/2001", "S", 30010.0L, 1, 1, 1608.0L},
        {"2001 single, first day", "01/01/2001", "S", 30010.0L, 1, 1, 1608.0L},
        // 846 + 0.085 x 9,210 = 1,628.85
        {"2000 single, last day", "12/31/2000", "S", 30010.0L, 1, 1, 1629.0L},
        {"blank date: the 2000 table", "", "S", 30010.0L, 1, 1, 1629.0L},

        // 632 + 0.07 x (27,160 - 25,700) = 632 + 102.20 = 734.20
        {"2008 married", "01/01/2008", "M", 30010.0L, 1, 1, 734.0L},
        // 615 + 0.07 x 2,160 = 766.20
        {"2007 married", "12/31/2007", "M", 30010.0L, 1, 1, 766.0L},
        // 593 + 0.07 x 3,160 = 814.20
        {"2006 married", "12/31/2006", "M", 30010.0L, 1, 1, 814.0L},
        // 574 + 0.07 x 4,010 = 854.70
        {"2005 married", "12/31/2005", "M", 30010.0L, 1, 1, 855.0L},
        // 563 + 0.07 x 4,510 = 878.70
        {"2004 married", "12/31/2004", "M", 30010.0L, 1, 1, 879.0L},
        // 550 + 0.07 x 5,110 = 907.70
        {"2003 married", "12/31/2003", "M", 30010.0L, 1, 1, 908.0L},
        // 542 + 0.07 x 5,460 = 924.20
        {"2002 married", "12/31/2002", "M", 30010.0L, 1, 1, 924.0L},
        // 536 + 0.07 x 5,910 = 949.70
        {"2001 married", "12/31/2001", "M", 30010.0L, 1, 1, 950.0L},
        // 536 + 0.07 x 6,310 = 977.70
        {"2000 married", "12/31/2000", "M", 30010.0L, 1, 1, 978.0L},
    };
    ExpectWithheld("ME", cases);
}

TEST(Maine, StatusExemptionsAndWholeDollars) {
    const StateCase cases[] = {
        {"head of household takes the single table", "06/15/2008", "H", 30010.0L, 1, 1, 1432.0L},
        {"lowercase m is not married", "06/15/2008", "m", 30010.0L, 1, 1, 1432.0L},
        // 30,010 - 3 x 2,850 = 21,460, single row 3: 315 + 0.07 x 9,160 = 956.20
        {"each exemption takes 2,850", "06/15/2008", "S", 30010.0L, 1, 3, 956.0L},
        // 26,000 in row 4: 998 + 0.085 x 3,950 = 1,333.75; / 26 = 51.30
        {"the period's share rounds down", "06/15/2008", "S", 1000.0L, 26, 0, 51.0L},
        // 28,600: 998 + 0.085 x 6,550 = 1,554.75; / 26 = 59.80
        {"the period's share rounds up", "06/15/2008", "S", 1100.0L, 26, 0, 60.0L},
        // E x 2,850 in 32 bits would wrap; in full it exceeds any wages.
        {"largest exemption count", "06/15/2008", "S", 30010.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("ME", cases);
}

// Below 2,000 of taxable wages nothing is withheld, in every period. The 2000
// single table starts taxing at 1,450, so the cut shows there: at A = 2,000 the
// tax is 0.02 x 550 = 11.
TEST(Maine, NothingBelowTwoThousandOfTaxableWages) {
    const StateCase cases[] = {
        {"A = 1,999.99", "12/31/2000", "S", 4849.99L, 1, 1, 0.0L},
        {"A = 2,000 goes on to the table", "12/31/2000", "S", 4850.0L, 1, 1, 11.0L},
    };
    ExpectWithheld("ME", cases);
}

// A tax of 40 or less is not withheld when the taxable wages reach no more than
// 2,000 above the threshold of their bracket (from 2003), or are themselves no
// more than 2,000 (2001 and 2002). Before 2001 every tax is withheld.
TEST(Maine, SmallTaxAtTheBottomOfTheTable) {
    const StateCase cases[] = {
        // 2008 single row 1 from 2,600: A = 4,600 is 2,000 above it, tax 0.02 x 2,000 = 40.
        {"2,000 above the threshold, tax 40", "06/15/2008", "S", 4600.0L, 1, 0, 0.0L},
        // A = 4,601: 2,001 above it, tax 40.02.
        {"2,001 above the threshold", "06/15/2008", "S", 4601.0L, 1, 0, 40.0L},
        // Married row 1 from 6,250: A = 8,250 gives 40; A = 8,300 gives 41.
        {"married, 2,000 above the threshold", "06/15/2008", "M", 8250.0L, 1, 0, 0.0L},
        {"married, 2,050 above the threshold", "06/15/2008", "M", 8300.0L, 1, 0, 41.0L},
        // Single row 2 from 7,450: A = 7,451 is 1 above it, but the tax is
        // 97 + 0.045 = 97.045.
        {"second bracket just above its threshold", "06/15/2008", "S", 7451.0L, 1, 0, 97.0L},
        // 2003 single row 1 from 1,900: A = 2,500 is 600 above it, tax 0.02 x 600 = 12.
        {"2003: measured above the threshold", "01/01/2003", "S", 2500.0L, 1, 0, 0.0L},
        // 2002 single row 1 from 1,850: A = 2,500 is above 2,000 itself, tax 0.02 x 650 = 13.
        {"2002: measured on the taxable wages", "12/31/2002", "S", 2500.0L, 1, 0, 13.0L},
        // A = 2,000: tax 0.02 x 150 = 3, not withheld; A = 2,000.01: 3.0002, withheld.
        {"2002: taxable wages of 2,000", "12/31/2002", "S", 2000.0L, 1, 0, 0.0L},
        {"2002: taxable wages of 2,000.01", "12/31/2002", "S", 2000.01L, 1, 0, 3.0L},
        // 2001 single row 1 from 1,700: A = 2,000 gives 0.02 x 300 = 6.
        {"2001: taxable wages of 2,000", "01/01/2001", "S", 2000.0L, 1, 0, 0.0L},
        // 2000 single row 1 from 1,450: A = 2,000 gives 0.02 x 550 = 11, withheld.
        {"2000: every tax is withheld", "12/31/2000", "S", 2000.0L, 1, 0, 11.0L},
    };
    ExpectWithheld("ME", cases);
}

}  // namespace
}  // namespace levycalc
