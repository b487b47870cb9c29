#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// The first two tests pay once a year, so that the wages and the federal tax
// of the record are the annual amounts G and F.

// From 2007. Single rates: 2% to 500, 4% to 3,000, 5% above (a tax of 110 at
// 3,000); married rates: 2% to 1,000, 4% to 6,000, 5% above (220 at 6,000).
TEST(Alabama, SlidingStandardDeductionFrom2007) {
    const StateCase cases[] = {
        // 19,000 - 2,500 - 1,000 = 15,500: 12,500 x 5% = 625, + 100 + 10 = 735.
        {"full deduction below 20,000", "03/15/2008", "S", 19000.0L, 1, 0, 735.0L, 1000.0L},
        // 20,000 - 2,500 = 17,500: 14,500 x 5% = 725, + 110 = 835.
        {"full deduction at 20,000", "03/15/2008", "S", 20000.0L, 1, 0, 835.0L, 0.0L},
        // A part of 500 above 20,000 is a whole step: 2,475; 17,525.01:
        // 14,525.01 x 5% = 726.2505, + 110 = 836.2505.
        {"one cent above 20,000 takes a step", "03/15/2008", "S", 20000.01L, 1, 0, 836.25L, 0.0L},
        // Exactly one step: 2,475; 18,025: 15,025 x 5% = 751.25, + 110.
        {"exactly one step at 20,500", "03/15/2008", "S", 20500.0L, 1, 0, 861.25L, 0.0L},
        // Two steps: 2,450; 18,050.01: 15,050.01 x 5% = 752.5005, + 110.
        {"a part of the second step", "03/15/2008", "S", 20500.01L, 1, 0, 862.50L, 0.0L},
        // 19 whole steps and a part: 20 x 25 = 500 off, 2,000; 27,999.99:
        // 24,999.99 x 5% = 1,249.9995, + 110 = 1,359.9995.
        {"the last part-step reaches the floor", "03/15/2008", "S", 29999.99L, 1, 0, 1360.0L, 0.0L},
        // 30,000: 20 steps, 2,000; 28,000: 1,250 + 110.
        {"floor at 30,000", "03/15/2008", "S", 30000.0L, 1, 0, 1360.0L, 0.0L},
        // 15,000 - 2,500 - 1,500 - 1 x 1,000 = 10,000: 350 + 110 = 460.
        {"dependent 1,000 up to 20,000", "03/15/2008", "S", 15000.0L, 1, 1, 460.0L, 0.0L},
        // 100,000 - 2,000 - 20,000 - 1,500 - 2 x 500 = 75,500: 3,625 + 110.
        {"dependent 500 up to 100,000", "03/15/2008", "S", 100000.0L, 1, 2, 3735.0L, 20000.0L},
        // 120,000 - 2,000 - 20,000 - 1,500 - 2 x 300 = 95,900: 4,645 + 110.
        {"dependent 300 above 100,000", "03/15/2008", "S", 120000.0L, 1, 2, 4755.0L, 20000.0L},
        // No exemptions: single deduction and rates whatever the status;
        // 40,000 - 2,000 = 38,000: 1,750 + 110.
        {"M without exemptions is single", "03/15/2008", "M", 40000.0L, 1, 0, 1860.0L, 0.0L},
        // 50,000 - 4,000 - 2,000 - 3,000 - 2 x 500 = 40,000: married rates
        // 34,000 x 5% = 1,700, + 200 + 20.
        {"married schedule", "03/15/2008", "M", 50000.0L, 1, 2, 1920.0L, 2000.0L},
        // 18,000 - 7,500 - 3,000 - 1,000 = 6,500: 25 + 200 + 20.
        {"married, full 7,500", "03/15/2008", "M", 18000.0L, 1, 1, 245.0L, 0.0L},
        // 10 steps of 175: 5,750; 25,000 - 5,750 - 3,000 - 3 x 500 = 14,750:
        // 437.50 + 200 + 20.
        {"married, sliding 175 a step", "03/15/2008", "M", 25000.0L, 1, 3, 657.50L, 0.0L},
        // 4 steps of 135: 4,160; 22,000 - 4,160 - 500 - 3,000 - 500 = 13,840,
        // single rates: 542 + 100 + 10.
        {"head of family: sliding 135, single rates", "03/15/2008", "H", 22000.0L, 1, 1, 652.0L, 500.0L},
        // No deduction; 40,000 - 1,500 - 500 = 38,000, married rates: 1,600 + 220.
        {"unknown status: no deduction, married rates", "03/15/2008", "X", 40000.0L, 1, 1, 1820.0L, 0.0L},
        // Negative count: no deduction, no exemptions, married rates on 40,000.
        {"negative exemptions", "03/15/2008", "X", 40000.0L, 1, -1, 1920.0L, 0.0L},
        // 10,000 - 2,500 - 9,000 = -1,500: -30, no tax.
        {"federal tax above the rest", "03/15/2008", "S", 10000.0L, 1, 0, 0.0L, 9000.0L},
        // A damaged count: the dependent amount is about -1.07e12, no tax and no
        // integer overflow.
        {"huge exemption count", "03/15/2008", "S", 40000.0L, 1, INT32_MAX, 0.0L, 0.0L},
    };
    ExpectWithheld("AL", cases);
}

