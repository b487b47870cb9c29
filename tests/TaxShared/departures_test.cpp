// The state departures from the published rules, as a calculation notes them:
// a paycheck that takes one is flagged with its code in the state's section,
// a paycheck a day outside its dates (or just outside its condition) is not,
// and a corrected one is not flagged where the published rules apply the
// correction. Keeping a statement changes no figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "mixed_cases.h"
#include "taxtypes/departures.h"
#include "taxtypes/trail.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExtendedBits;
using testing::StateRecord;

using Code = DepartureCode;
constexpr RuleSet kCompatible = RuleSet::Compatible;
constexpr RuleSet kPublished = RuleSet::Published;
constexpr Extended kNotChecked = -1.0L;

struct Case {
    const char* why;
    const char* state;
    const char* date;
    const char* status;
    Extended gross;
    std::int32_t periods;
    std::int32_t exemptions;
    RuleSet rules;
    std::vector<Code> flagged;        // every departure the paycheck takes, none for a silent one
    Extended withheld = kNotChecked;  // the worked paycheck's amount, where docs/COVERAGE.md gives one
    Extended fedTax = 0.0L;
    Extended pretax = 0.0L;
    Extended incomeTaxDeductions = 0.0L;
    Extended ficaTax = 0.0L;
    Extended medTax = 0.0L;
    const char* local1 = "";
};

const char* NameOf(Code code) {
    const DepartureInfo* info = DepartureOf(static_cast<int>(code));
    return info ? info->Name.data() : "?";
}

std::string Names(const std::vector<Code>& codes) {
    std::string text;
    for (Code c : codes) text += std::string(text.empty() ? "" : ", ") + NameOf(c);
    return "{" + text + "}";
}

AllTaxRecord RecordOf(const Case& c) {
    AllTaxRecord r = StateRecord(c.date, c.state, c.status, c.gross, c.periods, c.exemptions);
    r.FedTax = c.fedTax;
    r.PretaxDeductions = c.pretax;
    r.IncomeTaxDeductions = c.incomeTaxDeductions;
    r.FicaTax = c.ficaTax;
    r.MedTax = c.medTax;
    r.Local1Code.Assign(c.local1);
    return r;
}

