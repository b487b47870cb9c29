#include "TaxLocal/local_tax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "taxcfunc/effective_date.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExtendedBits;

// One local slot: the record as T1CalculateAllTax builds it.
LocalTaxRecord Slot(std::string_view code, Extended gross, std::int32_t periods, std::int32_t exemptions,
                    std::string_view status, std::int32_t index = 1) {
    LocalTaxRecord r{};
    r.LocalCode.Assign(code);
    r.GrossWages = gross;
    r.PayPeriods = periods;
    r.Exemptions = exemptions;
    r.FilingStatus.Assign(status);
    r.LocalIndex = index;
    return r;
}

EngineState On(std::string_view date, std::string_view stateCode = "NY") {
    EngineState engine{};
    SetDate(engine, date);
    SetStateCode(engine, stateCode);
    return engine;
}

struct LocalCase {
    const char* why;
    const char* date;
    const char* code;
    const char* status;
    Extended gross;
    std::int32_t periods;
    std::int32_t exemptions;
    Extended expected;  // the period's tax
    Extended pretax = 0.0L;
};

void ExpectLocal(std::span<const LocalCase> cases, std::string_view stateCode = "NY") {
    for (const LocalCase& c : cases) {
        const EngineState engine = On(c.date, stateCode);
        LocalTaxRecord r = Slot(c.code, c.gross, c.periods, c.exemptions, c.status);
        r.PretaxDeductions = c.pretax;
        EXPECT_EQ(ExtendedBits(CalculateOneLocalTax(engine, r)), ExtendedBits(AsReal6(c.expected)))
            << c.code << " " << c.date << ": " << c.why;
        EXPECT_EQ(r.LocalCode.View(), c.code) << "the code is written only for the override";
    }
}

TEST(LocalTax, NewYorkCityAndYonkers) {
    const LocalCase cases[] = {
        // 52,000 - 5,000 - 1,000 = 46,000, row 4: 736 + .039 x 21,000 = 1,555; / 52
        {"resident, worked figure", "01/01/2008", "NYC", "S", 1000.0L, 52, 1, 29.90L},
        {"numeric synonym", "01/01/2008", "5999", "S", 1000.0L, 52, 1, 29.90L},
        // x = 8,000 exactly stays in row 0: 8,000 x .019
        {"threshold falls into the row below", "01/01/2008", "NYC", "S", 13000.0L, 1, 0, 152.00L},
        // 2005, x = 154,500 for H (the 5,500 deduction, single rows): 5,901 + .0544 x 4,500
        {"head of household: 5,500 and the single rows", "06/30/2005", "NYC", "H", 160000.0L, 1, 0, 6145.80L},
        {"married rows of 2005", "06/30/2005", "NYC", "M", 160000.0L, 1, 0, 5972.35L},  // 5,701 + .0603 x 4,500
        {"single: 5,000", "06/30/2005", "NYC", "S", 160000.0L, 1, 0, 6173.00L},         // 5,901 + .0544 x 5,000
        // x = 46,000 in each older period: row 4
        {"06/01/2002 table", "06/01/2002", "NYC", "S", 52000.0L, 1, 1, 1555.00L},
        {"10/01/2001 table", "05/31/2002", "NYC", "S", 52000.0L, 1, 1, 1420.00L},  // 664 + .036 x 21,000
        {"01/01/2001 table", "09/30/2001", "NYC", "S", 52000.0L, 1, 1, 1463.00L},  // 686 + .037 x 21,000
        {"before 2001", "12/31/2000", "NYC", "S", 52000.0L, 1, 1, 1612.50L},       // 762 + .0405 x 21,000
        {"2006 again", "01/01/2006", "NYC", "M", 160000.0L, 1, 0, 5881.00L},       // 2,101 + .04 x 94,500
        {"99 exemptions are 99,000 off", "01/01/2008", "NYC", "S", 1000.0L, 52, 99, 0.0L},
        // 52,000 - 6,975 - 1,000 = 44,025: 973 + .0685 x 24,025 = 2,618.7125; x .10; / 52
        {"Yonkers resident, worked figure", "01/01/2008", "YONKERS", "S", 1000.0L, 52, 1, 5.04L},
        {"Yonkers surcharge 5 percent in 2005", "12/31/2005", "5996", "S", 52000.0L, 1, 1, 130.94L},
        {"Yonkers surcharge 10 percent before 2001", "12/31/2000", "YONKERS", "M", 52500.0L, 1, 1, 261.87L},
        // 2004 single row 8 as given: 15,322 + .0788 x (257,975 - 200,000) = 19,890.43; x .05
        {"Yonkers single 2004 base kept as given", "06/30/2004", "YONKERS", "S", 264950.0L, 1, 0, 994.52L},
        {"Yonkers nonresident row 1", "01/01/2008", "YONKERSN", "S", 15000.0L, 1, 0, 30.00L},
        {"Yonkers nonresident row 0", "01/01/2008", "YONKERSNR", "S", 8000.0L, 1, 0, 20.00L},
        {"Yonkers nonresident numeric", "01/01/2008", "5997", "S", 35000.0L, 1, 0, 85.00L},  // 34,000 x .0025
        {"city nonresident before June 2002", "05/31/2002", "NYN", "S", 15000.0L, 1, 3, 32.50L},
        {"city nonresident ended", "06/01/2002", "5998", "S", 15000.0L, 1, 0, 0.0L},
        {"lower-case code", "01/01/2008", "nyc", "S", 1000.0L, 52, 1, 0.0L},
        {"code with a blank", "01/01/2008", "NYC ", "S", 1000.0L, 52, 1, 0.0L},
        {"blank code", "01/01/2008", "", "S", 1000.0L, 52, 1, 0.0L},
        {"no pay periods", "01/01/2008", "NYC", "S", 1000.0L, 0, 1, 0.0L},
        {"negative pay periods and wages", "01/01/2008", "PHL", "S", -1000.0L, -52, 0, 0.0L},
    };
    ExpectLocal(cases);
}