// Before 2007: 20% of the wages off, capped at 4,000 (married) or 2,000;
// married 2% to 1,000, 4% to 6,000 (20 at 1,000), 5% above (220 at 6,000);
// single 2% to 500, 4% to 3,000 (10 at 500), 5% above (110 at 3,000).
TEST(Alabama, TwentyPercentDeductionBefore2007) {
    const StateCase cases[] = {
        // 40,000 - 4,000 - 3,000 = 33,000, - 3,000 - 1 x 300 = 29,700:
        // 23,700 x 5% = 1,185, + 220.
        {"married, capped deduction", "12/31/2006", "M", 40000.0L, 1, 2, 1405.0L, 3000.0L},
        // From 2007: 40,000 - 4,000 - 3,000 - 3,000 - 2 x 500 = 29,000:
        // 1,150 + 200 + 20.
        {"same employee in 2007", "01/01/2007", "M", 40000.0L, 1, 2, 1370.0L, 3000.0L},
        // A blank date takes the oldest rules.
        {"blank date", "", "M", 40000.0L, 1, 2, 1405.0L, 3000.0L},
        // 60,000 - 4,000 - 5,000 - 3,000 - 2 x 300 = 47,400: 2,070 + 220.
        {"married, 300 per exemption after the first", "06/01/2005", "M", 60000.0L, 1, 3, 2290.0L, 5000.0L},
        // 10,000 - 2,000 (20%) - 3,000 = 5,000: 4,000 x 4% + 20.
        {"married, 20% below the cap", "06/01/2005", "M", 10000.0L, 1, 1, 180.0L, 0.0L},
        // 4,500 - 900 - 3,000 = 600: 2%.
        {"married, first bracket", "06/01/2005", "M", 4500.0L, 1, 1, 12.0L, 0.0L},
        // 3,000 - 600 - 3,000 = -600.
        {"married, below zero", "06/01/2005", "M", 3000.0L, 1, 1, 0.0L, 0.0L},
        // 20,000 - 2,000 - 1,000 - 1,500 - 1 x 300 = 15,200: 610 + 110.
        {"single", "06/01/2005", "S", 20000.0L, 1, 1, 720.0L, 1000.0L},
        // 30,000 - 2,000 - 1,500 - 2 x 300 = 25,900: 1,145 + 110.
        {"head of family", "06/01/2005", "H", 30000.0L, 1, 2, 1255.0L, 0.0L},
        // Without exemptions any status is single: 8,000 - 1,600 = 6,400:
        // 170 + 110.
        {"unknown status without exemptions", "06/01/2005", "X", 8000.0L, 1, 0, 280.0L, 0.0L},
        {"unknown status with exemptions", "06/01/2005", "X", 8000.0L, 1, 1, 0.0L, 0.0L},
        // 2,000 - 400 = 1,600: 1,100 x 4% + 10.
        {"single, middle bracket", "06/01/2005", "S", 2000.0L, 1, 0, 54.0L, 0.0L},
        // 500 - 100 = 400: 2%.
        {"single, first bracket", "06/01/2005", "S", 500.0L, 1, 0, 8.0L, 0.0L},
    };
    ExpectWithheld("AL", cases);
}

TEST(Alabama, AnnualizesAndDividesBack) {
    const StateCase cases[] = {
        // 26 periods of 1,500 with 100 federal: G = 39,000, F = 2,600;
        // 39,000 - 2,000 - 2,600 - 1,500 - 500 = 32,400: 1,470 + 110 = 1,580 a
        // year, 60.769... a period.
        {"biweekly", "07/01/2008", "S", 1500.0L, 26, 1, 60.77L, 100.0L},
    };
    ExpectWithheld("AL", cases);
}

}  // namespace
}  // namespace levycalc
