#include <gtest/gtest.h>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;
using testing::StateRecord;

// 175,000 a year after the deduction (181,975 single, 182,475 married, no
// exemptions) falls in row 7 of every table. From 07/01/2003 to 12/31/2005 the
// tables differ by status above 100,000; before and after, one table serves.
TEST(NewYork, EachPeriodHasItsTables) {
    const StateCase cases[] = {
        // 10,604 + 0.0735 x 25,000
        {"2006 table", "01/01/2006", "S", 181975.0L, 1, 0, 12441.50L},
        {"2006 table, married", "01/01/2006", "M", 182475.0L, 1, 0, 12441.50L},
        // single: 10,802 + 0.0855 x 25,000; married: 10,604 + 0.0895 x 25,000
        {"2005, last day", "12/31/2005", "S", 181975.0L, 1, 0, 12939.50L},
        {"2005, married", "12/31/2005", "M", 182475.0L, 1, 0, 12841.50L},
        {"2005, first day", "01/01/2005", "S", 181975.0L, 1, 0, 12939.50L},
        // single: 10,867 + 0.0893 x 25,000; married: 10,604 + 0.0945 x 25,000
        {"2004, last day", "12/31/2004", "S", 181975.0L, 1, 0, 13099.50L},
        {"2004, married", "01/01/2004", "M", 182475.0L, 1, 0, 12966.50L},
        // single: 11,252 + 0.1125 x 25,000; married: 10,604 + 0.1255 x 25,000
        {"mid-2003, last day", "12/31/2003", "S", 181975.0L, 1, 0, 14064.50L},
        {"mid-2003, first day", "07/01/2003", "M", 182475.0L, 1, 0, 13741.50L},
        // before 07/01/2003 the 2006 rows
        {"before mid-2003", "06/30/2003", "S", 181975.0L, 1, 0, 12441.50L},
        {"before mid-2003, married", "06/30/2003", "M", 182475.0L, 1, 0, 12441.50L},
        {"blank date", "", "M", 182475.0L, 1, 0, 12441.50L},
        // other deduction and single table: as the 2005 single case
        {"head of household is not married", "01/01/2005", "H", 181975.0L, 1, 0, 12939.50L},
        // married row 9 of 2005: 38,327 + 0.082 x 100,000
        {"top row, 2005", "06/15/2005", "M", 607475.0L, 1, 0, 46527.00L},
    };
    ExpectWithheld("NY", cases);
}

// Row 7 of the 2006 table starts from 10,604, not the 10,602 that row 6
// reaches at 150,000: an amount exactly on the threshold stays in row 6.
TEST(NewYork, ThresholdBelongsToTheRowBelow) {
    const StateCase cases[] = {
        // 206,975 - 6,975 = 200,000: 10,604 + 0.0735 x 50,000
        {"200,000 in row 7", "03/15/2008", "S", 206975.0L, 1, 0, 14279.00L},
        // 6,532 + 0.0814 x 50,000
        {"exactly 150,000: row 6", "03/15/2008", "S", 156975.0L, 1, 0, 10602.00L},
        // 10,604 + 0.0735 x 0.01 = 10,604.000735
        {"150,000.01: row 7", "03/15/2008", "S", 156975.01L, 1, 0, 10604.00L},
    };
    ExpectWithheld("NY", cases);
}

TEST(NewYork, DeductionsAndCutoff) {
    const StateCase cases[] = {
        {"married: 7,475.99 leaves 0.99", "03/15/2008", "M", 7475.99L, 1, 0, 0.0L},
        // 0.04 x 1
        {"married: 7,476 leaves 1", "03/15/2008", "M", 7476.0L, 1, 0, 0.04L},
        {"single: 6,975.99 leaves 0.99", "03/15/2008", "S", 6975.99L, 1, 0, 0.0L},
        // 30,000 - 6,975 - 3,000 = 20,025: 973 + 0.0685 x 25 = 974.7125; / 12 = 81.226
        {"three exemptions, monthly", "03/15/2008", "S", 2500.0L, 12, 3, 81.23L},
        {"no pay periods: no annual wages", "03/15/2008", "S", 5000.0L, 0, 0, 0.0L},
    };
    ExpectWithheld("NY", cases);
}

// The deduction reads the status as a whole text, the table its stored
// letter: a status of length 0 that still holds "M" takes the 6,975 deduction
// and the married table. 181,975 - 6,975 = 175,000 in 2005: 10,604 + 0.0895 x
// 25,000.
TEST(NewYork, DeductionByTextTableByLetter) {
    AllTaxRecord r = StateRecord("06/15/2005", "NY", "M", 181975.0L, 1, 0);
    r.StateStatus.Length = 0;
    EngineState engine{};
    EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(12841.50L));
}

}  // namespace
}  // namespace levycalc
