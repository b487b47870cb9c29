#include <gtest/gtest.h>

#include <cstdint>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

// Monthly pay with 100.00 of federal tax a month: F = 1,200 a year, so every
// percentage point of it is 1.00 a month.
struct ArizonaCase {
    const char* why;
    const char* date;
    std::int32_t percent;  // the election, carried as the exemption count
    Extended monthlyWages;
    Extended expected;
};

TEST(Arizona, PercentageOfTheFederalTax) {
    const ArizonaCase cases[] = {
        // No election: 10% up to 15,000 of annual wages (1,250 x 12), 18% above.
        {"default, at 15,000", "03/15/2008", 0, 1250.0L, 10.0L},
        {"default, above 15,000", "03/15/2008", 0, 1250.01L, 18.0L},
        {"negative count is no election", "03/15/2008", -3, 1000.0L, 10.0L},
        {"17 is below the lowest election", "03/15/2008", 17, 2000.0L, 18.0L},
        // An election counts whatever the wages.
        {"18 elected, low wages", "03/15/2008", 18, 500.0L, 18.0L},
        {"25 elected", "03/15/2008", 25, 500.0L, 25.0L},
        {"98 elected", "03/15/2008", 98, 2000.0L, 98.0L},
        {"100 is no valid election", "03/15/2008", 100, 2000.0L, 0.0L},
        {"huge count", "03/15/2008", INT32_MAX, 2000.0L, 0.0L},
        // Before 2002 the elections start at 17 and the default above 15,000 is 20%.
        {"2001: 17 elected", "12/31/2001", 17, 2000.0L, 17.0L},
        {"2002: 17 is no election", "01/01/2002", 17, 2000.0L, 18.0L},
        {"2001: default above 15,000", "12/31/2001", 10, 2000.0L, 20.0L},
        {"2001: default up to 15,000", "12/31/2001", 10, 1000.0L, 10.0L},
        {"2001: 16 is no election", "12/31/2001", 16, 1000.0L, 10.0L},
    };
    for (const auto& c : cases) {
        AllTaxRecord r = StateRecord(c.date, "AZ", "S", c.monthlyWages, 12, c.percent);
        r.FedTax = 100.0L;
        EngineState engine{};
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.why;
    }
}

// Pre-tax deductions equal to the wages leave annual wages of 0, and Arizona
// still withholds its default 10% of the federal tax: 50 x 12 x 10% / 12.
TEST(Arizona, ZeroAnnualWagesStillWithholdOnFederalTax) {
    AllTaxRecord r = StateRecord("03/15/2008", "AZ", "S", 100.0L, 12, 0);
    r.PretaxDeductions = 100.0L;
    r.FedTax = 50.0L;
    EngineState engine{};
    EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(5.0L));

    r.FedTax = 0.0L;  // no federal tax, nothing to take a percentage of
    EXPECT_EQ(CalculateStateTax(engine, r), 0.0L);
}

}  // namespace
}  // namespace levycalc
