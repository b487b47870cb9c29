#include <gtest/gtest.h>

#include <climits>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

// 1,040 per exemption, then the table of the period and status. Single with
// one exemption on 30,000 leaves 28,960; married with two on 60,000 leaves
// 57,920. Before 2002 the tables end at row 5, so both amounts stay there.
TEST(Hawaii, EachPeriodHasItsTables) {
    struct Case {
        const char* date;
        const char* status;
        std::int32_t exemptions;
        Extended annual;  // one annual pay period
        Extended expected;
        const char* why;
    } const cases[] = {
        {"01/01/2008", "S", 1, 30000.0L, 1730.96L, "1,354 + .076 x 4,960"},
        {"01/01/2007", "M", 2, 60000.0L, 3460.92L, "2,707 + .076 x 9,920"},
        {"01/01/2007", "H", 1, 30000.0L, 1730.96L, "head of household uses the single table"},
        {"12/31/2006", "S", 1, 30000.0L, 1808.96L, "1,128 + .076 x 8,960"},
        {"01/01/2002", "M", 2, 60000.0L, 3617.92L, "2,256 + .076 x 17,920"},
        {"12/31/2001", "S", 1, 30000.0L, 1912.96L, "928 + .076 x 12,960 (row 5)"},
        {"01/01/2001", "M", 2, 60000.0L, 3825.92L, "1,856 + .076 x 25,920 (row 5)"},
        {"12/31/2000", "S", 1, 30000.0L, 1980.88L, "970 + .078 x 12,960"},
        {"12/31/2000", "M", 2, 60000.0L, 3961.76L, "1,940 + .078 x 25,920"},
        {"01/01/2008", "S", 0, 1000.0L, 14.00L, "row 0: .014 x 1,000"},
        {"01/01/2008", "S", 1, 1040.99L, 0.0L, "less than 1 left"},
        {"01/01/2008", "M", INT32_MAX, 60000.0L, 0.0L, "damaged count: the exemptions have no 32-bit wrap"},
    };
    for (const auto& c : cases) {
        EngineState engine{};
        AllTaxRecord r = StateRecord(c.date, "HI", c.status, c.annual, 1, c.exemptions);
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.date << " " << c.status << ": " << c.why;
    }
}

}  // namespace
}  // namespace levycalc
