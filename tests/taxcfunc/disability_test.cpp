#include "taxcfunc/disability.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "taxcfunc/effective_date.h"
#include "taxtypes/real6_parts.h"
#include "taxtypes/rounding.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateOn;
using testing::Text;

// The calculation may write the codes back, so it takes the record by reference.
Extended Contribution(const EngineState& s, SdiTaxRecord r) { return CalculateSdiTax(s, r); }

SdiTaxRecord Sdi(const char* code, Extended ytd, Extended ytdSdi, Extended gross, int32_t periods = 52) {
    SdiTaxRecord r{};
    r.SdiStateCode = Text<2>(code);
    r.StateCode = Text<2>(code);
    r.YtdWages = ytd;
    r.YtdSdiWages = ytdSdi;
    r.GrossWages = gross;
    r.PayPeriods = periods;
    return r;
}

// California 2008 (86,698.00 at 0.8 percent) around the wage base. YtdWages
// decides whether the base is reached; YtdSdiWages measures the crossing.
TEST(SdiTax, CaliforniaWageBase) {
    struct Case {
        const char* what;
        Extended ytd, ytdSdi, pretax, expected;
    } const cases[] = {
        {"crossing: 698 x 0.008 = 5.584", 86000.0L, 86000.0L, 0.0L, 5.58L},
        {"crossing with deductions: net 900, still 698 below", 86000.0L, 86000.0L, 100.0L, 5.58L},
        {"below: 1,000 x 0.008", 10000.0L, 10000.0L, 0.0L, 8.00L},
        {"reaches the base exactly", 85698.0L, 85698.0L, 0.0L, 8.00L},
        {"at the base", 86698.0L, 86698.0L, 0.0L, 0.0L},
        {"above the base", 90000.0L, 0.0L, 0.0L, 0.0L},
        {"crossing measured by YtdSdiWages", 0.0L, 86000.0L, 0.0L, 5.58L},
        {"YtdSdiWages below: no crossing", 86000.0L, 0.0L, 0.0L, 8.00L},
        {"deductions above wages", 0.0L, 0.0L, 1500.0L, 0.0L},
    };
    const EngineState s = StateOn("03/15/2008");
    for (const auto& c : cases) {
        SdiTaxRecord r = Sdi("CA", c.ytd, c.ytdSdi, 1000.0L);
        r.PretaxDeductions = c.pretax;
        EXPECT_EQ(CalculateSdiTax(s, r), AsReal6(c.expected)) << c.what;
    }
}

// Each wage-base state and period: the year-to-date wages stand 400.00 below
// the period's base and the period pays 1,000.00, so the contribution is 400 x
// the period's rate. A wrong base gives a different part (or 0), a wrong rate a
// different amount.
TEST(SdiTax, EachStateAndPeriod) {
    struct Case {
        const char* code;
        const char* date;
        Extended base, expected;
    } const cases[] = {
        {"CA", "01/01/2008", 86698.0L, 3.20L},  // 0.8%
        {"CA", "01/01/2007", 83389.0L, 2.40L},  // 0.6%
        {"CA", "01/01/2006", 79418.0L, 3.20L},  // 0.8%
        {"CA", "01/01/2005", 79418.0L, 4.32L},  // 1.08%
        {"CA", "01/01/2004", 68829.0L, 4.72L},  // 1.18%
        {"CA", "01/01/2003", 56916.0L, 3.60L},  // 0.9%
        {"CA", "12/31/2002", 46327.0L, 3.60L},  // 0.9%
        {"NJ", "01/01/2008", 26600.0L, 3.70L},  // 0.925% throughout
        {"NJ", "01/01/2007", 26600.0L, 3.70L}, {"NJ", "01/01/2006", 25800.0L, 3.70L},
        {"NJ", "01/01/2005", 24900.0L, 3.70L}, {"NJ", "01/01/2004", 24300.0L, 3.70L},
        {"NJ", "01/01/2003", 23900.0L, 3.70L}, {"NJ", "01/01/2002", 23500.0L, 3.70L},
        {"NJ", "12/31/2001", 22100.0L, 3.70L}, {"RI", "01/01/2007", 52100.0L, 5.20L},  // 1.3%
        {"RI", "01/01/2006", 50600.0L, 5.60L},                                         // 1.4%
        {"RI", "01/01/2005", 49000.0L, 6.00L},                                         // 1.5%
        {"RI", "12/31/2004", 38000.0L, 4.80L},                                         // 1.2%
        {"AK", "01/01/2008", 23200.0L, 2.00L},                                         // 0.5%
        {"AK", "06/30/2001", 23200.0L, 2.00L}, {"PR", "01/01/2008", 9000.0L, 1.20L},   // 0.3%
        {"PR", "06/30/2001", 9000.0L, 1.20L},
    };
    for (const auto& c : cases) {
        const Extended ytd = c.base - 400.0L;
        EXPECT_EQ(Contribution(StateOn(c.date), Sdi(c.code, ytd, ytd, 1000.0L)), AsReal6(c.expected))
            << c.code << " " << c.date;
    }
}

