#include <gtest/gtest.h>

#include <climits>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

TEST(Delaware, DeductionTableAndCredit) {
    struct Case {
        const char* date;
        const char* status;
        std::int32_t exemptions;
        Extended annual;  // one annual pay period
        Extended expected;
        const char* why;
    } const cases[] = {
        {"01/01/2008", "S", 0, 5250.0L, 0.0L, "2,000 left: the untaxed first bracket"},
        {"01/01/2008", "S", 0, 5251.0L, 0.02L, "2,001: .022 x 1"},
        {"01/01/2008", "M", 0, 30250.0L, 936.00L, "married deduction 6,500: 23,750: 741 + .052 x 3,750"},
        {"01/01/2008", "H", 0, 30250.0L, 1112.00L, "head of household takes 3,250: 27,000: 1,001 + .0555 x 2,000"},
        {"01/01/2008", "S", 3, 30250.0L, 782.00L, "1,112 - 3 x 110"},
        {"01/01/2001", "S", 3, 30250.0L, 782.00L, "one table for every date"},
        {"01/01/2008", "S", 1, 99250.0L, 4975.50L, "96,000: 2,943.50 + .0595 x 36,000 - 110"},
        {"01/01/2008", "S", 11, 10000.0L, 0.0L, "credit 1,210 above 66 + .039 x 1,750 = 134.25"},
        {"01/01/2008", "M", 0, 6500.99L, 0.0L, "less than 1 left after the deduction"},
        {"01/01/2008", "S", INT32_MAX, 50001.0L, 0.0L, "damaged count: the credit has no 32-bit wrap"},
        // A damaged negative count adds the credit: 46,751: 1,001 + .0555 x
        // 21,751 = 2,208.1805, plus 20,000,000 x 110 = 2,200,000,000.
        {"01/01/2008", "S", -20000000, 50001.0L, 2200002208.18L, "negative count"},
    };
    for (const auto& c : cases) {
        EngineState engine{};
        AllTaxRecord r = StateRecord(c.date, "DE", c.status, c.annual, 1, c.exemptions);
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.why;
    }
}

}  // namespace
}  // namespace levycalc
