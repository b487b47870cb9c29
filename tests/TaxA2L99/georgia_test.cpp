#include <gtest/gtest.h>

#include <climits>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

TEST(Georgia, AllowancesByStatusThenTable) {
    struct Case {
        const char* date;
        const char* status;
        std::int32_t exemptions;
        Extended annual;  // one annual pay period
        Extended expected;
        const char* why;
    } const cases[] = {
        {"01/01/2008", "S", 1, 20000.0L, 734.00L, "less 2,300 + 2,300: 15,400: 230 + .06 x 8,400"},
        {"01/01/2008", "H", 1, 20000.0L, 622.00L, "less 3,000 + 2,300: 14,700: 340 + .06 x 4,700"},
        {"01/01/2008", "M", 1, 20000.0L, 580.00L, "less 3,000 + 3,000: 14,000: 340 + .06 x 4,000"},
        {"01/01/2008", "M", 0, 20000.0L, 760.00L, "less 3,000: 17,000: 340 + .06 x 7,000"},
        {"01/01/2008", "X", 1, 20000.0L, 1010.00L, "unknown status: no allowance, single table: 230 + .06 x 13,000"},
        {"01/01/2008", "m", 1, 20000.0L, 1010.00L, "lowercase m is an unknown status"},
        {"01/01/2008", "S", 0, 3000.0L, 7.00L, "700 in row 0: .01 x 700"},
        {"01/01/2008", "S", 0, 2300.5L, 0.0L, "less than 1 left"},
        {"01/01/2001", "S", 1, 20000.0L, 734.00L, "no date cutover"},
        {"", "S", 1, 20000.0L, 734.00L, "no date cutover (blank date)"},
        {"01/01/2008", "M", INT32_MAX, 20000.0L, 0.0L, "damaged count: the allowances have no 32-bit wrap"},
    };
    for (const auto& c : cases) {
        EngineState engine{};
        AllTaxRecord r = StateRecord(c.date, "GA", c.status, c.annual, 1, c.exemptions);
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.status << ": " << c.why;
    }
}

// The allowances follow the whole status text, the table its letter: no text
// with a stale "M" behind the length byte takes no allowance but the married
// table: 20,000: 340 + .06 x 10,000.
TEST(Georgia, TableFollowsTheStatusLetter) {
    EngineState engine{};
    AllTaxRecord r = StateRecord("01/01/2008", "GA", "", 20000.0L, 1, 1);
    r.StateStatus.Chars[0] = 'M';
    EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(940.00L));
}

}  // namespace
}  // namespace levycalc
