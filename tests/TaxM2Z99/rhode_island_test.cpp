#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Each year has its own exemption amount and tables. Single with one exemption
// on 60,000 a year (12 x 5,000) lands in row 2 of every single table, married
// with two on 150,000 (12 x 12,500) in row 3 of every married table. Each
// cutover is tried on its day and on the day before.
TEST(RhodeIsland, EachYearHasItsExemptionAmountAndTables) {
    const StateCase cases[] = {
        // 52,000 - 3,400 = 48,600: 1,157.63 + .07 x 15,080 = 2,213.23; / 52 = 42.5621
        {"2008 keeps the 2007 tables", "03/14/2008", "S", 1000.0L, 52, 1, 42.56L},
        // 56,600: 1,157.63 + .07 x 23,080 = 2,773.23; / 12 = 231.1025
        {"2007 single", "01/01/2007", "S", 5000.0L, 12, 1, 231.10L},
        // 143,200: 6,593.38 + .0775 x 18,300 = 8,011.63; / 12 = 667.6358
        {"2007 married", "12/31/2007", "M", 12500.0L, 12, 2, 667.64L},
        // 56,700: 1,109.63 + .07 x 24,460 = 2,821.83; / 12 = 235.1525
        {"2006 single", "12/31/2006", "S", 5000.0L, 12, 1, 235.15L},
        // 143,400: 6,335.88 + .0775 x 23,200 = 8,133.88; / 12 = 677.8233
        {"2006 married", "01/01/2006", "M", 12500.0L, 12, 2, 677.82L},
        // 56,800: 1,081.88 + .07 x 25,300 = 2,852.88; / 12 = 237.74
        {"2005 single", "12/31/2005", "S", 5000.0L, 12, 1, 237.74L},
        // 143,600: 6,140.75 + .0775 x 27,000 = 8,233.25; / 12 = 686.1042
        {"2005 married", "01/01/2005", "M", 12500.0L, 12, 2, 686.10L},
        // 56,900: 1,055.63 + .07 x 26,100 = 2,882.63; / 12 = 240.2192
        {"2004 single", "12/31/2004", "S", 5000.0L, 12, 1, 240.22L},
        // 143,800: 5,994.25 + .0775 x 29,850 = 8,307.625; / 12 = 692.3021
        {"2004 married", "01/01/2004", "M", 12500.0L, 12, 2, 692.30L},
        // 56,950: 1,029.38 + .07 x 26,850 = 2,908.88; / 12 = 242.4067
        {"2003 single", "12/31/2003", "S", 5000.0L, 12, 1, 242.41L},
        // 143,900: 5,882.75 + .0775 x 32,100 = 8,370.50; / 12 = 697.5417
        {"2003 married", "01/01/2003", "M", 12500.0L, 12, 2, 697.54L},
        // 57,000: 1,012.50 + .07 x 27,350 = 2,927.00; / 12 = 243.9167
        {"2002 single", "12/31/2002", "S", 5000.0L, 12, 1, 243.92L},
        // 144,000: 5,761.75 + .0775 x 34,300 = 8,420.00; / 12 = 701.6667
        {"2002 married", "01/01/2002", "M", 12500.0L, 12, 2, 701.67L},
        // 57,100: 996.41 + .071 x 28,400 = 3,012.81; / 12 = 251.0675
        {"2001 single", "12/31/2001", "S", 5000.0L, 12, 1, 251.07L},
        // 144,200: 5,610.38 + .079 x 39,000 = 8,691.38; / 12 = 724.2817
        {"2001 married", "01/01/2001", "M", 12500.0L, 12, 2, 724.28L},
        // 144,500: 5,465.33 + .081 x 43,500 = 8,988.83; / 12 = 749.0692
        {"before 2001 married", "12/31/2000", "M", 12500.0L, 12, 2, 749.07L},
        // 57,250: 982.80 + .073 x 29,400 = 3,129.00; / 12 = 260.75
        {"a blank date takes the oldest tables", "", "S", 5000.0L, 12, 1, 260.75L},
    };
    ExpectWithheld("RI", cases);
}

