#include <gtest/gtest.h>

#include "TaxM2Z99/frame.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;
using testing::StateRecord;

// Single, one exemption, 40,000 a year: row 2 of every table from 2002, each
// with its own allowance. Before 2002 the state takes 14 percent of the
// federal tax of the period instead.
TEST(NorthDakota, EachPeriodHasItsAllowanceAndTable) {
    const StateCase cases[] = {
        // 40,000 - 3,500 = 36,500: 648.90 + 0.0392 x 1,900
        {"2008", "01/01/2008", "S", 40000.0L, 1, 1, 723.38L},
        // 40,000 - 3,400 = 36,600: 634.20 + 0.0392 x 2,800
        {"2007, last day", "12/31/2007", "S", 40000.0L, 1, 1, 743.96L},
        {"2007, first day", "01/01/2007", "S", 40000.0L, 1, 1, 743.96L},
        // the federal allowance of 2006, 3,300: 36,700: 609 + 0.0392 x 4,200
        {"2006, last day", "12/31/2006", "S", 40000.0L, 1, 1, 773.64L},
        {"2006, first day", "01/01/2006", "S", 40000.0L, 1, 1, 773.64L},
        // 40,000 - 3,200 = 36,800: 590.10 + 0.0392 x 5,300
        {"2005, last day", "12/31/2005", "S", 40000.0L, 1, 1, 797.86L},
        {"2005, first day", "01/01/2005", "S", 40000.0L, 1, 1, 797.86L},
        // 40,000 - 3,100 = 36,900: 577.50 + 0.0392 x 6,100
        {"2004, last day", "12/31/2004", "S", 40000.0L, 1, 1, 816.62L},
        {"2004, first day", "01/01/2004", "S", 40000.0L, 1, 1, 816.62L},
        // 40,000 - 3,050 = 36,950: 564.90 + 0.0392 x 6,850
        {"2003, last day", "12/31/2003", "S", 40000.0L, 1, 1, 833.42L},
        {"2003, first day", "01/01/2003", "S", 40000.0L, 1, 1, 833.42L},
        // 40,000 - 3,000 = 37,000: 555.45 + 0.0392 x 7,350
        {"2002, last day", "12/31/2002", "S", 40000.0L, 1, 1, 843.57L},
        {"2002, first day", "01/01/2002", "S", 40000.0L, 1, 1, 843.57L},
        // 0.14 x 123.45
        {"before 2002: share of the federal tax", "12/31/2001", "S", 40000.0L, 1, 1, 17.283L, 123.45L},
        {"head of household uses the single table", "03/15/2008", "H", 40000.0L, 1, 1, 723.38L},
    };
    ExpectWithheld("ND", cases);
}

TEST(NorthDakota, MarriedTablesAndTopRow) {
    const StateCase cases[] = {
        // 100,000 - 2 x 3,500 = 93,000: 1,104.60 + 0.0392 x 31,400
        {"married 2008", "03/15/2008", "M", 100000.0L, 1, 2, 2335.48L},
        // 100,000 - 2 x 3,300 = 93,400: 1,037.40 + 0.0392 x 35,500
        {"married 2006", "03/15/2006", "M", 100000.0L, 1, 2, 2429.00L},
        // 100,000 - 2 x 3,000 = 94,000: 917.70 + 0.0392 x 42,450
        {"married 2002", "03/15/2002", "M", 100000.0L, 1, 2, 2581.74L},
        // 15,926.40 + 0.0554 x 40,800
        {"single top row 2008", "03/15/2008", "S", 400000.0L, 1, 0, 18186.72L},
        // 4,000 - 3,500 = 500 is untaxed (without the exemption: 0.021 x 300 = 6.30)
        {"one exemption leaves the untaxed row", "03/15/2008", "S", 4000.0L, 1, 1, 0.0L},
    };
    ExpectWithheld("ND", cases);
}

// Before 2002 the result is 14 percent of the period's federal tax, kept to
// every digit: not divided by the pay periods and not rounded to cents.
TEST(NorthDakota, Before2002ShareOfFederalTaxIsKeptAsIs) {
    const StateCase cases[] = {
        {"biweekly: not divided", "06/15/2001", "S", 2000.0L, 26, 1, 17.283L, 123.45L},
        // 0.14 x 123.25 = 17.255, which cents would make 17.26
        {"not rounded to cents", "06/15/2001", "M", 2000.0L, 26, 1, 17.255L, 123.25L},
        {"blank date", "", "S", 2000.0L, 26, 1, 17.283L, 123.45L},
        {"no pay periods: nothing to divide", "06/15/2001", "S", 2000.0L, 0, 0, 17.283L, 123.45L},
        {"no federal tax", "06/15/2001", "S", 2000.0L, 26, 1, 0.0L, 0.0L},
        {"negative federal tax", "06/15/2001", "S", 2000.0L, 26, 1, 0.0L, -5.0L},
        {"no pay periods from 2002: no annual wages", "03/15/2008", "S", 2000.0L, 0, 0, 0.0L, 123.45L},
    };
    ExpectWithheld("ND", cases);

    // Wages all taken before tax leave no annual wages; the share of the
    // federal tax is owed all the same.
    AllTaxRecord r = StateRecord("06/15/2001", "ND", "S", 2000.0L, 26, 1);
    r.PretaxDeductions = 2000.0L;
    r.FedTax = 123.45L;
    EngineState engine{};
    EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(17.283L));
}

// In 2006 the allowance is the federal allowance amount in force, whatever it
// is; in the other years it is the state's own. The federal amount is set by
// hand here to show which one is read.
TEST(NorthDakota, Only2006FollowsTheFederalAllowance) {
    struct {
        const char* date;
        Extended expected;
        const char* why;
    } const cases[] = {
        // 40,000 - 5,000 = 35,000: 609 + 0.0392 x 2,500
        {"06/15/2006", 707.00L, "federal 5,000"},
        // the state's 3,200: 590.10 + 0.0392 x 5,300
        {"06/15/2005", 797.86L, "the state's own 3,200"},
        // the state's 3,400: 634.20 + 0.0392 x 2,800
        {"06/15/2007", 743.96L, "the state's own 3,400"},
    };
    for (const auto& c : cases) {
        EngineState engine = testing::StateOn(c.date);
        engine.AllowanceAmount = 5000.0L;
        AllTaxRecord r = StateRecord(c.date, "ND", "S", 40000.0L, 1, 1);
        CalculateStateM2Z(engine, r);
        EXPECT_EQ(static_cast<Extended>(r.StateTax), AsReal6(c.expected)) << c.date << ": " << c.why;
    }
}

}  // namespace
}  // namespace levycalc