// The top row a city publishes has no upper bound: above the local table's
// last threshold, 9,999,999.99, the city's last row goes on applying, at the
// bound and far beyond it, as it does just below.
TEST(LocalTax, TopRowGoesOnAboveTheTable) {
    const LocalCase cases[] = {
        // 10,010,000 - 5,000 = 10,005,000: 2,101 + .04 x 9,945,000 = 399,901; / 26
        {"a biweekly bonus above the table", "06/13/2008", "NYC", "S", 385000.0L, 26, 0, 15380.81L},
        // x = 9,999,999.99, the last threshold: 2,101 + .04 x 9,939,999.99
        {"at the bound", "06/13/2008", "NYC", "S", 10004999.99L, 1, 0, 399701.00L},
        {"a cent above it", "06/13/2008", "NYC", "S", 10005000.00L, 1, 0, 399701.00L},
        // x = 10^9: 2,101 + .04 x 999,940,000
        {"far above it", "06/13/2008", "5999", "M", 1000005500.0L, 1, 0, 39999701.00L},
        // 2005 married top row: 21,915 + .048 x (20,000,000 - 500,000)
        {"the 2005 married top row", "06/30/2005", "NYC", "M", 20005500.0L, 1, 0, 957915.00L},
        // .0025 x 20,000,000, the top band excluding nothing
        {"city nonresident", "05/31/2002", "NYN", "S", 20000000.0L, 1, 0, 50000.00L},
        // .0025 x (20,000,000 - 1,000)
        {"Yonkers nonresident", "01/01/2008", "YONKERSNR", "S", 20000000.0L, 1, 0, 49997.50L},
        // x = 20,000,000 on the state's 2006 rows: 10,604 + .0735 x 19,850,000 = 1,469,579; x .10
        {"Yonkers resident", "01/01/2008", "YONKERS", "S", 20006975.0L, 1, 0, 146957.90L},
    };
    ExpectLocal(cases);
}

