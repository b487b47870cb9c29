#include <gtest/gtest.h>

#include <climits>

#include "TaxA2L99/frame.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;
using testing::StateOn;
using testing::StateRecord;

// The tables pay once a year, so the gross wages are the annual wages; the
// exemption count is the number of allowances.

// Each period's standard deduction, rate table and credit, for single (1
// allowance, 48,001), married (2 allowances, 90,000: the higher amounts) and
// head of household (0 allowances, 60,000: the higher amounts).
TEST(California, EachPeriodHasItsOwnAmountsAndTables) {
    const StateCase cases[] = {
        {"44,485: 1,224.75 + .08 x 9,025 - 94", "01/01/2008", "S", 48001.0L, 1, 1, 1852.75L},
        {"82,968: 2,449.50 + .08 x 12,048 - 188", "01/01/2008", "M", 90000.0L, 1, 2, 3225.34L},
        {"52,968: 1,480 + .08 x 1,325", "01/01/2008", "H", 60000.0L, 1, 0, 1586.00L},
        {"44,591: 1,913.78 + .093 x 1,124 - 91", "12/31/2007", "S", 48001.0L, 1, 1, 1927.31L},
        {"83,180: 2,375.88 + .08 x 14,392 - 182", "01/01/2007", "M", 90000.0L, 1, 2, 3345.24L},
        {"53,180: 1,435.49 + .08 x 3,090", "01/01/2007", "H", 60000.0L, 1, 0, 1682.69L},
        {"44,747: 1,826.11 + .093 x 3,271 - 87", "01/01/2006", "S", 48001.0L, 1, 1, 2043.31L},
        {"83,492: 3,652.22 + .093 x 540 - 174", "01/01/2006", "M", 90000.0L, 1, 2, 3528.44L},
        {"53,492: 1,369.76 + .08 x 5,696", "01/01/2006", "H", 60000.0L, 1, 0, 1825.44L},
        {"44,836: 1,776.35 + .093 x 4,490 - 85", "01/01/2005", "S", 48001.0L, 1, 1, 2108.92L},
        {"83,670: 3,552.70 + .093 x 2,978 - 170 = 3,659.654", "01/01/2005", "M", 90000.0L, 1, 2, 3659.65L},
        {"53,670: 1,332.44 + .08 x 7,176", "01/01/2005", "H", 60000.0L, 1, 0, 1906.52L},
        {"44,931: 1,722.94 + .093 x 5,798 - 82 = 2,180.154", "01/01/2004", "S", 48001.0L, 1, 1, 2180.15L},
        {"83,860: 3,445.88 + .093 x 5,594 - 164 = 3,802.122", "01/01/2004", "M", 90000.0L, 1, 2, 3802.12L},
        {"53,860: 1,946.06 + .093 x 593 = 2,001.209", "01/01/2004", "H", 60000.0L, 1, 0, 2001.21L},
        {"44,997: 1,685.88 + .093 x 6,706 - 80 = 2,229.538", "01/01/2003", "S", 48001.0L, 1, 1, 2229.54L},
        {"83,992: 3,371.76 + .093 x 7,410 - 160", "01/01/2003", "M", 90000.0L, 1, 2, 3900.89L},
        {"53,992: 1,904.13 + .093 x 1,872 = 2,078.226", "01/01/2003", "H", 60000.0L, 1, 0, 2078.23L},
        {"45,041: 1,660.96 + .093 x 7,316 - 79 = 2,262.348", "01/01/2002", "S", 48001.0L, 1, 1, 2262.35L},
        {"84,080: 3,321.92 + .093 x 8,630 - 158", "01/01/2002", "M", 90000.0L, 1, 2, 3966.51L},
        {"54,080: 1,876.02 + .093 x 2,730", "01/01/2002", "H", 60000.0L, 1, 0, 2129.91L},
        {"45,190: 1,577.33 + .093 x 9,364 - 75 = 2,373.182", "01/01/2001", "S", 48001.0L, 1, 1, 2373.18L},
        {"84,378: 3,154.66 + .093 x 12,726 - 150 = 4,188.178", "01/01/2001", "M", 90000.0L, 1, 2, 4188.18L},
        {"54,378: 1,781.57 + .093 x 5,613 = 2,303.579", "01/01/2001", "H", 60000.0L, 1, 0, 2303.58L},
        {"45,290: 1,521.08 + .093 x 10,742 - 72 = 2,448.086", "12/31/2000", "S", 48001.0L, 1, 1, 2448.09L},
        {"84,578: 3,042.16 + .093 x 15,482 - 144 = 4,337.986", "12/31/2000", "M", 90000.0L, 1, 2, 4337.99L},
        {"blank date, oldest: 54,578: 1,717.99 + .093 x 7,553 = 2,420.419", "", "H", 60000.0L, 1, 0, 2420.42L},
    };
    ExpectWithheld("CA", cases);
}

