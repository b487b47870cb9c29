#include <gtest/gtest.h>

#include <climits>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;
using testing::StateRecord;

// The table applies to the annual wages; 22 per exemption comes off the tax.
TEST(Wisconsin, TableThenCreditPerExemption) {
    const StateCase cases[] = {
        // 1,153.85 x 26 = 30,000.10, single row 4: 836 + 0.0728 x 11,371.10
        // = 1,663.81608 - 22 = 1,641.81608; / 26 = 63.1468
        {"biweekly, one exemption", "03/15/2008", "S", 1153.85L, 26, 1, 63.15L},
        // married row 4: 836 + 0.078 x 9,933 = 1,610.774
        {"married", "03/15/2008", "M", 30000.0L, 1, 0, 1610.77L},
        // 382 as printed: 382 + 0.0615 x 283 = 399.4045 (row 1 alone reaches 377.98)
        {"married row 2 from its printed base", "03/15/2008", "M", 14000.0L, 1, 0, 399.40L},
        // single row 1: 0.046 x 1,000
        {"head of household takes the single set", "03/15/2008", "H", 5000.0L, 1, 0, 46.00L},
        {"lowercase m takes the single set", "03/15/2008", "m", 5000.0L, 1, 0, 46.00L},
        // 200,400, row 6: 7,307 + 0.0675 x 85,260 = 13,062.05 - 66 = 12,996.05;
        // / 12 = 1,083.004
        {"top row, three exemptions", "03/15/2008", "M", 16700.0L, 12, 3, 1083.00L},
        // Exactly on a threshold the row below applies: 0.046 x 6,620 in row 1,
        // where row 2 would start at its printed 305.
        {"on the 10,620 threshold", "03/15/2008", "S", 10620.0L, 1, 0, 304.52L},
        {"one above it: 305 + 0.05154", "03/15/2008", "S", 10621.0L, 1, 0, 305.05L},
        // 1,663.8088 less E x 22 in full; a 32-bit product would wrap to -22
        {"largest exemption count: no 32-bit wrap", "03/15/2008", "S", 30000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("WI", cases);
}

// Up to 3,900 (5,100 for "M") the wages are taxed at 2.55 percent without
// exemptions and not at all with them; above the limit the table starts with an
// untaxed row (to 4,000 single and 5,500 married from 07/01/2000).
TEST(Wisconsin, LowWages) {
    const StateCase cases[] = {
        {"single at the limit: 0.0255 x 3,900", "03/15/2008", "S", 3900.0L, 1, 0, 99.45L},
        {"single above the limit, untaxed row", "03/15/2008", "S", 3950.0L, 1, 0, 0.0L},
        {"married at the limit: 0.0255 x 5,100", "03/15/2008", "M", 5100.0L, 1, 0, 130.05L},
        {"married above the limit, untaxed row", "03/15/2008", "M", 5200.0L, 1, 0, 0.0L},
        {"head of household has the single limit", "03/15/2008", "H", 5000.0L, 1, 0, 46.00L},
        {"married with an exemption: 0 - 22", "03/15/2008", "M", 5000.0L, 1, 1, 0.0L},
        {"single with two exemptions: 0 - 44", "03/15/2008", "S", 3000.0L, 1, 2, 0.0L},
        {"wages below 1 owe nothing", "03/15/2008", "S", 0.99L, 1, 0, 0.0L},
        {"wages of 1: 0.0255", "03/15/2008", "S", 1.0L, 1, 0, 0.03L},
    };
    ExpectWithheld("WI", cases);
}

// The tables change on 07/01/2000. Before it the single set starts at 3,900 and
// the married set at 5,100, with the standard deduction's phase-out folded in.
TEST(Wisconsin, TablesBeforeJuly2000) {
    const StateCase cases[] = {
        // 836 + 0.0728 x 1,371 = 935.8088
        {"single, first day of the 07/2000 tables", "07/01/2000", "S", 20000.0L, 1, 0, 935.81L},
        // 858.75 + 0.077616 x 2,321.43 = 1,038.93011
        {"single, the day before", "06/30/2000", "S", 20000.0L, 1, 0, 1038.93L},
        // 836 + 0.078 x 9,933 = 1,610.774
        {"married, first day", "07/01/2000", "M", 30000.0L, 1, 0, 1610.77L},
        // 858.75 + 0.08316 x 11,583.33 = 1,822.01972
        {"married, the day before", "06/30/2000", "M", 30000.0L, 1, 0, 1822.02L},
        // 0.049 x 50: taxed from 3,900 before, untaxed to 4,000 after
        {"single just above the limit", "06/30/2000", "S", 3950.0L, 1, 0, 2.45L},
        // 0.049 x 100
        {"married just above the limit", "", "M", 5200.0L, 1, 0, 4.90L},
    };
    ExpectWithheld("WI", cases);
}

// A status whose length byte is 0 but whose stored letter is M is not "M" as a
// whole text, so the single limit of 3,900 applies; the table follows the
// letter, and 5,000 lies in the untaxed row 0 of the married set. As "M" it
// would be 0.0255 x 5,000 = 127.50, as single 0.046 x 1,000 = 46.00.
TEST(Wisconsin, LimitFollowsTheWholeStatusAndTheTableItsLetter) {
    AllTaxRecord r = StateRecord("03/15/2008", "WI", "M", 5000.0L, 1, 0);
    r.StateStatus.Length = 0;
    EngineState engine{};
    EXPECT_EQ(CalculateStateTax(engine, r), 0.0L);

    AllTaxRecord whole = StateRecord("03/15/2008", "WI", "M", 5000.0L, 1, 0);
    EXPECT_EQ(CalculateStateTax(engine, whole), AsReal6(127.50L));
}

}  // namespace
}  // namespace levycalc
