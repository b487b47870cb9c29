#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Monthly pay with 100.00 of federal tax a month: F = 1,200 a year, so every
// percentage point of it is 1.00 a month. The election is carried in the
// record as the exemption count.
TEST(Arizona, PercentageOfTheFederalTax) {
    const StateCase cases[] = {
        // No election: 10% up to 15,000 of annual wages (1,250 x 12), 18% above.
        {"default, at 15,000", "03/15/2008", "S", 1250.0L, 12, 0, 10.0L, 100.0L},
        {"default, above 15,000", "03/15/2008", "S", 1250.01L, 12, 0, 18.0L, 100.0L},
        {"negative count is no election", "03/15/2008", "S", 1000.0L, 12, -3, 10.0L, 100.0L},
        {"17 is below the lowest election", "03/15/2008", "S", 2000.0L, 12, 17, 18.0L, 100.0L},
        // An election counts whatever the wages.
        {"18 elected, low wages", "03/15/2008", "S", 500.0L, 12, 18, 18.0L, 100.0L},
        {"25 elected", "03/15/2008", "S", 500.0L, 12, 25, 25.0L, 100.0L},
        {"98 elected", "03/15/2008", "S", 2000.0L, 12, 98, 98.0L, 100.0L},
        {"100 is no valid election", "03/15/2008", "S", 2000.0L, 12, 100, 0.0L, 100.0L},
        {"huge count", "03/15/2008", "S", 2000.0L, 12, INT32_MAX, 0.0L, 100.0L},
        // Before 2002 the elections start at 17 and the default above 15,000 is 20%.
        {"2001: 17 elected", "12/31/2001", "S", 2000.0L, 12, 17, 17.0L, 100.0L},
        {"2002: 17 is no election", "01/01/2002", "S", 2000.0L, 12, 17, 18.0L, 100.0L},
        {"2001: default above 15,000", "12/31/2001", "S", 2000.0L, 12, 10, 20.0L, 100.0L},
        {"2001: default up to 15,000", "12/31/2001", "S", 1000.0L, 12, 10, 10.0L, 100.0L},
        {"2001: 16 is no election", "12/31/2001", "S", 1000.0L, 12, 16, 10.0L, 100.0L},
    };
    ExpectWithheld("AZ", cases);
}

// Pre-tax deductions equal to the wages leave annual wages of 0, and Arizona
// still withholds its default 10% of the federal tax: 50 x 12 x 10% / 12.
TEST(Arizona, ZeroAnnualWagesStillWithholdOnFederalTax) {
    const StateCase cases[] = {
        {"federal tax on no annual wages", "03/15/2008", "S", 100.0L, 12, 0, 5.0L, 50.0L, 100.0L},
        {"no federal tax, nothing to take a percentage of", "03/15/2008", "S", 100.0L, 12, 0, 0.0L, 0.0L, 100.0L},
    };
    ExpectWithheld("AZ", cases);
}

}  // namespace
}  // namespace levycalc
