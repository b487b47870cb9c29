#include <gtest/gtest.h>

#include <cstdint>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

// Monthly 3,000.00 with 200.00 federal tax: 36,000 a year less 2,400 federal
// tax, then the standard deduction, the table and the credit of the period.
TEST(Iowa, DeductionTableAndCreditOfEachPeriod) {
    struct Case {
        const char* why;
        const char* date;
        std::int32_t exemptions;
        Extended expected;
    } const cases[] = {
        // 33,600 - 1,650 = 31,950: 1,268.28 + 0.068 x 5,950 = 1,672.88, less 40
        // = 1,632.88; / 12 = 136.073
        {"from 04/2006, one exemption", "04/01/2006", 1, 136.07L},
        // 33,600 - 4,060 = 29,540: 1,268.28 + 0.068 x 3,540 = 1,509.00, less 80
        // = 1,429; / 12 = 119.083
        {"from 04/2006, two exemptions", "03/15/2008", 2, 119.08L},
        // 1,509.00 less 120 = 1,389; / 12 = 115.75
        {"from 04/2006, three exemptions", "03/15/2008", 3, 115.75L},
        // 33,600 - 1,500 = 32,100: 1,154.44 + 0.0752 x 10,100 = 1,913.96, less 20
        // = 1,893.96; / 12 = 157.83
        {"before 04/2006, one exemption", "03/31/2006", 1, 157.83L},
        // 1,913.96 without a credit; / 12 = 159.4967
        {"before 04/2006, no exemption", "03/31/2006", 0, 159.50L},
        // 33,600 - 3,600 = 30,000: 1,154.44 + 0.0752 x 8,000 = 1,756.04, less 40
        // = 1,716.04; / 12 = 143.003
        {"before 04/2006, two exemptions: credit 40", "03/31/2006", 2, 143.00L},
        // 1,756.04 less 40 + 40 = 1,676.04; / 12 = 139.67
        {"before 04/2006, three exemptions: credit 80", "03/31/2006", 3, 139.67L},
        {"blank date: the older rules", "", 3, 139.67L},
    };
    for (const auto& c : cases) {
        AllTaxRecord r = StateRecord(c.date, "IA", "S", 3000.0L, 12, c.exemptions);
        r.FedTax = 200.0L;
        EngineState engine{};
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.why;
    }
}

TEST(Iowa, OneTableForEveryStatus) {
    for (const char* status : {"S", "M", "H", "x"}) {
        AllTaxRecord r = StateRecord("03/15/2008", "IA", status, 3000.0L, 12, 2);
        r.FedTax = 200.0L;
        EngineState engine{};
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(119.08L)) << status;
    }
}

TEST(Iowa, SmallAndDamagedAmounts) {
    struct Case {
        const char* why;
        const char* date;
        Extended gross, fedTax;
        std::int32_t exemptions;
        Extended expected;
    } const cases[] = {
        // 1,650 + 1,000 off 3,000 leaves 350: 0.0036 x 350 = 1.26
        {"lowest bracket", "03/15/2008", 3000.0L, 1000.0L, 0, 1.26L},
        {"federal tax and deduction take everything", "03/15/2008", 3000.0L, 1350.0L, 0, 0.0L},
        {"0.50 left", "03/15/2008", 1650.5L, 0.0L, 0, 0.0L},
        // A credit above the tax owes nothing: 1.26 - 40 < 0.
        {"credit above the tax", "03/15/2008", 3000.0L, 1000.0L, 1, 0.0L},
        // E x 40 (or x 20) in 32 bits would wrap; in full it exceeds any tax.
        {"largest exemption count", "03/15/2008", 100000.0L, 0.0L, INT32_MAX, 0.0L},
        {"largest exemption count, older credit", "03/31/2006", 100000.0L, 0.0L, INT32_MAX, 0.0L},
    };
    for (const auto& c : cases) {
        AllTaxRecord r = StateRecord(c.date, "IA", "S", c.gross, 1, c.exemptions);
        r.FedTax = c.fedTax;
        EngineState engine{};
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.why;
    }
}

}  // namespace
}  // namespace levycalc
