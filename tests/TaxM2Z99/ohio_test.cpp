#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <span>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateCase;
using testing::StateRecord;

// Ohio's amount is the period's share with every digit of its Real6, neither
// rounded to cents nor divided again. The expected amounts are the exact
// decimal quotients; the Real6 cells of the table and the stores on the way
// keep the result within a billionth of them (a Real6 holds about twelve
// significant digits), far closer than any rounding to cents, or any factor,
// would leave it.
void ExpectPeriodAmounts(std::span<const StateCase> cases) {
    for (const StateCase& c : cases) {
        EngineState engine{};
        AllTaxRecord r = StateRecord(c.date, "OH", c.status, c.gross, c.periods, c.exemptions);
        const Extended got = CalculateStateTax(engine, r);
        EXPECT_NEAR(DoubleOf(got), DoubleOf(c.expected),
                    DoubleOf(Abs(c.expected) * 1e-9L))
            << c.date << " " << c.status << ": " << c.why;
    }
}

// Weekly 1,000.00, one exemption: A = 52,000 - 650 = 51,350, row 5 of each
// table (40,000 to 80,000).
TEST(Ohio, EachPeriodTakesItsTableAndFactor) {
    const StateCase cases[] = {
        // 1,209.35 + 0.04703 x 11,350 = 1,743.1405; / 52 = 33.5219326923...
        {"2008 table", "03/15/2008", "S", 1000.0L, 52, 1, 1743.1405L / 52},
        {"2008 table from its first day", "01/01/2008", "S", 1000.0L, 52, 1, 1743.1405L / 52},
        // 1,392.55 + 0.05416 x 11,350 = 2,007.266; / 52 = 38.6012692307...
        {"2006 table, last day", "12/31/2007", "S", 1000.0L, 52, 1, 2007.266L / 52},
        {"2006 table from its first day", "01/01/2006", "S", 1000.0L, 52, 1, 2007.266L / 52},
        // 900 + 0.035 x 11,350 = 1,297.25; / 52 x 1.615 = 40.2895913461...
        {"older table and factor, last day", "12/31/2005", "S", 1000.0L, 52, 1, 1297.25L / 52 * 1.615L},
        {"blank date: older table and factor", "", "S", 1000.0L, 52, 1, 1297.25L / 52 * 1.615L},
        // One table for every status.
        {"married", "03/15/2008", "M", 1000.0L, 52, 1, 1743.1405L / 52},
        {"head of household", "03/15/2008", "H", 1000.0L, 52, 1, 1743.1405L / 52},
        {"any other status", "03/15/2008", "X", 1000.0L, 52, 1, 1743.1405L / 52},
    };
    ExpectPeriodAmounts(cases);
}

TEST(Ohio, SmallAndLargeAmountsKeepTheirDigits) {
    const StateCase cases[] = {
        // A = 651 - 650 = 1, not below 1: 0.00672 x 1, far below a cent.
        {"A of exactly 1 is taxed", "03/15/2008", "S", 651.0L, 1, 1, 0.00672L},
        // A = 0.99 is below 1.
        {"A below 1 owes nothing", "03/15/2008", "S", 650.99L, 1, 1, 0.0L},
        {"wages within the exemptions", "03/15/2008", "S", 600.0L, 1, 1, 0.0L},
        // A = 200,000, top row: 4,165.55 + 0.06718 x 100,000 = 10,883.55.
        {"top row", "03/15/2008", "S", 200650.0L, 1, 1, 10883.55L},
    };
    ExpectPeriodAmounts(cases);
}

// Without pay periods there is no period to divide into. Pre-tax deductions
// above the wages and a negative exemption count make A positive at zero
// periods (W = 0, A = 1,300) and at -12 (W = 12,000): nothing is withheld.
TEST(Ohio, NoPayPeriodsOwesNothing) {
    for (std::int32_t periods : {0, -12}) {
        EngineState engine{};
        AllTaxRecord r = StateRecord("03/15/2008", "OH", "S", 1000.0L, periods, -2);
        r.PretaxDeductions = 2000.0L;  // with periods -12 the annual wages are 12,000
        EXPECT_EQ(CalculateStateTax(engine, r), 0.0L) << periods;
    }
}

}  // namespace
}  // namespace levycalc
