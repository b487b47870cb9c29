#include <gtest/gtest.h>

#include <cstdint>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

TEST(Indiana, FlatRateAfterThousandPerExemption) {
    struct Case {
        const char* why;
        Extended gross;
        std::int32_t periods;
        std::int32_t exemptions;
        Extended expected;
    } const cases[] = {
        {"no exemption: 10,000 x 0.034", 10000.0L, 1, 0, 340.0L},
        {"two: 8,000 x 0.034", 10000.0L, 1, 2, 272.0L},
        // 52,000 - 3,000 = 49,000 x 0.034 = 1,666; / 52 = 32.038
        {"weekly", 1000.0L, 52, 3, 32.04L},
        {"wages equal to the exemptions", 2000.0L, 1, 2, 0.0L},
        {"0.50 left", 2000.5L, 1, 2, 0.0L},
        {"1.00 left: 0.034", 2001.0L, 1, 2, 0.03L},
        // E x 1,000 in 32 bits would wrap to -1,000 and add to the wages.
        {"largest exemption count", 1000.0L, 12, INT32_MAX, 0.0L},
    };
    for (const auto& c : cases) {
        // Indiana has no status rule: the same for every letter.
        for (const char* status : {"S", "M"}) {
            AllTaxRecord r = StateRecord("03/15/2008", "IN", status, c.gross, c.periods, c.exemptions);
            EngineState engine{};
            EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.why << ' ' << status;
        }
    }
}

}  // namespace
}  // namespace levycalc