// clang-format off
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Georgia, every date: the allowances of a status it knows; a status it
        // does not know takes none.
        {"GA single", "GA", "06/13/2008", "S", 1000.0L, 26, 1, kCompatible, {Code::GeorgiaAllowances}},
        {"GA single, published rules", "GA", "06/13/2008", "S", 1000.0L, 26, 1, kPublished, {Code::GeorgiaAllowances}},
        {"GA head of household, 2001", "GA", "03/01/2001", "H", 1000.0L, 26, 2, kCompatible, {Code::GeorgiaAllowances}},
        {"GA unknown status: no allowance", "GA", "06/13/2008", "X", 1000.0L, 26, 1, kCompatible, {}},

        // Alabama before 2007, married with exemptions.
        {"AL married, last day of the old formula", "AL", "12/31/2006", "M", 1500.0L, 26, 2, kCompatible,
         {Code::AlabamaMarriedExemptions}, kNotChecked, 100.0L},
        {"AL married, published rules", "AL", "12/31/2006", "M", 1500.0L, 26, 2, kPublished,
         {Code::AlabamaMarriedExemptions}, kNotChecked, 100.0L},
        {"AL 2007 formula", "AL", "01/01/2007", "M", 1500.0L, 26, 2, kCompatible, {}, kNotChecked, 100.0L},
        {"AL married without exemptions", "AL", "12/31/2006", "M", 1500.0L, 26, 0, kCompatible, {}, kNotChecked,
         100.0L},

        // Kentucky's 2008 deduction: 2,050 kept; published 2,100.
        {"KY first day of 2008", "KY", "01/01/2008", "S", 1000.0L, 26, 0, kCompatible,
         {Code::KentuckyStandardDeduction2008}},
        {"KY last day of 2007", "KY", "12/31/2007", "S", 1000.0L, 26, 0, kCompatible, {}},
        {"KY 2008, published rules", "KY", "01/01/2008", "S", 1000.0L, 26, 0, kPublished, {}},
        // Kentucky's earlier table from the announced 06/20/2005 to 08/31/2005,
        // above 8,000 (26,000 - 1,910 = 24,090).
        {"KY announced date", "KY", "06/20/2005", "S", 1000.0L, 26, 0, kCompatible, {Code::KentuckyTables2005Date}},
        {"KY last day of the earlier table, published rules", "KY", "08/31/2005", "S", 1000.0L, 26, 0, kPublished,
         {Code::KentuckyTables2005Date}},
        {"KY the day before the announced date", "KY", "06/19/2005", "S", 1000.0L, 26, 0, kCompatible, {}},
        {"KY revised table", "KY", "09/01/2005", "S", 1000.0L, 26, 0, kCompatible, {}},
        {"KY 7,800 - 1,910 below 8,000: rows alike", "KY", "07/15/2005", "S", 300.0L, 26, 0, kCompatible, {}},

        // Montana: the first 2005 table.
        {"MT worked paycheck", "MT", "09/01/2006", "M", 1331.71L, 24, 4, kCompatible, {Code::MontanaFormula}, 40.99L},
        {"MT worked paycheck, published rules", "MT", "09/01/2006", "M", 1331.71L, 24, 4, kPublished, {}, 43.0L},
        {"MT 2005, published rules: the table stays", "MT", "12/31/2005", "M", 1331.71L, 24, 4, kPublished,
         {Code::MontanaFormula}},
        {"MT first day of 2006, published rules", "MT", "01/01/2006", "M", 1331.71L, 24, 4, kPublished, {}},
        {"MT 2004 table", "MT", "12/31/2004", "M", 1331.71L, 24, 4, kCompatible, {}},

        // Utah from February 2008: the first 2008 table, and rounding to cents.
        {"UT worked paycheck", "UT", "06/22/2008", "S", 6671.63L, 26, 3, kCompatible,
         {Code::UtahFormula2008, Code::UtahRounding2008}, 319.16L},
        {"UT worked paycheck, published rules", "UT", "06/22/2008", "S", 6671.63L, 26, 3, kPublished,
         {Code::UtahRounding2008}, 333.58L},
        {"UT 31 January 2008", "UT", "01/31/2008", "S", 6671.63L, 26, 3, kCompatible, {}},
        {"UT 31 January 2008, published rules", "UT", "01/31/2008", "S", 6671.63L, 26, 3, kPublished, {}},

        // Rhode Island 2008: 2007's exemption and tables.
        {"RI 2008 with an exemption", "RI", "01/01/2008", "S", 2000.0L, 26, 1, kCompatible,
         {Code::RhodeIslandExemption2008, Code::RhodeIslandBrackets2008}},
        {"RI 2008, published rules", "RI", "01/01/2008", "S", 2000.0L, 26, 1, kPublished,
         {Code::RhodeIslandBrackets2008}},
        {"RI 2008 without exemptions", "RI", "01/01/2008", "S", 2000.0L, 26, 0, kCompatible,
         {Code::RhodeIslandBrackets2008}},
        {"RI last day of 2007", "RI", "12/31/2007", "S", 2000.0L, 26, 1, kCompatible, {}},

        // Michigan 10/01/2007 to 12/31/2007: 3.9 percent.
        {"MI worked paycheck", "MI", "10/06/2007", "M", 19958.84L, 26, 4, kCompatible, {Code::MichiganRate2007},
         723.19L, 0.0L, 0.0L, 892.32L},
        {"MI worked paycheck, published rules", "MI", "10/06/2007", "M", 19958.84L, 26, 4, kPublished, {}, 806.64L,
         0.0L, 0.0L, 892.32L},
        {"MI last day of 2007", "MI", "12/31/2007", "M", 19958.84L, 26, 4, kCompatible, {Code::MichiganRate2007},
         kNotChecked, 0.0L, 0.0L, 892.32L},
        {"MI 30 September 2007", "MI", "09/30/2007", "M", 19958.84L, 26, 4, kCompatible, {}, kNotChecked, 0.0L, 0.0L,
         892.32L},
        {"MI first day of 2008", "MI", "01/01/2008", "M", 19958.84L, 26, 4, kCompatible, {}, kNotChecked, 0.0L, 0.0L,
         892.32L},

        // Maryland 2008: the county list, the exemption, Howard and
        // Montgomery, the brackets.
        {"MD worked paycheck: Caroline, one exemption", "MD", "10/17/2008", "M", 1159.17L, 52, 1, kCompatible,
         {Code::MarylandCountyList2008, Code::MarylandExemption2008}, 138.62L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L,
         "CAROLINE"},
        {"MD worked paycheck, published rules", "MD", "10/17/2008", "M", 1159.17L, 52, 1, kPublished,
         {Code::MarylandCountyList2008, Code::MarylandExemption2008}, 138.62L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L,
         "CAROLINE"},
        {"MD last day of 2007", "MD", "12/31/2007", "M", 1159.17L, 52, 1, kCompatible, {}, kNotChecked, 0.0L, 0.0L,
         0.0L, 0.0L, 0.0L, "CAROLINE"},
        {"MD city code: no county", "MD", "10/17/2008", "M", 1159.17L, 52, 0, kCompatible, {}, kNotChecked, 0.0L,
         0.0L, 0.0L, 0.0L, 0.0L, "NYC"},
        {"MD Howard, any case", "MD", "10/17/2008", "S", 1159.17L, 52, 0, kCompatible,
         {Code::MarylandHowardMontgomery2008}, kNotChecked, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, " howard "},
        {"MD Montgomery", "MD", "01/01/2008", "S", 1159.17L, 52, 0, kCompatible, {Code::MarylandHowardMontgomery2008},
         kNotChecked, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, "MONTGOMERY"},
        {"MD Montgomery, published rules", "MD", "01/01/2008", "S", 1159.17L, 52, 0, kPublished,
         {Code::MarylandHowardMontgomery2008}, kNotChecked, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, "MONTGOMERY"},
        {"MD Montgomery, 2007", "MD", "12/31/2007", "S", 1159.17L, 52, 0, kCompatible, {}, kNotChecked, 0.0L, 0.0L,
         0.0L, 0.0L, 0.0L, "MONTGOMERY"},
        {"MD county not in any list", "MD", "10/17/2008", "S", 1159.17L, 52, 0, kCompatible, {}, kNotChecked, 0.0L,
         0.0L, 0.0L, 0.0L, 0.0L, "ZZZ"},
        // 3,500 x 52 - 2,000 = 180,000: above the vendor's single 150,000,
        // below its joint 200,000.
        {"MD single above 150,000", "MD", "06/13/2008", "S", 3500.0L, 52, 0, kCompatible, {Code::MarylandBrackets2008}},
        {"MD single above 150,000, published rules", "MD", "06/13/2008", "S", 3500.0L, 52, 0, kPublished,
         {Code::MarylandBrackets2008}},
        {"MD joint below 200,000", "MD", "06/13/2008", "M", 3500.0L, 52, 0, kCompatible, {}},
        {"MD single above 150,000, 2007", "MD", "12/31/2007", "S", 3500.0L, 52, 0, kCompatible, {}},

        // Massachusetts from 2001: Social Security and Medicare in full.
        {"MA worked paycheck", "MA", "08/13/2007", "M", 3537.34L, 12, 0, kCompatible, {Code::MassachusettsFicaLimit},
         173.14L, 0.0L, 0.0L, 0.0L, 219.32L, 51.29L},
        {"MA worked paycheck, published rules", "MA", "08/13/2007", "M", 3537.34L, 12, 0, kPublished, {}, 178.65L,
         0.0L, 0.0L, 0.0L, 219.32L, 51.29L},
        {"MA first day of 2001", "MA", "01/01/2001", "M", 3537.34L, 12, 0, kCompatible, {Code::MassachusettsFicaLimit},
         kNotChecked, 0.0L, 0.0L, 0.0L, 219.32L, 51.29L},
        {"MA last day of the period method", "MA", "12/31/2000", "M", 3537.34L, 12, 0, kCompatible, {}, kNotChecked,
         0.0L, 0.0L, 0.0L, 219.32L, 51.29L},
        // (62 + 14.50) x 12 = 918, below the 2,000.
        {"MA deduction below the limit", "MA", "08/13/2007", "M", 1000.0L, 12, 0, kCompatible, {}, kNotChecked, 0.0L,
         0.0L, 0.0L, 62.0L, 14.50L},
        // Massachusetts 2008: 2007's exemptions.
        {"MA 2008 with an exemption", "MA", "01/01/2008", "M", 1000.0L, 12, 1, kCompatible,
         {Code::MassachusettsExemptions2008}, kNotChecked, 0.0L, 0.0L, 0.0L, 62.0L, 14.50L},
        {"MA 2008 with an exemption, published rules", "MA", "01/01/2008", "M", 1000.0L, 12, 1, kPublished,
         {Code::MassachusettsExemptions2008}, kNotChecked, 0.0L, 0.0L, 0.0L, 62.0L, 14.50L},
        {"MA 2007 with an exemption", "MA", "12/31/2007", "M", 1000.0L, 12, 1, kCompatible, {}, kNotChecked, 0.0L,
         0.0L, 0.0L, 62.0L, 14.50L},

        // South Carolina, every date: the row of 6 percent less 200 from
        // 10,000 to 15,000.
        {"SC worked paycheck", "SC", "10/10/2006", "S", 597.65L, 26, 1, kCompatible,
         {Code::SouthCarolinaSevenPercentRow}, 16.58L, 0.0L, 49.95L},
        {"SC worked paycheck, published rules", "SC", "10/10/2006", "S", 597.65L, 26, 1, kPublished, {}, 16.77L, 0.0L,
         49.95L},
        {"SC 384.59 x 26 = 9,999.34, just below 10,000", "SC", "10/10/2006", "S", 384.59L, 26, 0, kCompatible, {}},
        {"SC 384.62 x 26 = 10,000.12", "SC", "10/10/2006", "S", 384.62L, 26, 0, kCompatible,
         {Code::SouthCarolinaSevenPercentRow}},
        {"SC 600 x 26 = 15,600: both 7 percent less 300", "SC", "10/10/2006", "S", 600.0L, 26, 0, kCompatible, {}},

        // Wisconsin from 07/2000: 2.55 percent of small wages.
        // 118.77 x 24 = 2,850.48: 72.69 / 24
        {"WI worked paycheck (annual 2,850.48)", "WI", "05/19/2008", "M", 118.77L, 24, 0, kCompatible,
         {Code::WisconsinSmallWages}, 3.03L},
        {"WI worked paycheck, published rules", "WI", "05/19/2008", "M", 118.77L, 24, 0, kPublished,
         {Code::WisconsinSmallWages}, 3.03L},
        {"WI earlier formula", "WI", "06/30/2000", "M", 118.77L, 24, 0, kCompatible, {}},
        {"WI small wages with an exemption", "WI", "05/19/2008", "M", 118.77L, 24, 1, kCompatible, {}},
        // Wisconsin married from 07/2000, 13,470 to 14,950.
        {"WI 538.46 x 26 = 13,999.96: row 2", "WI", "05/19/2008", "M", 538.46L, 26, 0, kCompatible,
         {Code::WisconsinMarriedRow2}},
        {"WI 523.08 x 26 = 13,600.08: row 1 above 13,470", "WI", "07/01/2000", "M", 523.08L, 26, 0, kCompatible,
         {Code::WisconsinMarriedRow2}},
        {"WI row 2, published rules", "WI", "05/19/2008", "M", 538.46L, 26, 0, kPublished,
         {Code::WisconsinMarriedRow2}},
        {"WI 517 x 26 = 13,442: below 13,470", "WI", "05/19/2008", "M", 517.0L, 26, 0, kCompatible, {}},
        {"WI 600 x 26 = 15,600: row 3", "WI", "05/19/2008", "M", 600.0L, 26, 0, kCompatible, {}},
        {"WI row 2, single table", "WI", "05/19/2008", "S", 538.46L, 26, 0, kCompatible, {}},

        // Nebraska 2008, single row over 4,400 (10,400).
        {"NE 2008 single", "NE", "01/01/2008", "S", 400.0L, 26, 0, kCompatible, {Code::NebraskaSingleRow2008}},
        {"NE 2008 single, published rules", "NE", "01/01/2008", "S", 400.0L, 26, 0, kPublished,
         {Code::NebraskaSingleRow2008}},
        {"NE 2007 single", "NE", "12/31/2007", "S", 400.0L, 26, 0, kCompatible, {}},
        {"NE 2008 married", "NE", "01/01/2008", "M", 400.0L, 26, 0, kCompatible, {}},

        // Oklahoma 2006 married, rows with bases 255.50 and 755.50.
        // 3,052.08 x 26 - 4,000 = 75,354.08
        {"OK worked paycheck", "OK", "05/02/2006", "M", 3052.08L, 26, 4, kCompatible,
         {Code::OklahomaMarriedBases2006}, 153.0L},
        {"OK worked paycheck, published rules", "OK", "05/02/2006", "M", 3052.08L, 26, 4, kPublished,
         {Code::OklahomaMarriedBases2006}, 153.0L},
        {"OK 2007", "OK", "01/01/2007", "M", 3052.08L, 26, 4, kCompatible, {}},
        {"OK 2005", "OK", "12/31/2005", "M", 3052.08L, 26, 4, kCompatible, {}},
        // 700 x 26 - 2,000 = 16,200: row 6
        {"OK row over 15,200", "OK", "05/02/2006", "M", 700.0L, 26, 2, kCompatible, {Code::OklahomaMarriedBases2006}},
        // 800 x 26 - 2,000 = 18,800: row 7, whose 395 carries from 255
        {"OK row over 18,000", "OK", "05/02/2006", "M", 800.0L, 26, 2, kCompatible, {}},

        // Oregon 2006: the 03/2003 cap and credit.
        {"OR 2006: cap and credit", "OR", "06/15/2006", "S", 2000.0L, 26, 1, kCompatible, {Code::Oregon2006},
         kNotChecked, 200.0L},
        {"OR 2006, published rules", "OR", "06/15/2006", "S", 2000.0L, 26, 1, kPublished, {Code::Oregon2006},
         kNotChecked, 200.0L},
        {"OR 2006: the credit alone", "OR", "06/15/2006", "S", 2000.0L, 26, 1, kCompatible, {Code::Oregon2006},
         kNotChecked, 100.0L},
        // 100 x 26 = 2,600 of federal tax, below the 3,500, and no exemption.
        {"OR 2006: neither", "OR", "06/15/2006", "S", 2000.0L, 26, 0, kCompatible, {}, kNotChecked, 100.0L},
        {"OR 2005", "OR", "12/31/2005", "S", 2000.0L, 26, 1, kCompatible, {}, kNotChecked, 200.0L},
        {"OR 2007", "OR", "01/01/2007", "S", 2000.0L, 26, 1, kCompatible, {}, kNotChecked, 200.0L},

        // North Carolina 2008: rounded to cents.
        {"NC 2008", "NC", "01/01/2008", "S", 1500.0L, 26, 1, kCompatible, {Code::NorthCarolinaRounding2008}},
        {"NC 2008, published rules", "NC", "01/01/2008", "S", 1500.0L, 26, 1, kPublished,
         {Code::NorthCarolinaRounding2008}},
        {"NC 2007", "NC", "12/31/2007", "S", 1500.0L, 26, 1, kCompatible, {}},
        {"NC 2008, nothing to round", "NC", "01/01/2008", "S", 100.0L, 26, 1, kCompatible, {}},
    };
    return cases;
}
// clang-format on