// Which low-income limit and standard deduction apply, and which table.
TEST(California, GroupsAndTables2008) {
    const StateCase cases[] = {
        {"at the low-income limit", "01/01/2008", "S", 11630.0L, 1, 0, 0.0L},
        {"8,114.01: 68.27 + .02 x 1,287.01 = 94.0102", "01/01/2008", "S", 11630.01L, 1, 0, 94.01L},
        {"lower amounts, married table: 16,484: 136.54 + .02 x 2,830 - 94", "01/01/2008", "M", 20000.0L, 1, 1, 99.14L},
        {"higher limit", "01/01/2008", "M", 23259.0L, 1, 2, 0.0L},
        {"22,968: 136.54 + .02 x 9,314 - 188", "01/01/2008", "M", 30000.0L, 1, 2, 134.82L},
        {"head of household: higher limit with no allowances", "01/01/2008", "H", 23259.0L, 1, 0, 0.0L},
        {"16,228: 136.62 + .02 x 2,566", "01/01/2008", "H", 23260.0L, 1, 0, 187.94L},
        {"higher amounts, single table: 22,968: 255.43 + .04 x 6,783 - 188", "01/01/2008", "X", 30000.0L, 1, 2,
         338.75L},
        {"lower amounts: 26,484: 629.79 + .06 x 940 - 94", "01/01/2008", "X", 30000.0L, 1, 1, 592.19L},
        {"credit 940 above the tax: 255.43 + .04 x 299 = 267.39", "01/01/2008", "S", 20000.0L, 1, 10, 0.0L},
        {"damaged allowance count: credit far above the tax", "01/01/2008", "S", 20000.0L, 1, INT32_MAX, 0.0L},
        // 19,885 is the 2003 higher low-income limit.
        {"at the 2003 higher limit", "01/01/2003", "H", 19885.0L, 1, 0, 0.0L},
        {"13,878: 116.73 + .02 x 2,205", "01/01/2003", "H", 19886.0L, 1, 0, 160.83L},
    };
    ExpectWithheld("CA", cases);
}

// From 2005 the tables tax the excess over 999,999 at 10.3 percent.
TEST(California, TopRateFrom2005) {
    const StateCase cases[] = {
        {"1,100,000: 90,805.28 + .103 x 100,001", "01/01/2008", "S", 1103516.0L, 1, 0, 101105.38L},
        {"1,100,000: 91,024.08 + .103 x 100,001", "01/01/2005", "S", 1103165.0L, 1, 0, 101324.18L},
        {"1,100,000: 1,722.94 + .093 x 1,060,867", "12/31/2004", "S", 1103070.0L, 1, 0, 100383.57L},
    };
    ExpectWithheld("CA", cases);
}

// The amounts follow the whole status text; the table follows its letter alone.
TEST(California, TableFollowsTheStatusLetter) {
    EngineState engine{};
    // No status text, a stale "M" behind the length byte: the higher amounts
    // (not "S", two allowances) and the married table, as for "M" with 2.
    AllTaxRecord stale = StateRecord("01/01/2008", "CA", "", 30000.0L, 1, 2);
    stale.StateStatus.Chars[0] = 'M';
    EXPECT_EQ(CalculateStateTax(engine, stale), AsReal6(134.82L));

    // A lowercase "m" is no married letter: the single table, as for "X" with 2.
    AllTaxRecord lower = StateRecord("01/01/2008", "CA", "m", 30000.0L, 1, 2);
    EXPECT_EQ(CalculateStateTax(engine, lower), AsReal6(338.75L));
}

// A blank code is written back as "CA" and computed as California.
TEST(California, BlankCodeComputesAsCalifornia) {
    for (const char* code : {"CA", "", "  ", " "}) {
        EngineState engine = StateOn("01/01/2008");
        AllTaxRecord r = StateRecord("01/01/2008", code, "S", 48001.0L, 1, 1);
        CalculateStateA2L(engine, r);
        EXPECT_EQ(static_cast<Extended>(r.StateTax), AsReal6(1852.75L)) << '"' << code << '"';
        EXPECT_EQ(r.StateCode.View(), "CA");
    }
}

}  // namespace
}  // namespace levycalc
