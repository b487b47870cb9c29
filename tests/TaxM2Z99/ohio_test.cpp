#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Ohio's amount is the period's share with every digit of its Real6, neither
// rounded to cents nor divided again. The expected amounts are the block's
// stores written out: the bracket tax BaseTax + Rate x (A - Threshold) from
// the row's Real6 cells, stored; that tax divided by the pay periods, stored;
// the share times the period's factor, stored. A - Threshold is a whole
// number in every case here, exact in extended.
Extended OhioStores(Extended baseTax, Extended rate, Extended aboveThreshold, std::int32_t periods, Extended factor) {
    const Extended tax = AsReal6(AsReal6(baseTax) + AsReal6(rate) * aboveThreshold);
    const Extended share = AsReal6(tax / periods);
    return AsReal6(share * factor);
}

// Weekly 1,000.00, one exemption: A = 52,000 - 650 = 51,350, row 5 of each
// table (40,000 to 80,000).
TEST(Ohio, EachPeriodTakesItsTableAndFactor) {
    // 1,209.35 + 0.04703 x 11,350 = 1,743.1405; / 52 = 33.5219326923...
    const Extended table2008 = OhioStores(1209.35L, 0.04703L, 11350.0L, 52, 1.0L);
    // 1,392.55 + 0.05416 x 11,350 = 2,007.266; / 52 = 38.6012692307...
    const Extended table2006 = OhioStores(1392.55L, 0.05416L, 11350.0L, 52, 1.0L);
    // 900 + 0.035 x 11,350 = 1,297.25; / 52 x 1.615 = 40.2895913461...
    const Extended older = OhioStores(900.0L, 0.035L, 11350.0L, 52, 1.615L);
    const StateCase cases[] = {
        {"2008 table", "03/15/2008", "S", 1000.0L, 52, 1, table2008},
        {"2008 table from its first day", "01/01/2008", "S", 1000.0L, 52, 1, table2008},
        {"2006 table, last day", "12/31/2007", "S", 1000.0L, 52, 1, table2006},
        {"2006 table from its first day", "01/01/2006", "S", 1000.0L, 52, 1, table2006},
        {"older table and factor, last day", "12/31/2005", "S", 1000.0L, 52, 1, older},
        {"blank date: older table and factor", "", "S", 1000.0L, 52, 1, older},
        // One table for every status.
        {"married", "03/15/2008", "M", 1000.0L, 52, 1, table2008},
        {"head of household", "03/15/2008", "H", 1000.0L, 52, 1, table2008},
        {"any other status", "03/15/2008", "X", 1000.0L, 52, 1, table2008},
    };
    ExpectWithheld("OH", cases);
}

// Amounts where a store left out would move the result's last bits: the
// bracket tax is stored before it is divided, the period's share before the
// factor multiplies it.
TEST(Ohio, EachStoreIsKept) {
    const StateCase cases[] = {
        // A = 52,052 - 650 = 51,402: 1,209.35 + 0.04703 x 11,402 = 1,745.58606; / 52
        {"bracket tax stored", "03/15/2008", "S", 1001.0L, 52, 1, OhioStores(1209.35L, 0.04703L, 11402.0L, 52, 1.0L)},
        // A = 52,026 - 650 = 51,376: 900 + 0.035 x 11,376 = 1,298.16; / 52 x 1.615
        {"share stored before the factor", "12/31/2005", "S", 1000.5L, 52, 1,
         OhioStores(900.0L, 0.035L, 11376.0L, 52, 1.615L)},
    };
    ExpectWithheld("OH", cases);
}

TEST(Ohio, SmallAndLargeAmountsKeepTheirDigits) {
    const StateCase cases[] = {
        // A = 651 - 650 = 1, not below 1: 0.00672 x 1, far below a cent.
        {"A of exactly 1 is taxed", "03/15/2008", "S", 651.0L, 1, 1, OhioStores(0.0L, 0.00672L, 1.0L, 1, 1.0L)},
        // A = 0.99 is below 1.
        {"A below 1 owes nothing", "03/15/2008", "S", 650.99L, 1, 1, 0.0L},
        {"wages within the exemptions", "03/15/2008", "S", 600.0L, 1, 1, 0.0L},
        // A = 200,000, top row: 4,165.55 + 0.06718 x 100,000 = 10,883.55.
        {"top row", "03/15/2008", "S", 200650.0L, 1, 1, OhioStores(4165.55L, 0.06718L, 100000.0L, 1, 1.0L)},
    };
    ExpectWithheld("OH", cases);
}

// Without pay periods there is no period to divide into. Pre-tax deductions
// above the wages and a negative exemption count make A positive at zero
// periods (W = 0, A = 1,300) and at -12 (W = 12,000): nothing is withheld.
TEST(Ohio, NoPayPeriodsOwesNothing) {
    const StateCase cases[] = {
        {"no pay periods", "03/15/2008", "S", 1000.0L, 0, -2, 0.0L, 0.0L, 2000.0L},
        {"negative pay periods: annual wages of 12,000", "03/15/2008", "S", 1000.0L, -12, -2, 0.0L, 0.0L, 2000.0L},
    };
    ExpectWithheld("OH", cases);
}

}  // namespace
}  // namespace levycalc