TEST(StateDepartures, EachIsFlaggedWhereTakenAndOnlyThere) {
    for (const Case& c : Cases()) {
        EngineState engine{};
        engine.Rules = c.rules;
        AllTaxRecord plain = RecordOf(c);
        const Extended withoutTrail = CalculateStateTax(engine, plain);

        Trail t;
        engine.Taken = &t;
        AllTaxRecord noted = RecordOf(c);
        const Extended withTrail = CalculateStateTax(engine, noted);
        engine.Taken = nullptr;

        const std::string where =
            std::string(c.state) + " " + c.date + " " + testing::RuleSetName(c.rules) + ": " + c.why;
        std::vector<Code> flagged;
        for (std::uint32_t i = 0; i < t.DepartureCount; ++i) {
            const Code code = static_cast<Code>(t.Departures[i].Code);
            EXPECT_EQ(t.Departures[i].Tax, TaxOf::State) << where << ": " << NameOf(code);
            flagged.push_back(code);
        }
        std::vector<Code> expected = c.flagged;
        std::sort(flagged.begin(), flagged.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(flagged), Names(expected)) << where;

        EXPECT_EQ(ExtendedBits(withTrail), ExtendedBits(withoutTrail)) << where << ": the statement moved the result";
        if (!(c.withheld == kNotChecked)) {
            EXPECT_EQ(ExtendedBits(withTrail), ExtendedBits(AsReal6(c.withheld)))
                << where << " (got " << DoubleOf(withTrail) << ")";
        }
    }
}

