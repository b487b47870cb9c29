#include <gtest/gtest.h>

#include <span>

#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExtendedBits;
using testing::StateRecord;

// Maryland reads the county from the local codes.
struct Case {
    const char* why;
    const char* date;
    Extended gross;
    std::int32_t periods;
    std::int32_t exemptions;
    const char* local1;
    const char* local2;
    Extended expected;
};

void ExpectWithheld(std::span<const Case> cases) {
    for (const Case& c : cases) {
        AllTaxRecord r = StateRecord(c.date, "MD", "S", c.gross, c.periods, c.exemptions);
        r.Local1Code.Assign(c.local1);
        r.Local2Code.Assign(c.local2);
        EngineState engine{};
        EXPECT_EQ(ExtendedBits(CalculateStateTax(engine, r)), ExtendedBits(AsReal6(c.expected)))
            << c.date << " [" << c.local1 << "] [" << c.local2 << "]: " << c.why << " (got " << DoubleOf(r.StateTax)
            << ")";
    }
}

// From 2002: the state's 4.75 percent on the wages less 15 percent (1,500 to
// 2,000) and 2,400 per exemption, plus the county's tax from the county list,
// or 3.1 percent of the same amount when the county is not given or not found.
TEST(Maryland, FlatRateAndCountyFrom2002) {
    const Case cases[] = {
        // 39,999.96 - 2,000 - 4,800 = 33,199.96: x (.0475 + .031) = 2,606.19686; / 26
        {"no county: the default rate", "01/01/2008", 1538.46L, 26, 2, "", "", 100.24L},
        {"T exactly 5,000: nothing", "01/01/2008", 6500.0L, 1, 0, "", "", 0.0L},
        {"just above 5,000", "01/01/2008", 6500.01L, 1, 0, "", "", 392.50L},    // 5,000.01 x .0785
        {"15 percent exactly", "01/01/2008", 12000.0L, 1, 0, "", "", 800.70L},  // 10,200 x .0785
        {"at least 1,500", "01/01/2008", 8000.0L, 1, 0, "", "", 510.25L},       // 6,500 x .0785
        {"at most 2,000", "01/01/2008", 20000.0L, 1, 0, "", "", 1413.00L},      // 18,000 x .0785
        // 50,000 x .0475 = 2,375, and Allegany's 82.21 a week x 52 = 4,274.92
        {"county found: its tax made annual", "01/01/2008", 1000.0L, 52, 0, "ALLEGANY", "", 127.88L},
        {"county not found: the default", "01/01/2008", 1000.0L, 52, 0, "ZZZ", "", 75.48L},  // 3,925 / 52
        {"Local2Code plays no part", "01/01/2008", 1000.0L, 52, 0, "", "ALLEGANY", 75.48L},
        // 2003: the 2002 schedule's row at 4.75 percent; Howard at 2.45 percent is 23.56 a week
        {"2003 list", "06/15/2003", 1000.0L, 52, 0, "HOWARD", "", 69.23L},
        {"no longer in the 2008 list", "06/15/2008", 1000.0L, 52, 0, "HOWARD", "", 75.48L},
    };
    ExpectWithheld(cases);
}

// Before 2002: the graduated schedule, and the county's percentage of it
// chosen by a two-digit code in the local codes. 2001, 30,000 a year, one
// exemption: 30,000 - 2,000 - 2,100 = 25,900; the state part is 90 + .048 x
// 22,900 = 1,189.20 and each county part is its base plus its rate x 22,900.
TEST(Maryland, CountyScheduleBefore2002) {
    const Case cases[] = {
        {"Local1Code first", "06/15/2001", 30000.0L, 1, 1, "58", "60", 1905.50L},  // + 52.20 + .029 x 22,900
        {"Local2Code when Local1Code is blank", "06/15/2001", 30000.0L, 1, 1, "", "35", 1621.45L},
        {"Local2Code when Local1Code does not stop it", "06/15/2001", 30000.0L, 1, 1, "XY", "60", 1930.20L},
        {"an unknown Local2Code chooses 50", "06/15/2001", 30000.0L, 1, 1, "", "XY", 1806.70L},
        {"both blank: the state part alone", "06/15/2001", 30000.0L, 1, 1, "", "", 1189.20L},
        {"no code chosen: no county part", "06/15/2001", 30000.0L, 1, 1, "XY", "QQ", 1189.20L},
        {"40 stops Local2Code 58", "06/15/2001", 30000.0L, 1, 1, "40", "58", 1189.20L},
        {"20 percent", "06/15/2001", 30000.0L, 1, 1, "20", "", 1436.20L},  // + 18 + .01 x 22,900
        {"codes are trimmed first", "06/15/2001", 30000.0L, 1, 1, " 60 ", "", 1930.20L},
        // 2000: 1,850 per exemption and a top rate of 4.85 percent; 28,000 a year
        // less nothing: 90 + .0485 x 25,000 plus 50 percent: 45 + .025 x 25,000
        {"2000 schedule", "12/31/2000", 30000.0L, 1, 0, "50", "", 1972.50L},
        {"below 5,000 of wages", "06/15/2001", 4999.99L, 1, 0, "50", "", 0.0L},
    };
    ExpectWithheld(cases);
}

TEST(Maryland, LocalCodesWrittenBackTrimmedBefore2002) {
    struct Case {
        const char* date;
        Extended gross;
        std::int32_t exemptions;
        const char* local1;
        const char* local2;
        std::string_view after1, after2;
    } const cases[] = {
        {"06/15/2001", 30000.0L, 1, "  58  ", "\t35 ", "58", "\t35"},
        {"06/15/2001", 30000.0L, 1, "   ", "BALT  ", "", "BALT"},
        // Nothing is owed (the exemptions exceed the wages), yet the codes are trimmed.
        {"06/15/2001", 5000.0L, 3, " 58", "  ", "58", ""},
        // Below 5,000 of wages, or from 2002, the codes stay as they are.
        {"06/15/2001", 4999.99L, 0, " 58", "  ", " 58", "  "},
        {"01/01/2002", 30000.0L, 0, " ALLEGANY ", " 58", " ALLEGANY ", " 58"},
    };
    for (const Case& c : cases) {
        AllTaxRecord r = StateRecord(c.date, "MD", "S", c.gross, 1, c.exemptions);
        r.Local1Code.Assign(c.local1);
        r.Local2Code.Assign(c.local2);
        EngineState engine{};
        CalculateStateTax(engine, r);
        EXPECT_EQ(r.Local1Code.View(), c.after1) << c.date << " [" << c.local1 << "]";
        EXPECT_EQ(r.Local2Code.View(), c.after2) << c.date << " [" << c.local2 << "]";
    }
}

}  // namespace
}  // namespace levycalc
