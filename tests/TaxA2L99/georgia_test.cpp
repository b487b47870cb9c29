#include <gtest/gtest.h>

#include <climits>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;
using testing::StateRecord;

TEST(Georgia, AllowancesByStatusThenTable) {
    const StateCase cases[] = {
        {"less 2,300 + 2,300: 15,400: 230 + .06 x 8,400", "01/01/2008", "S", 20000.0L, 1, 1, 734.00L},
        {"less 3,000 + 2,300: 14,700: 340 + .06 x 4,700", "01/01/2008", "H", 20000.0L, 1, 1, 622.00L},
        {"less 3,000 + 3,000: 14,000: 340 + .06 x 4,000", "01/01/2008", "M", 20000.0L, 1, 1, 580.00L},
        {"less 3,000: 17,000: 340 + .06 x 7,000", "01/01/2008", "M", 20000.0L, 1, 0, 760.00L},
        {"unknown status: no allowance, single table: 230 + .06 x 13,000", "01/01/2008", "X", 20000.0L, 1, 1, 1010.00L},
        {"lowercase m is an unknown status", "01/01/2008", "m", 20000.0L, 1, 1, 1010.00L},
        {"700 in row 0: .01 x 700", "01/01/2008", "S", 3000.0L, 1, 0, 7.00L},
        {"less than 1 left", "01/01/2008", "S", 2300.5L, 1, 0, 0.0L},
        {"no date cutover", "01/01/2001", "S", 20000.0L, 1, 1, 734.00L},
        {"no date cutover (blank date)", "", "S", 20000.0L, 1, 1, 734.00L},
        {"damaged count: the allowances have no 32-bit wrap", "01/01/2008", "M", 20000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("GA", cases);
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