// The table above covers every state departure: each is flagged by some
// paycheck under the compatible rules and silent for another; a corrected one
// is silent under the published rules somewhere, a secondary or open one is
// flagged under them too.
TEST(StateDepartures, TheCasesCoverEveryStateDeparture) {
    for (const DepartureInfo& d : kDepartures) {
        if (d.Id < Code::GeorgiaAllowances) continue;  // the federal and payroll-wide ones
        bool flaggedCompatible = false, silentCompatible = false, flaggedPublished = false, silentPublished = false;
        for (const Case& c : Cases()) {
            const bool flagged = std::find(c.flagged.begin(), c.flagged.end(), d.Id) != c.flagged.end();
            const bool sameState = DepartureOf(static_cast<int>(d.Id))->Name.substr(0, 2) == c.state;
            if (!sameState) continue;
            (c.rules == kCompatible ? (flagged ? flaggedCompatible : silentCompatible)
                                    : (flagged ? flaggedPublished : silentPublished)) = true;
        }
        EXPECT_TRUE(flaggedCompatible) << d.Name;
        EXPECT_TRUE(silentCompatible) << d.Name;
        if (d.Standing == DepartureStanding::Corrected) {
            EXPECT_TRUE(silentPublished) << d.Name;
        } else {
            EXPECT_TRUE(flaggedPublished) << d.Name;
        }
    }
}