// A nonresident table is looked up on its own thresholds and finds, for any
// amount, the row the bracket lookup finds for the same thresholds: on a
// threshold, a hair either side of it (closer than a Real6 step, which only
// the thresholds' keys tell apart), above the local sentinel and for amounts
// that are no number.
TEST(LocalTax, ExclusionRowsFoundAsBracketRows) {
    static constexpr ExclusionRow kRows[] = {
        {0.0L, 0.0L, 0.0025L}, {3999.99L, 3000.0L, 0.0025L}, {10000.0L, 2000.0L, 0.0025L}, {30000.0L, 0.0L, 0.0025L}};
    static constexpr BracketRow kBrackets[] = {
        {0.0L, 0.0L, 0.0L}, {3999.99L, 0.0L, 0.0L}, {10000.0L, 0.0L, 0.0L}, {30000.0L, 0.0L, 0.0L}};
    std::vector<Extended> amounts = {Extended::OfDouble(std::nan("")),
                                     Extended::OfDouble(-INFINITY),
                                     Extended::OfDouble(INFINITY),
                                     -1.0L,
                                     0.0L,
                                     9999999.99L,
                                     10000000.0L,
                                     1.0e12L};
    for (const ExclusionRow& row : kRows) {
        const Extended t = row.Threshold;
        for (Extended step : {Extended(0.0L), Extended(0x1p-40L), Extended(0.01L)}) {
            amounts.push_back(t + step);
            amounts.push_back(t - step);
        }
    }
    for (const Extended x : amounts) {
        const auto found = &LocalFrame::ExclusionRowOf(kRows, x) - kRows;
        const auto bracket = &LocalFrame::BracketRowOf(kBrackets, x) - kBrackets;
        EXPECT_EQ(found, bracket) << DoubleOf(x);
    }
    struct Case {
        Extended x;
        std::ptrdiff_t row;
    } const cases[] = {
        {kRows[1].Threshold, 0},  // a threshold belongs to the row below
        {Extended(kRows[1].Threshold) + Extended(0x1p-40L), 1},
        {29999.99L, 2},
        {30000.01L, 3},
        {1.0e12L, 3},  // far above the sentinel: the top row goes on
        {Extended::OfDouble(std::nan("")), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(&LocalFrame::ExclusionRowOf(kRows, c.x) - kRows, c.row) << DoubleOf(c.x);
}

TEST(LocalTax, PhiladelphiaRateOfTheDate) {
    const LocalCase cases[] = {
        {"resident 2008", "01/01/2008", "PHL", "S", 1000.0L, 52, 0, 42.19L},
        {"nonresident 2007", "12/31/2007", "PHN", "S", 1000.0L, 52, 0, 37.56L},
        {"nonresident 2008", "01/01/2008", "3951", "S", 1000.0L, 52, 0, 37.24L},
        {"exemptions play no part", "01/01/2008", "PHR", "S", 1000.0L, 52, 99, 42.19L},
        // One annual period of 100,000: the rate itself in dollars.
        {"July 2002", "07/01/2002", "3950", "S", 100000.0L, 1, 0, 4500.00L},
        {"the day before: calendar list, July 2001", "06/30/2002", "PHR", "S", 100000.0L, 1, 0, 4538.50L},
        {"July 2000", "06/30/2001", "PHR", "S", 100000.0L, 1, 0, 4563.50L},
        {"July 1998", "07/01/1998", "PHN", "S", 100000.0L, 1, 0, 4075.00L},
        {"before July 1998", "06/30/1998", "PHR", "S", 100000.0L, 1, 0, 4790.00L},
        {"a short date form read as a calendar day", "7/15/2001", "PHR", "S", 100000.0L, 1, 0, 4538.50L},
        {"six digits", "071501", "PHR", "S", 100000.0L, 1, 0, 4538.50L},
        {"no real day: the oldest rate", "02/30/2001", "PHR", "S", 100000.0L, 1, 0, 4790.00L},
        {"blank date: the oldest rate", "", "PHN", "S", 100000.0L, 1, 0, 4164.70L},
    };
    ExpectLocal(cases);
}

// Maryland counties are taxed only while the last state calculation was for
// "MD"; the local entry withholds them on their own only before 2002.
TEST(LocalTax, MarylandCountyBefore2002ThroughTheEntry) {
    const LocalCase cases[] = {
        // 52,000 - 2,000 = 50,000 at Howard's .0245 = 1,225; / 52
        {"county tax before 2002", "12/31/2001", "HOWARD", "S", 1000.0L, 52, 0, 23.56L},
        {"from 2002 it goes with the state tax", "01/01/2002", "HOWARD", "S", 1000.0L, 52, 0, 0.0L},
        {"from 2002 whatever the code", "01/01/2008", "NYC", "S", 1000.0L, 52, 1, 0.0L},
        {"Philadelphia too", "06/01/2005", "PHL", "S", 1000.0L, 52, 1, 0.0L},
    };
    ExpectLocal(cases, "MD");
    const LocalCase elsewhere[] = {
        {"another state: no county tax", "12/31/2001", "HOWARD", "S", 1000.0L, 52, 0, 0.0L},
        {"another state: the city tax stays", "01/01/2008", "NYC", "S", 1000.0L, 52, 1, 29.90L},
    };
    ExpectLocal(elsewhere, "PA");
}

TEST(LocalTax, MarylandCountyList) {
    struct Case {
        const char* why;
        const char* date;
        const char* code;
        Extended annual;  // one annual period
        std::int32_t exemptions;
        Extended expected;
    } const cases[] = {
        // 52,000: 15 percent is 7,800, so 2,000 off; 50,000 x .0855
        {"worked figure", "01/01/2008", "ALLEGANY", 52000.0L, 0, 4275.00L},
        {"case and outer blanks do not matter", "01/01/2008", " allegany ", 52000.0L, 0, 4275.00L},
        {"control characters at the ends are trimmed", "01/01/2008", "\tKent\x01", 52000.0L, 0, 4175.00L},
        {"a prefix is no name", "01/01/2008", "ALLEG", 52000.0L, 0, 0.0L},
        {"Howard is not in the 2008 list", "01/01/2008", "HOWARD", 52000.0L, 0, 0.0L},
        {"Montgomery in 2007", "12/31/2007", "MONTGOMERY", 52000.0L, 0, 1600.00L},
        {"Prince George's 2006", "12/31/2006", "PRINCE GEO", 52000.0L, 0, 1600.00L},
        {"Prince George's 2007", "01/01/2007", "PRINCE GEO", 52000.0L, 0, 1550.00L},
        {"Prince George's 2008", "01/01/2008", "PRINCE GEO", 52000.0L, 0, 4300.00L},
        {"St. Mary's 2005", "12/31/2005", "ST. MARYS", 52000.0L, 0, 1550.00L},
        {"St. Mary's 2006", "01/01/2006", "st. marys", 52000.0L, 0, 1500.00L},
        {"Talbot before 2004", "12/31/2003", "TALBOT", 52000.0L, 0, 895.00L},
        {"nonresidents only from 2008", "12/31/2007", "NON-RES", 52000.0L, 0, 0.0L},
        {"nonresidents 2008", "01/01/2008", "NON-RES", 52000.0L, 0, 3375.00L},
        {"at least 1,500 off", "01/01/2008", "ALLEGANY", 8000.0L, 0, 555.75L},       // 6,500 x .0855
        {"exactly 15 percent off", "01/01/2008", "ALLEGANY", 12000.0L, 0, 872.10L},  // 10,200 x .0855
        {"base exactly 5,000", "01/01/2008", "ALLEGANY", 6500.0L, 0, 0.0L},
        {"2,400 per exemption", "01/01/2008", "ALLEGANY", 52000.0L, 20, 0.0L},            // base 2,000
        {"2,400 per exemption, taxed", "01/01/2008", "ALLEGANY", 52000.0L, 2, 3864.60L},  // 45,200 x .0855
    };
    for (const Case& c : cases) {
        const EngineState engine = On(c.date, "MD");
        const auto code = CountedString<10>::From(c.code);
        const Extended tax =
            CalculateLocalTax(engine, code, CountedString<1>::From("S"), 1, c.annual, 0.0L, c.exemptions);
        EXPECT_EQ(ExtendedBits(tax), ExtendedBits(AsReal6(c.expected))) << c.date << " " << c.code << ": " << c.why;
    }
}

// The working amount of the city formulas (the wages less the standard
// deduction and the exemptions) and the county base are not stored: each is
// compared and multiplied in extended precision. Each case is a half cent or a
// bound that a Real6 store of the working amount would move.
TEST(LocalTax, WorkingAmountsStayExtended) {
    const LocalCase county[] = {
        // W = 24 x (405.28 - 92.78) = 7,499.9999999925494 (as the Real6 values
        // give it). 15 percent is below 1,500; base = W - 1,500 + 7,200 =
        // 13,199.999999992549 (stored it would be 13,200); x .0179 =
        // 236.27999999979511; / 24 = 9.8449999999866 (from 13,200: 9.8450000000012).
        {"county base a hair below a half cent", "11/10/1999", "TALBOT", "", 405.28L, 24, -3, 9.84L, 92.78L},
    };
    ExpectLocal(county, "MD");
    const LocalCase cities[] = {
        // W = 24 x (4,499.16 - 124.16) = 104,999.99999988079; x = W - 5,000 + 50,000 =
        // 150,000 - 2^-23, still in row 6 (stored it would be 150,000 exactly and
        // reach row 7's base): 3,701 + .044 x (x - 100,000) = 5,900.9999999925494;
        // / 24 = 245.87499999976717 (from 150,000: 5,901 / 24 = 245.875).
        {"city amount a hair below a threshold", "01/01/2005", "5999", "S", 4499.16L, 24, -50, 245.87L, 124.16L},
        // W = 2,058.63 - 54.88 = 2,003.7499999981374; x = W - 7,475 + 6,000 =
        // 528.74999999813735; .04 x = 21.149999999925494; x .10 = 2.1149999999925.
        // Stored after the first subtraction, W - 7,475 would be -5,471.25
        // exactly, x 528.75 and the tax 2.115, a half cent up.
        {"Yonkers amount not stored between its steps", "01/01/2006", "YONKERS", "M", 2058.63L, 1, -6, 2.11L, 54.88L},
    };
    ExpectLocal(cities, "PA");
}

TEST(LocalTax, OverrideRate) {
    const EngineState engine = On("01/01/2008", "MD");
    struct Case {
        std::int32_t index;
        const char* name;
    } const slots[] = {{1, "OV LOC 1"}, {2, "OV LOC 2"}, {0, "OV LOCAL"}, {3, "OV LOCAL"}};
    for (const Case& s : slots) {
        LocalTaxRecord r = Slot("", 1234.56L, 52, 0, "S", s.index);
        r.LocalRate = 1.5L;
        const Extended tax = CalculateOneLocalTax(engine, r);
        // 1,234.56 x 1.5 / 100, not rounded to cents; in Maryland in 2008 too.
        EXPECT_NEAR(DoubleOf(tax), 18.5184, 1e-9) << s.index;
        EXPECT_EQ(tax, AsReal6(tax)) << "the result is a Real6 value";
        EXPECT_EQ(r.LocalCode.Length, 8) << s.index;
        EXPECT_EQ(r.LocalCode.View(), s.name) << s.index;
    }
    // No annual wages: nothing, and the code stays.
    for (auto [periods, pretax] : {std::pair{0, Extended(0.0L)}, std::pair{52, Extended(1234.56L)}}) {
        LocalTaxRecord r = Slot("NYC", 1234.56L, periods, 0, "S");
        r.LocalRate = 1.5L;
        r.PretaxDeductions = pretax;
        EXPECT_EQ(CalculateOneLocalTax(engine, r), 0.0L) << periods;
        EXPECT_EQ(r.LocalCode.View(), "NYC");
    }
    // A rate of 0 or below is no override: the code decides.
    const EngineState ny = On("01/01/2008");
    LocalTaxRecord r = Slot("NYC", 1000.0L, 52, 1, "S");
    r.LocalRate = -2.0L;
    EXPECT_EQ(CalculateOneLocalTax(ny, r), AsReal6(29.90L));
    EXPECT_EQ(r.LocalCode.View(), "NYC");
}

}  // namespace
}  // namespace levycalc
