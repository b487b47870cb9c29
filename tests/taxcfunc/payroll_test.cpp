#include "taxcfunc/payroll.h"

#include <gtest/gtest.h>

#include <random>

#include "taxcfunc/effective_date.h"
#include "taxtypes/real6_parts.h"
#include "taxtypes/rounding.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateOn;

FicaTaxRecord Fica(Extended ytd, Extended gross, Extended pretax) {
    FicaTaxRecord r{};
    r.YtdWages = ytd;
    r.GrossWages = gross;
    r.PretaxDeductions = pretax;
    return r;
}

// 6.2 percent of net wages up to the wage base of the date.
TEST(FicaTax, StopsAtTheWageBase) {
    struct Case {
        const char* date;
        Extended ytd, gross, pretax, expected;
    } const cases[] = {
        {"06/15/2007", 0.0L, 1000.0L, 100.0L, 55.80L},    // 900 x 0.062
        {"06/15/2007", 0.0L, 1234.56L, 0.0L, 76.54L},     // 76.54272
        {"06/15/2007", 97000.0L, 1000.0L, 0.0L, 31.00L},  // 500 below 97,500
        {"06/15/2007", 96500.0L, 1000.0L, 0.0L, 62.00L},  // reaches the base exactly
        {"06/15/2007", 97499.99L, 1000.0L, 0.0L, 0.00L},  // 0.01 x 0.062 rounds to 0
        {"06/15/2007", 97500.0L, 1000.0L, 0.0L, 0.00L},   // at the base
        {"06/15/2007", 120000.0L, 1000.0L, 0.0L, 0.00L},
        {"06/15/2007", 97000.0L, 1000.0L, 600.0L, 24.80L},  // net 400 stays below: 400 x 0.062
        {"06/15/2007", 0.0L, 100.0L, 200.0L, 0.00L},        // deductions above wages
        // 2008 keeps the 2007 base of 97,500.00: 500 below it is taxed, not 1,000
        {"06/15/2008", 97000.0L, 1000.0L, 0.0L, 31.00L},
        {"06/15/2006", 94000.0L, 1000.0L, 0.0L, 12.40L},  // 200 below 94,200
        {"06/15/2001", 80000.0L, 1000.0L, 0.0L, 24.80L},  // 400 below 80,400
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalculateFicaTax(StateOn(c.date), Fica(c.ytd, c.gross, c.pretax)), AsReal6(c.expected))
            << c.date << " ytd " << DoubleOf(c.ytd);
    }
}

// Until a date is set the wage base is 0: nothing is taxed.
TEST(FicaTax, BeforeAnyDateTaxesNothing) {
    const EngineState unset{};
    EXPECT_EQ(CalculateFicaTax(unset, Fica(0.0L, 1000.0L, 0.0L)), 0.0L);
}

TEST(MedTax, FlatRateWithoutBase) {
    struct Case {
        Extended gross, pretax, expected;
    } const cases[] = {
        {1000.0L, 100.0L, 13.05L},    // 900 x 0.0145
        {1234.56L, 0.0L, 17.90L},     // 17.90112
        {200000.0L, 0.0L, 2900.00L},  // no wage base
        {100.0L, 200.0L, 0.0L},       // deductions above wages
        {0.0L, 0.0L, 0.0L},
    };
    for (const auto& c : cases) {
        MedTaxRecord r{};
        r.GrossWages = c.gross;
        r.PretaxDeductions = c.pretax;
        EXPECT_EQ(CalculateMedTax(r), AsReal6(c.expected)) << DoubleOf(c.gross);
    }
}

// The published rules take the 2008 wage base of 102,000.00.
TEST(FicaTax, PublishedRulesTakeThe2008WageBase) {
    struct Case {
        const char* date;
        Extended ytd, gross, compatible, published;
    } const cases[] = {
        {"06/15/2008", 97000.0L, 1000.0L, 31.00L, 62.00L},  // 500 below 97,500; all below 102,000
        {"06/15/2008", 101500.0L, 1000.0L, 0.00L, 31.00L},  // 500 below 102,000
        {"06/15/2008", 102000.0L, 1000.0L, 0.00L, 0.00L},   // at the published base
        {"01/01/2008", 97000.0L, 1000.0L, 31.00L, 62.00L},  // first day of 2008
        {"12/31/2007", 97000.0L, 1000.0L, 31.00L, 31.00L},  // 2007: 97,500 in both
    };
    for (const auto& c : cases) {
        EngineState compatible{}, published{};
        published.Rules = RuleSet::Published;
        SetDate(compatible, c.date);
        SetDate(published, c.date);
        const FicaTaxRecord r = Fica(c.ytd, c.gross, 0.0L);
        EXPECT_EQ(CalculateFicaTax(compatible, r), AsReal6(c.compatible))
            << c.date << " ytd " << DoubleOf(c.ytd) << ", compatible rules";
        EXPECT_EQ(CalculateFicaTax(published, r), AsReal6(c.published))
            << c.date << " ytd " << DoubleOf(c.ytd) << ", published rules";
    }
}

// The rule as written, every step in extended arithmetic.
Extended FicaStepByStep(const EngineState& state, const FicaTaxRecord& rec) {
    const Extended base = state.SsWageBase, ytd = rec.YtdWages;
    Real6Parts tax = {0, 0, false};
    if (ytd < base) {
        const Extended net = rec.GrossWages - rec.PretaxDeductions;
        if (ytd + net < base) tax = StoreAsParts(net * 0.062L);
        else tax = StoreAsParts((net - ((ytd + net) - base)) * 0.062L);
    }
    if (tax.Negative) tax = {0, 0, false};
    return CentsValue(tax);
}

// The amounts are summed and compared as whole units when they lie within 2^20
// of each other: the tax must be the one of the rule worked step by step, bit
// for bit, on both sides of that limit, with zeros, negative amounts and wage
// bases of every size.
TEST(FicaTax, WholeUnitsGiveTheStepByStepTax) {
    std::mt19937_64 random(20080315);
    const auto amount = [&random] { return testing::RandomCents(random); };
    int wholeUnits = 0, stepByStep = 0;
    for (int i = 0; i < 200000; ++i) {
        EngineState state{};
        state.SsWageBase = Extended(amount());
        const FicaTaxRecord rec = Fica(amount(), amount(), amount());
        const Real6Parts parts[4] = {SplitReal6(rec.YtdWages), SplitReal6(rec.GrossWages),
                                     SplitReal6(rec.PretaxDeductions), Real6ValueParts(state.SsWageBase)};
        std::int64_t whole[4];
        int unit;
        ++(InWholeUnits(parts, whole, unit) ? wholeUnits : stepByStep);
        const Extended expected = FicaStepByStep(state, rec);
        ASSERT_EQ(testing::ExtendedBits(CalculateFicaTax(state, rec)), testing::ExtendedBits(expected))
            << "ytd " << Extended(rec.YtdWages) << " gross " << Extended(rec.GrossWages) << " pretax "
            << Extended(rec.PretaxDeductions) << " base " << Extended(state.SsWageBase);
    }
    // Both kinds of record were drawn, in numbers.
    EXPECT_GT(wholeUnits, 50000);
    EXPECT_GT(stepByStep, 20000);
}

}  // namespace
}  // namespace levycalc