// A corrected departure's step shows the value these rules used beside the
// published one.
TEST(StateDepartures, ACorrectedOneShowsTheValueUsedAndThePublishedOne) {
    struct Shown {
        Case paycheck;
        Code code;
        ValueForm form;
        Extended used, published;  // as the calculation holds them
    };
    // clang-format off
    const Shown shown[] = {
        {{"KY deduction", "KY", "01/01/2008", "S", 1000.0L, 26, 0, kCompatible, {}},
         Code::KentuckyStandardDeduction2008, ValueForm::Cents, 2050.0L, 2100.0L},
        {{"RI exemption", "RI", "01/01/2008", "S", 2000.0L, 26, 1, kCompatible, {}},
         Code::RhodeIslandExemption2008, ValueForm::Cents, 3400.0L, 3500.0L},
        {{"MI rate", "MI", "10/06/2007", "M", 19958.84L, 26, 4, kCompatible, {}, kNotChecked, 0.0L, 0.0L, 892.32L},
         Code::MichiganRate2007, ValueForm::Rate, 0.039L, 0.0435L},
        // (219.32 + 51.29) x 12, stored, against the 2,000 Circular M allows.
        {{"MA deduction", "MA", "08/13/2007", "M", 3537.34L, 12, 0, kCompatible, {}, kNotChecked, 0.0L, 0.0L, 0.0L,
          219.32L, 51.29L},
         Code::MassachusettsFicaLimit, ValueForm::Cents, AsReal6(3247.32L), 2000.0L},
        // The row rates, as the tables store them.
        {{"SC row", "SC", "10/10/2006", "S", 597.65L, 26, 1, kCompatible, {}, kNotChecked, 0.0L, 49.95L},
         Code::SouthCarolinaSevenPercentRow, ValueForm::Rate, AsReal6(0.06L), AsReal6(0.07L)},
    };
    // clang-format on
    for (const Shown& c : shown) {
        // The steps come from an engine of the interface that keeps a
        // statement: the build of the calculations that notes them.
        LevyEngine* engine = levy_engine_create();
        ASSERT_NE(engine, nullptr);
        ASSERT_EQ(levy_engine_set_trail(engine, 1), 0);
        ASSERT_EQ(levy_engine_set_rules(engine,
                                        c.paycheck.rules == kPublished ? LEVY_RULES_PUBLISHED : LEVY_RULES_COMPATIBLE),
                  0);
        AllTaxRecord r = RecordOf(c.paycheck);
        levy_calculate_state_tax(engine, &r);

        int found = 0;
        for (int32_t i = 0; i < levy_trail_count(engine); ++i) {
            LevyTrailStep step;
            levy_trail_step_init(&step);
            ASSERT_EQ(levy_trail_step(engine, i, &step), 0);
            if (step.kind != LEVY_STEP_DEPARTURE || step.departure != static_cast<int32_t>(c.code)) continue;
            ++found;
            EXPECT_EQ(step.tax, LEVY_TAX_STATE) << c.paycheck.why;
            EXPECT_EQ(step.form, static_cast<int32_t>(c.form)) << c.paycheck.why;
            EXPECT_EQ(step.value, DoubleOf(c.used)) << c.paycheck.why << ": " << step.value_text;
            ASSERT_EQ(step.operand_count, 1) << c.paycheck.why;
            EXPECT_EQ(step.operands[0], DoubleOf(c.published)) << c.paycheck.why << ": " << step.operand_texts[0];
        }
        EXPECT_EQ(found, 1) << c.paycheck.why;
        EXPECT_EQ(levy_trail_dropped(engine), 0) << c.paycheck.why;
        levy_engine_free(engine);
    }
}

