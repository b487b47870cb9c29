#include <gtest/gtest.h>

#include <cstdint>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

TEST(Kansas, AllowancesThenMarriedOrSingleTable) {
    struct Case {
        const char* why;
        const char* status;
        Extended gross;
        std::int32_t periods;
        std::int32_t exemptions;
        Extended expected;
    } const cases[] = {
        // 24,000 - 2,250 = 21,750: 525 + 0.0625 x 3,750 = 759.375; / 12 = 63.28125
        {"single", "S", 2000.0L, 12, 1, 63.28L},
        // 48,000 - 4,500 = 43,500, married row 2: 1,050 + 0.0625 x 7,500
        // = 1,518.75; / 12 = 126.5625
        {"married", "M", 4000.0L, 12, 2, 126.56L},
        // single row 3: 1,462.50 + 0.0645 x 10,500 = 2,139.75; / 12 = 178.3125
        {"head of household uses the single table", "H", 4000.0L, 12, 2, 178.31L},
        {"lowercase m is not married", "m", 4000.0L, 12, 2, 178.31L},
        // 2,250 + 3,000: nothing above the untaxed bracket
        {"single, untaxed bracket", "S", 5250.0L, 1, 1, 0.0L},
        {"single, 100 above it: 3.50", "S", 5350.0L, 1, 1, 3.50L},
        {"married, untaxed bracket", "M", 8250.0L, 1, 1, 0.0L},
        // E x 2,250 in 32 bits would wrap; in full it exceeds any wages.
        {"largest exemption count", "S", 2000.0L, 12, INT32_MAX, 0.0L},
    };
    for (const auto& c : cases) {
        AllTaxRecord r = StateRecord("03/15/2008", "KS", c.status, c.gross, c.periods, c.exemptions);
        EngineState engine{};
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.why;
    }
}

}  // namespace
}  // namespace levycalc