// Only the letter M chooses the married table.
TEST(RhodeIsland, MarriedTableOnlyForTheLetterM) {
    const StateCase cases[] = {
        // married row 1: .0375 x (48,600 - 6,450) = 1,580.625; / 52 = 30.3966
        {"married", "03/14/2008", "M", 1000.0L, 52, 1, 30.40L},
        {"head of household takes the single table", "03/14/2008", "H", 1000.0L, 52, 1, 42.56L},
        {"a lower-case m takes the single table", "03/14/2008", "m", 1000.0L, 52, 1, 42.56L},
    };
    ExpectWithheld("RI", cases);
}

// Rows near their thresholds and at the top, one pay period a year.
TEST(RhodeIsland, RowsAtTheirEdges) {
    const StateCase cases[] = {
        // 31,600 - 2,900 = 28,700, on row 2's threshold: row 1, .038 x 26,050 = 989.90.
        // The 2001 bases follow the federal table, so row 2 starts higher.
        {"on a threshold: the row below", "06/30/2001", "S", 31600.0L, 1, 1, 989.90L},
        // 28,700.01: 996.41 + .071 x .01 = 996.41071
        {"a cent above: the next row", "06/30/2001", "S", 31600.01L, 1, 1, 996.41L},
        // 6,250 - 3,400 = 2,850: .0375 x 200
        {"first taxed row", "06/30/2008", "S", 6250.0L, 1, 1, 7.50L},
        // 10,850.17 + .09 x (200,000 - 162,800)
        {"2007 single row 4", "06/30/2008", "S", 200000.0L, 1, 0, 14198.17L},
        // 27,846.67 + .099 x (400,000 - 351,650)
        {"2007 single row 5", "06/30/2008", "S", 400000.0L, 1, 0, 32633.32L},
        // 24,155 + .101 x (300,000 - 299,000)
        {"2001 single row 5", "06/30/2001", "S", 300000.0L, 1, 0, 24256.00L},
        // 22,582.17 + .103 x (300,000 - 292,900)
        {"before 2001 married row 5", "06/30/1999", "M", 300000.0L, 1, 0, 23313.47L},
    };
    ExpectWithheld("RI", cases);
}

TEST(RhodeIsland, NothingWithheldWithoutAnAmountOrPayPeriods) {
    const StateCase cases[] = {
        {"a damaged exemption count leaves nothing, without a 32-bit wrap", "06/30/2008", "M", 50000.0L, 12, INT32_MAX,
         0.0L},
        // 0 wages + 3,400 gives row 1 a year's tax of 28.125, but no period to divide it into.
        {"no pay periods", "06/30/2008", "S", 1000.0L, 0, -1, 0.0L},
    };
    ExpectWithheld("RI", cases);
}

// The published rules take the 2008 exemption of 3,500 (the 2007 tables stay:
// the 2008 brackets are not confirmed).
TEST(RhodeIsland, PublishedRulesTakeThe2008Exemption) {
    const testing::RuleSetCase cases[] = {
        // A = 36,600: 1,157.63 + 0.07 x 3,080 = 1,373.23; A = 36,500: 1,366.23
        {"first day of 2008", "01/01/2008", "S", 40000.0L, 1, 1, 1373.23L, 1366.23L},
        {"late 2008", "12/31/2008", "S", 40000.0L, 1, 1, 1373.23L, 1366.23L},
        {"last day of 2007", "12/31/2007", "S", 40000.0L, 1, 1, 1373.23L, 1373.23L},
        // biweekly: the allowance is 3,500 / 26 = 134.62 a period. W =
        // 52,009.62, A = 48,609.62 or 48,509.62: 1,157.63 + 0.07 x 15,089.62 =
        // 2,213.90 / 26 = 85.15; 1,157.63 + 0.07 x 14,989.62 = 2,206.90 / 26 = 84.88.
        {"biweekly", "06/15/2008", "S", 2000.37L, 26, 1, 85.15L, 84.88L},
    };
    testing::ExpectWithheldByRuleSet("RI", cases);
}

}  // namespace
}  // namespace levycalc