// Over the mixed payroll (every state code, dates around every cutover, both
// rule sets), a statement kept changes neither the state tax nor the record,
// and the state calculation notes only state departures, in its own section.
TEST(StateDepartures, KeepingAStatementChangesNoFigure) {
    for (const RuleSet rules : {kCompatible, kPublished}) {
        for (const testing::MixedCase& c : testing::MixedCases()) {
            EngineState plainEngine{};
            plainEngine.Rules = rules;
            AllTaxRecord plain = testing::RecordOf(c);
            const Extended withoutTrail = CalculateStateTax(plainEngine, plain);

            Trail t;
            EngineState engine{};
            engine.Rules = rules;
            engine.Taken = &t;
            AllTaxRecord noted = testing::RecordOf(c);
            const Extended withTrail = CalculateStateTax(engine, noted);
            engine.Taken = nullptr;

            const std::string where = std::string(c.stateCode) + " " + std::to_string(c.month) + "/" +
                                      std::to_string(c.day) + "/" + std::to_string(c.year) + " " +
                                      testing::RuleSetName(rules);
            ASSERT_EQ(ExtendedBits(withTrail), ExtendedBits(withoutTrail)) << where;
            ASSERT_EQ(std::memcmp(&noted, &plain, sizeof plain), 0) << where << ": the record differs";
            for (std::uint32_t i = 0; i < t.DepartureCount; ++i) {
                EXPECT_EQ(t.Departures[i].Tax, TaxOf::State) << where;
                EXPECT_GE(t.Departures[i].Code, static_cast<std::uint8_t>(Code::GeorgiaAllowances)) << where;
            }
        }
    }
}

}  // namespace
}  // namespace levycalc
