// Engines of levycalc_engine.h against the entry points of levycalc.h: the same
// calls give the same results and records to the last bit, and engines do not
// see each other's state.
#include <gtest/gtest.h>

#include <memory>

#include "mixed_cases.h"
#include "test_support.h"

namespace levycalc::testing {
namespace {

struct EngineDeleter {
    void operator()(LevyEngine* e) const { levy_engine_free(e); }
};
using EnginePtr = std::unique_ptr<LevyEngine, EngineDeleter>;

EnginePtr NewEngine() { return EnginePtr(levy_engine_create()); }

TEST(Engine, EveryCallMatchesItsEntryPoint) {
    EnginePtr engine = NewEngine();
    ASSERT_NE(engine, nullptr);
    EntryPointCalls entryPoints;
    EngineCalls onEngine{engine.get()};
    int index = 0;
    for (const MixedCase& c : MixedCases()) {
        Trace expected, actual;
        PlayCase(entryPoints, c, expected);
        PlayCase(onEngine, c, actual);
        ASSERT_EQ(actual.Bytes(), expected.Bytes())
            << "case " << index << ": code '" << c.stateCode << "', " << c.month << "/" << c.day << "/" << c.year;
        ++index;
    }
}

// Two engines interleaved call by call give what each gives alone: neither
// reads the other's date or state code.
TEST(Engine, InterleavedEnginesKeepTheirOwnState) {
    EnginePtr a = NewEngine(), b = NewEngine(), alone = NewEngine();
    ASSERT_TRUE(a && b && alone);
    // Local taxes read the state code and date the state call left: a New York
    // City resident in 2001 beside a Maryland employee in 2008.
    AllTaxRecord ny = StateRecord("03/15/2001", "NY", "S", 1500.0L, 26, 1);
    AllTaxRecord md = StateRecord("06/13/2008", "MD", "S", 1500.0L, 26, 1);
    LocalTaxRecord nyc{}, county{};
    nyc.LocalCode.Assign("NYC");
    county.LocalCode.Assign("ALLEGANY");
    for (LocalTaxRecord* l : {&nyc, &county}) {
        l->GrossWages = 1500.0L;
        l->PayPeriods = 26;
        l->Exemptions = 1;
        l->LocalIndex = 1;
        l->FilingStatus.Assign("S");
    }
    levy_calculate_state_tax(alone.get(), &ny);
    LocalTaxRecord nycAlone = nyc;
    const double nycExpected = levy_calculate_one_local_tax(alone.get(), &nycAlone);
    levy_calculate_state_tax(alone.get(), &md);
    LocalTaxRecord countyAlone = county;
    const double countyExpected = levy_calculate_one_local_tax(alone.get(), &countyAlone);
    ASSERT_GT(nycExpected, 0.0);
    ASSERT_EQ(countyExpected, 0.0);  // from 2002 the county tax is withheld with the state's

    levy_calculate_state_tax(a.get(), &ny);
    levy_calculate_state_tax(b.get(), &md);
    EXPECT_EQ(levy_calculate_one_local_tax(a.get(), &nyc), nycExpected);
    EXPECT_EQ(levy_calculate_one_local_tax(b.get(), &county), countyExpected);
}

// A new engine is in the state the entry points start in: no date, so the
// yearly federal amounts (the Social Security wage base, the allowance) are 0.
TEST(Engine, StartsWithoutADate) {
    EnginePtr engine = NewEngine();
    FicaTaxRecord fica{};
    fica.GrossWages = 1000.0L;
    EXPECT_EQ(levy_calculate_fica_tax(engine.get(), &fica), 0.0);
    LevyString10 date;
    levy_date_set(&date, 2008, 6, 13);
    levy_set_date(engine.get(), &date);
    EXPECT_EQ(levy_calculate_fica_tax(engine.get(), &fica), 62.0);
}

TEST(Engine, NullEngineOrRecordGivesZeroAndWritesNothing) {
    EnginePtr engine = NewEngine();
    AllTaxRecord rec = StateRecord("06/13/2008", "CA", "S", 1500.0L, 26, 1);
    const AllTaxRecord before = rec;
    EXPECT_EQ(levy_calculate_state_tax(nullptr, &rec), 0.0);
    levy_calculate_all_tax(nullptr, &rec);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_EQ(levy_calculate_state_tax(engine.get(), nullptr), 0.0);
    EXPECT_EQ(levy_calculate_state_supp_tax_rate(engine.get(), nullptr), 0.0);
    levy_set_date(nullptr, nullptr);
    levy_engine_free(nullptr);
}

// A new engine withholds by the compatible rules; the published ones are
// chosen per engine. Montana, 09/01/2006, semimonthly, married with 4
// exemptions: 31,961.04 - 7,600 = 24,361.04; the rules take 422 + .06 x
// 9,361.04 = 983.66 a year, 40.99 a period; the state's revised 2005 formula
// 478 + .06 x 9,361.04 = 1,039.66, 43.32, withheld as 43.
TEST(Engine, RuleSetIsChosenPerEngine) {
    EnginePtr compatible = NewEngine(), published = NewEngine();
    EXPECT_EQ(levy_engine_rules(compatible.get()), LEVY_RULES_COMPATIBLE);
    ASSERT_EQ(levy_engine_set_rules(published.get(), LEVY_RULES_PUBLISHED), 0);
    EXPECT_EQ(levy_engine_rules(published.get()), LEVY_RULES_PUBLISHED);
    EXPECT_EQ(levy_engine_set_rules(published.get(), 2), -1);
    EXPECT_EQ(levy_engine_set_rules(nullptr, LEVY_RULES_PUBLISHED), -1);
    EXPECT_EQ(levy_engine_rules(published.get()), LEVY_RULES_PUBLISHED) << "a refused value changes nothing";

    AllTaxRecord r = StateRecord("09/01/2006", "MT", "M", 1331.71L, 24, 4);
    AllTaxRecord again = r;
    EXPECT_EQ(levy_calculate_state_tax(compatible.get(), &r), DoubleOf(AsReal6(40.99L)));
    EXPECT_EQ(levy_calculate_state_tax(published.get(), &again), 43.0);
    AllTaxRecord host = StateRecord("09/01/2006", "MT", "M", 1331.71L, 24, 4);
    EXPECT_EQ(T1CalculateStateTax(&host), AsReal6(40.99L)) << "the entry points stay compatible";
}

}  // namespace
}  // namespace levycalc::testing
