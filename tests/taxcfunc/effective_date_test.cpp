#include "taxcfunc/effective_date.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cstdio>
#include <random>
#include <string>

#include "STRunit/dates.h"
#include "STRunit/strunit.h"

namespace levycalc {
namespace {

struct YearAmounts {
    std::string date;
    Extended wageBase, allowance, single, married;
};

// Each cutover at its boundary days, the forms of the date, and the fallbacks.
TEST(SetDate, YearlyFederalAmounts) {
    const YearAmounts cases[] = {
        {"12/31/2001", 80400.00L, 2900.00L, 4550.00L, 7600.00L},
        {"01/01/2002", 84900.00L, 3000.00L, 4700.00L, 7850.00L},
        {"12/31/2002", 84900.00L, 3000.00L, 4700.00L, 7850.00L},
        {"01/01/2003", 87000.00L, 3050.00L, 4700.00L, 7850.00L},
        {"06/30/2003", 87000.00L, 3050.00L, 4700.00L, 7850.00L},
        {"07/01/2003", 87000.00L, 3100.00L, 4700.00L, 7850.00L},
        {"12/31/2003", 87000.00L, 3100.00L, 4700.00L, 7850.00L},
        {"01/01/2004", 87900.00L, 3100.00L, 4700.00L, 7850.00L},
        {"12/31/2004", 87900.00L, 3100.00L, 4700.00L, 7850.00L},
        {"01/01/2005", 90000.00L, 3200.00L, 4700.00L, 7850.00L},
        {"01/01/2006", 94200.00L, 3300.00L, 4700.00L, 7850.00L},
        {"12/31/2006", 94200.00L, 3300.00L, 4700.00L, 7850.00L},
        {"01/01/2007", 97500.00L, 3400.00L, 4700.00L, 7850.00L},
        {"12/31/2007", 97500.00L, 3400.00L, 4700.00L, 7850.00L},
        {"01/01/2008", 97500.00L, 3500.00L, 4700.00L, 7850.00L},
        {"12/31/2008", 97500.00L, 3500.00L, 4700.00L, 7850.00L},
        {"06/15/07", 97500.00L, 3400.00L, 4700.00L, 7850.00L},             // MM/DD/YY, year 07
        {"061507", 97500.00L, 3400.00L, 4700.00L, 7850.00L},               // MMDDYY
        {"06/15/99", 80400.00L, 2900.00L, 4550.00L, 7600.00L},             // 1999: oldest
        {"01/01/2008 and more", 97500.00L, 3500.00L, 4700.00L, 7850.00L},  // first 10 count
        {"", 80400.00L, 2900.00L, 4550.00L, 7600.00L},
        {"0", 80400.00L, 2900.00L, 4550.00L, 7600.00L},
        {"1/15/2007", 80400.00L, 2900.00L, 4550.00L, 7600.00L},   // nine characters
        {" 1/15/2007", 94200.00L, 3300.00L, 4700.00L, 7850.00L},  // sorts before 2007/01/01
        // Ten characters are read as MM/DD/YYYY unchecked: "e!!!/ga/ba" sorts after
        // every cutover, so this text selects the newest rules.
        {"garbage!!!", 97500.00L, 3500.00L, 4700.00L, 7850.00L},
    };
    for (const auto& c : cases) {
        EngineState s{};
        SetDate(s, c.date);
        EXPECT_EQ(static_cast<Extended>(s.SsWageBase), c.wageBase) << c.date;
        EXPECT_EQ(static_cast<Extended>(s.AllowanceAmount), c.allowance) << c.date;
        EXPECT_EQ(static_cast<Extended>(s.StdDeductionSingle), c.single) << c.date;
        EXPECT_EQ(static_cast<Extended>(s.StdDeductionMarried), c.married) << c.date;
    }
}

TEST(SetDate, KeepsTheCallersFormAndAtMostTenCharacters) {
    EngineState s{};
    SetDate(s, "06/15/07");
    EXPECT_EQ(s.EffectiveDate.View(), "06/15/07");
    SetDate(s, "01/02/2008XYZ");
    EXPECT_EQ(s.EffectiveDate.View(), "01/02/2008");
    EXPECT_EQ(s.NormalizedDate.View(), "2008/01/02");
}

// A zero-filled state (before any date is set) and a blank date answer every
// cutover alike: both come before it.
TEST(OnOrAfter, UnsetAndBlankDatesPrecedeEveryCutover) {
    EngineState unset{};
    EngineState blank{};
    SetDate(blank, "");
    for (const Cutover& c : {Cutover("01/01/2001"), Cutover("07/01/2003"), Cutover("01/01/1900")}) {
        EXPECT_FALSE(OnOrAfter(unset, c));
        EXPECT_FALSE(OnOrAfter(blank, c));
    }
    EXPECT_TRUE(OnOrAfter(unset, kEarliest));
    EngineState dated{};
    SetDate(dated, "07/01/2003");
    EXPECT_TRUE(OnOrAfter(dated, Cutover("07/01/2003")));
    EXPECT_FALSE(OnOrAfter(dated, Cutover("07/02/2003")));
}

// One state through a run of dates, each set again and back and forth, ends
// each call as a state that only ever saw that date.
TEST(SetDate, EachDateAsOnAFreshState) {
    const char* const dates[] = {"",           "",           "03/15/2008", "03/15/2008", "03/15/2008XYZ",
                                 "12/31/2001", "03/15/2008", "061507",     "06/15/07",   "",
                                 "07/01/2003", "06/30/2003", "00/00/0000", "garbage!!!", "03/15/2008"};
    EngineState s{};
    for (const char* date : dates) {
        SetDate(s, date);
        EngineState fresh{};
        SetDate(fresh, date);
        EXPECT_EQ(s.EffectiveDate.View(), fresh.EffectiveDate.View()) << date;
        EXPECT_EQ(s.NormalizedDate.View(), fresh.NormalizedDate.View()) << date;
        for (const Cutover& c : {Cutover("01/01/2002"), Cutover("07/01/2003"), Cutover("01/01/2008")})
            EXPECT_EQ(OnOrAfter(s, c), OnOrAfter(fresh, c)) << date;
        EXPECT_EQ(static_cast<Extended>(s.SsWageBase), static_cast<Extended>(fresh.SsWageBase)) << date;
        EXPECT_EQ(static_cast<Extended>(s.AllowanceAmount), static_cast<Extended>(fresh.AllowanceAmount)) << date;
    }
}

// Dates of the usual form are normalized and placed without the general
// routines; the result must be theirs for every text near that form.
TEST(SetDate, NormalizesAndPlacesAsTheGeneralRoutines) {
    const char alphabet[] = {'0', '1', '9', '/', ' ', '.', ':', '\0', '\xB0', 'O'};
    std::mt19937 rng(1231);
    for (int i = 0; i < 200000; ++i) {
        char text[11];
        std::snprintf(text, sizeof text, "%02u/%02u/%04u", static_cast<unsigned>(rng() % 100),
                      static_cast<unsigned>(rng() % 100), static_cast<unsigned>(rng() % 10000));
        std::string date(text, 10);
        if (i % 7 == 0) date = "00/00/0000";
        for (int k = rng() % 3; k > 0; --k) date[rng() % 10] = alphabet[rng() % sizeof alphabet];
        EngineState s{};
        SetDate(s, date);
        const CountedString<10> normalized = NormalizeDate(date);
        ASSERT_EQ(s.NormalizedDate.View(), normalized.View()) << date;
        ASSERT_EQ(s.NormalizedPosition, PositionOfDate(normalized.View())) << date;
    }
}

TEST(SetStateCode, KeepsTwoCharacters) {
    EngineState s{};
    SetStateCode(s, "MDX");
    EXPECT_EQ(s.CurrentStateCode.View(), "MD");
    SetStateCode(s, "");
    EXPECT_EQ(s.CurrentStateCode.View(), "");
}

// Changing the rule set after a date is set derives the date's amounts again;
// on an engine without a date every amount stays 0.
TEST(SetRules, DerivesTheDatedAmountsAgain) {
    EngineState s{};
    SetRules(s, RuleSet::Published);
    EXPECT_EQ(s.Rules, RuleSet::Published);
    EXPECT_EQ(static_cast<Extended>(s.SsWageBase), 0.0L);
    EXPECT_EQ(static_cast<Extended>(s.AllowanceAmount), 0.0L);

    SetDate(s, "06/15/2008");
    EXPECT_EQ(static_cast<Extended>(s.SsWageBase), 102000.00L);
    SetRules(s, RuleSet::Compatible);
    EXPECT_EQ(static_cast<Extended>(s.SsWageBase), 97500.00L);
    EXPECT_EQ(static_cast<Extended>(s.AllowanceAmount), 3500.00L);
    EXPECT_EQ(s.EffectiveDate.View(), "06/15/2008");
    SetRules(s, RuleSet::Published);
    EXPECT_EQ(static_cast<Extended>(s.SsWageBase), 102000.00L);

    SetDate(s, "12/31/2007");  // before 2008 the rule sets agree
    EXPECT_EQ(static_cast<Extended>(s.SsWageBase), 97500.00L);
}

}  // namespace
}  // namespace levycalc
