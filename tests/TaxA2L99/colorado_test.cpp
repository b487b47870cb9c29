#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// The period's result is rounded to whole dollars.

TEST(Colorado, OneRateAboveTheStatusThreshold) {
    const StateCase cases[] = {
        // 2,500 a month: 30,000 a year.
        // 30,000 - 3,400 - 1,900 = 24,700 x 4.63% = 1,143.61; / 12 = 95.30.
        {"2007", "01/01/2007", "S", 2500.0L, 12, 1, 95.0L},
        // 30,000 - 3,300 - 1,850 = 24,850 x 4.63% = 1,150.555; / 12 = 95.88.
        {"2006, last day", "12/31/2006", "S", 2500.0L, 12, 1, 96.0L},
        {"2006, first day", "01/01/2006", "S", 2500.0L, 12, 1, 96.0L},
        // 30,000 - 2,850 - 1,650 = 25,500 x 4.63% = 1,180.65; / 12 = 98.39.
        {"2001 to 2005, last day", "12/31/2005", "S", 2500.0L, 12, 1, 98.0L},
        {"2001 to 2005, first day", "01/01/2001", "S", 2500.0L, 12, 1, 98.0L},
        // 30,000 - 2,750 - 1,550 = 25,700 x 5% = 1,285; / 12 = 107.08.
        {"before 2001", "12/31/2000", "S", 2500.0L, 12, 1, 107.0L},
        // 30,000 - 6,800 - 7,200 = 16,000 x 4.63% = 740.80; / 12 = 61.73.
        {"married 2007", "03/15/2008", "M", 2500.0L, 12, 2, 62.0L},
        // 30,000 - 5,500 - 4,450 = 20,050 x 5% = 1,002.50; / 12 = 83.54.
        {"married before 2001", "06/01/2000", "M", 2500.0L, 12, 2, 84.0L},
        // Annual amounts: 10,600 - 3,400 is exactly the married threshold.
        {"married at the threshold", "03/15/2008", "M", 10600.0L, 1, 1, 0.0L},
        // 20 above it: 20 x 4.63% = 0.926.
        {"married above the threshold", "03/15/2008", "M", 10620.0L, 1, 1, 1.0L},
        // 1,920 is 20 above the other threshold and far below the married one.
        {"other status threshold", "03/15/2008", "X", 1920.0L, 1, 0, 1.0L},
        {"M threshold is higher", "03/15/2008", "M", 1920.0L, 1, 0, 0.0L},
        // 12,000 - 34,000 < 0.
        {"allowances above the wages", "03/15/2008", "S", 1000.0L, 12, 10, 0.0L},
        {"huge allowance count", "03/15/2008", "S", 1000.0L, 12, INT32_MAX, 0.0L},
    };
    ExpectWithheld("CO", cases);
}

}  // namespace
}  // namespace levycalc