// Pennsylvania has no wage base: its rate applies to all wages.
TEST(SdiTax, PennsylvaniaOnAllWages) {
    struct Case {
        const char* date;
        Extended expected;
    } const cases[] = {
        {"01/01/2004", 0.90L},  // 1,000 x 0.09%
        {"06/15/2008", 0.90L},
        {"01/01/2003", 0.20L},  // 1,000 x 0.02%
        {"12/31/2002", 0.0L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Contribution(StateOn(c.date), Sdi("PA", 5000000.0L, 5000000.0L, 1000.0L)), AsReal6(c.expected))
            << c.date;
}

// New York and Hawaii: 0.5 percent, capped per period at 31.20 and 157.56 a
// year divided by the pay periods; with no pay periods, nothing.
TEST(SdiTax, NewYorkAndHawaiiCaps) {
    struct Case {
        const char* code;
        Extended ytd, gross;
        int32_t periods;
        Extended expected;
    } const cases[] = {
        {"NY", 0.0L, 100.0L, 52, 0.50L},       // below the cap of 0.60
        {"NY", 0.0L, 120.0L, 52, 0.60L},       // exactly at the cap
        {"NY", 0.0L, 500.0L, 52, 0.60L},       // 31.20 / 52
        {"NY", 500000.0L, 500.0L, 52, 0.60L},  // no wage base
        {"NY", 0.0L, 1000.0L, 26, 1.20L},      // 31.20 / 26
        {"NY", 0.0L, 500.0L, 0, 0.0L},        {"NY", 0.0L, 500.0L, -52, 0.0L},
        {"HI", 0.0L, 1000.0L, 52, 3.03L},                                        // 157.56 / 52
        {"HI", 0.0L, 100.0L, 52, 0.50L},      {"HI", 0.0L, 1000.0L, 12, 5.00L},  // monthly: 5.00 is below 157.56 / 12
        {"HI", 0.0L, 3000.0L, 12, 13.13L},                                       // 15.00 is not: 157.56 / 12
        {"HI", 31499.0L, 1000.0L, 52, 3.03L},                                    // no partial period at the base
        {"HI", 31500.0L, 1000.0L, 52, 0.0L},  {"HI", 0.0L, 1000.0L, 0, 0.0L},
        {"HI", 0.0L, 1000.0L, -1, 0.0L},
    };
    const EngineState s = StateOn("03/15/2008");
    for (const auto& c : cases) {
        EXPECT_EQ(Contribution(s, Sdi(c.code, c.ytd, 0.0L, c.gross, c.periods)), AsReal6(c.expected))
            << c.code << " " << DoubleOf(c.gross) << " / " << c.periods;
    }
}

// A blank StateCode becomes "CA", a blank SdiStateCode the StateCode; both are
// written into the record. The code then compares exactly.
TEST(SdiTax, DefaultsAreWrittenBack) {
    struct Case {
        const char* sdiCode;
        const char* stateCode;
        const char* sdiAfter;
        const char* stateAfter;
        Extended expected;  // on 1,000.00, far below every base
    } const cases[] = {
        {"", "NJ", "NJ", "NJ", 9.25L},   {"  ", "NJ", "NJ", "NJ", 9.25L}, {"", "", "CA", "CA", 8.00L},
        {"  ", "  ", "CA", "CA", 8.00L}, {"NY", "", "NY", "CA", 0.60L},   {"RI", "NJ", "RI", "NJ", 13.00L},
        {"", "TX", "TX", "TX", 0.0L},    {"ca", "ca", "ca", "ca", 0.0L},  {"C", "C", "C", "C", 0.0L},
    };
    const EngineState s = StateOn("03/15/2008");
    for (const auto& c : cases) {
        SdiTaxRecord r = Sdi("", 0.0L, 0.0L, 1000.0L);
        r.SdiStateCode = Text<2>(c.sdiCode);
        r.StateCode = Text<2>(c.stateCode);
        const std::string where = std::string("\"") + c.sdiCode + "\" \"" + c.stateCode + "\"";
        EXPECT_EQ(CalculateSdiTax(s, r), AsReal6(c.expected)) << where;
        EXPECT_EQ(r.SdiStateCode.View(), c.sdiAfter) << where;
        EXPECT_EQ(r.StateCode.View(), c.stateAfter) << where;
    }
}

// California 2008's contribution as written, every step in extended
// arithmetic: the wage base and the rate as the Real6 cells they are stored in.
Extended CaliforniaStepByStep(const SdiTaxRecord& rec) {
    const Extended wageBase = Real6Cell(86698.00L), rate = Real6Cell(0.008L);
    const Extended net = rec.GrossWages - rec.PretaxDeductions;
    Real6 contribution = 0.0L;
    if (rec.YtdWages < wageBase) {
        if (net + rec.YtdSdiWages < wageBase) contribution = RoundToCents(StoreAsParts(net * rate));
        else contribution = RoundToCents(StoreAsParts((net - ((net + rec.YtdSdiWages) - wageBase)) * rate));
    }
    if (contribution < 0.0L) contribution = 0.0L;
    return contribution;
}

// The amounts are summed and compared as whole units when they lie within 2^20
// of each other and of the wage base: the contribution must be the one of the
// rule worked step by step, bit for bit, on both sides of that limit, with
// zeros and negative amounts.
TEST(SdiTax, WholeUnitsGiveTheStepByStepContribution) {
    const EngineState state = StateOn("06/15/2008");
    std::mt19937_64 random(86698);
    const auto amount = [&random] { return testing::RandomCents(random); };
    const Real6Cell wageBase = 86698.00L;
    int wholeUnits = 0, stepByStep = 0;
    for (int i = 0; i < 200000; ++i) {
        SdiTaxRecord rec = Sdi("CA", amount(), amount(), amount());
        rec.PretaxDeductions = amount();
        const Real6Parts parts[5] = {SplitReal6(rec.YtdWages), SplitReal6(rec.GrossWages),
                                     SplitReal6(rec.PretaxDeductions), SplitReal6(rec.YtdSdiWages),
                                     Real6ValueParts(wageBase)};
        std::int64_t whole[5];
        int unit;
        ++(InWholeUnits(parts, whole, unit) ? wholeUnits : stepByStep);
        ASSERT_EQ(testing::ExtendedBits(Contribution(state, rec)), testing::ExtendedBits(CaliforniaStepByStep(rec)))
            << "ytd " << Extended(rec.YtdWages) << " ytd SDI " << Extended(rec.YtdSdiWages) << " gross "
            << Extended(rec.GrossWages) << " pretax " << Extended(rec.PretaxDeductions);
    }
    EXPECT_GT(wholeUnits, 50000);
    EXPECT_GT(stepByStep, 20000);
}

}  // namespace
}  // namespace levycalc
