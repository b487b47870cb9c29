// The places where the compatible rules depart from what the government or a
// state published for the same pay dates, each with one identity: the number
// and name a paycheck's result, the statement of a calculation, the list of
// departures in docs/COVERAGE.md and the tests all use. A calculation under the
// compatible rules that takes the departing value or formula notes it
// (trail.h); under the published rules a corrected departure is not taken, so
// it is not noted, and one still uncorrected is noted as under the compatible
// rules.
#pragma once

#include "taxtypes/compile_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace levycalc {

// Numbered from 1 without gaps; a departure keeps its number and name (the C
// header gives the same numbers as LEVY_DEPARTURE_...).
enum class DepartureCode : std::uint8_t {
    None = 0,
    SsWageBase2008 = 1,
    FedSingleRow2007 = 2,
    FedMarriedRowBases = 3,
    GeorgiaAllowances = 4,
    AlabamaMarriedExemptions = 5,
    KentuckyStandardDeduction2008 = 6,
    KentuckyTables2005Date = 7,
    MontanaFormula = 8,
    UtahFormula2008 = 9,
    UtahRounding2008 = 10,
    RhodeIslandExemption2008 = 11,
    RhodeIslandBrackets2008 = 12,
    MichiganRate2007 = 13,
    MarylandCountyList2008 = 14,
    MarylandExemption2008 = 15,
    MarylandHowardMontgomery2008 = 16,
    MarylandBrackets2008 = 17,
    MassachusettsFicaLimit = 18,
    MassachusettsExemptions2008 = 19,
    SouthCarolinaSevenPercentRow = 20,
    WisconsinSmallWages = 21,
    WisconsinMarriedRow2 = 22,
    NebraskaSingleRow2008 = 23,
    OklahomaMarriedBases2006 = 24,
    Oregon2006 = 25,
    NorthCarolinaRounding2008 = 26,
};

inline constexpr std::size_t kDepartureCount = 26;

// How sure the departure is, as docs/COVERAGE.md grades it.
enum class DepartureStanding : std::uint8_t {
    // A publication was read: the published rule set applies the published
    // rule (from the dates given in the list).
    Corrected = 1,
    // Only a payroll vendor's coding or another engine gives the published
    // value: both rule sets keep these rules.
    Secondary = 2,
    // The direction is clear, the exact value or date is not: both rule sets
    // keep these rules.
    Open = 3,
};

struct DepartureInfo {
    DepartureCode Id;
    std::string_view Name;  // as LEVY_DEPARTURE_ spells it, without the prefix
    DepartureStanding Standing;
    std::string_view Text;  // what these rules take, against what was published
};

// clang-format off
inline constexpr DepartureInfo kDepartures[kDepartureCount] = {
    {DepartureCode::SsWageBase2008, "SS_WAGE_BASE_2008", DepartureStanding::Corrected,
     "2008 Social Security wage base: these rules keep 97,500.00 (2007's); published 102,000.00"},
    {DepartureCode::FedSingleRow2007, "FED_SINGLE_ROW_2007", DepartureStanding::Open,
     "2007 federal single table, row over 351,650: base 101,469.75; the row below reaches 101,469.25"},
    {DepartureCode::FedMarriedRowBases, "FED_MARRIED_ROW_BASES", DepartureStanding::Open,
     "federal married row base 0.50 above the amount the row below reaches (07/2001 to 12/2001 over 302,050; "
     "01/2003 to 06/2003 over 316,850; 2005 over 66,200)"},
    {DepartureCode::GeorgiaAllowances, "GA_ALLOWANCES", DepartureStanding::Secondary,
     "Georgia allowances by status in place of the standard deduction and the personal and dependent allowances"},
    {DepartureCode::AlabamaMarriedExemptions, "AL_MARRIED_EXEMPTIONS", DepartureStanding::Secondary,
     "Alabama married with exemptions before 2007: 3,000 + (E - 1) x 300; published 3,000 + E x 300"},
    {DepartureCode::KentuckyStandardDeduction2008, "KY_STANDARD_DEDUCTION_2008", DepartureStanding::Corrected,
     "2008 Kentucky standard deduction: these rules keep 2,050 (2007's); published 2,100"},
    {DepartureCode::KentuckyTables2005Date, "KY_TABLES_2005_DATE", DepartureStanding::Open,
     "Kentucky's revised 2005 tables from 09/01/2005; the state announced them for 06/20/2005"},
    {DepartureCode::MontanaFormula, "MT_FORMULA", DepartureStanding::Corrected,
     "Montana from 2005: the first 2005 table, rounded to cents; published the revised 2005 formula, rounded to "
     "the dollar"},
    {DepartureCode::UtahFormula2008, "UT_FORMULA_2008", DepartureStanding::Corrected,
     "Utah 2008: the first 2008 table less 125 per exemption; published 5 percent less the withholding allowance"},
    {DepartureCode::UtahRounding2008, "UT_ROUNDING_2008", DepartureStanding::Secondary,
     "Utah 2008: rounded to cents; a payroll vendor rounds to the dollar"},
    {DepartureCode::RhodeIslandExemption2008, "RI_EXEMPTION_2008", DepartureStanding::Corrected,
     "2008 Rhode Island exemption: these rules keep 3,400 (2007's); published 3,500"},
    {DepartureCode::RhodeIslandBrackets2008, "RI_BRACKETS_2008", DepartureStanding::Secondary,
     "2008 Rhode Island brackets: these rules keep the 2007 tables; a payroll vendor codes new brackets"},
    {DepartureCode::MichiganRate2007, "MI_RATE_2007", DepartureStanding::Corrected,
     "Michigan from 10/01/2007 to 12/31/2007: 3.9 percent; published 4.35 percent"},
    {DepartureCode::MarylandCountyList2008, "MD_COUNTY_LIST_2008", DepartureStanding::Secondary,
     "Maryland 2008 county rates that already hold the state's top rate, on top of the state's 4.75 percent; "
     "published the state part plus the county's own rate"},
    {DepartureCode::MarylandExemption2008, "MD_EXEMPTION_2008", DepartureStanding::Secondary,
     "Maryland 2008 exemption: 2,400; a payroll vendor codes 3,200"},
    {DepartureCode::MarylandHowardMontgomery2008, "MD_HOWARD_MONTGOMERY_2008", DepartureStanding::Secondary,
     "Maryland 2008: Howard and Montgomery missing from the county list (3.1 percent); their rate is 3.20 percent"},
    {DepartureCode::MarylandBrackets2008, "MD_BRACKETS_2008", DepartureStanding::Secondary,
     "Maryland 2008: 4.75 percent on every amount above 5,000; a payroll vendor codes 5, 5.25 and 5.5 percent "
     "brackets"},
    {DepartureCode::MassachusettsFicaLimit, "MA_FICA_LIMIT", DepartureStanding::Corrected,
     "Massachusetts from 2001: Social Security and Medicare deducted in full while the estimate is 2,000 or less; "
     "published at most 2,000"},
    {DepartureCode::MassachusettsExemptions2008, "MA_EXEMPTIONS_2008", DepartureStanding::Secondary,
     "Massachusetts 2008 exemptions: 4,125 and E x 1,000 + 3,125; a payroll vendor codes 4,400 and "
     "E x 1,000 + 3,400"},
    {DepartureCode::SouthCarolinaSevenPercentRow, "SC_SEVEN_PERCENT_ROW", DepartureStanding::Corrected,
     "South Carolina: 6 percent less 200 from 8,000 to 15,000, 7 percent less 300 from 15,000; published 7 percent "
     "less 300 from 10,000"},
    {DepartureCode::WisconsinSmallWages, "WI_SMALL_WAGES", DepartureStanding::Secondary,
     "Wisconsin from 07/2000: 2.55 percent of small wages with no exemptions, a rule of the earlier formula"},
    {DepartureCode::WisconsinMarriedRow2, "WI_MARRIED_ROW2", DepartureStanding::Secondary,
     "Wisconsin married from 07/2000, second row: over 13,717, base 382; by the formula over 13,470, base 366.62"},
    {DepartureCode::NebraskaSingleRow2008, "NE_SINGLE_ROW_2008", DepartureStanding::Open,
     "Nebraska 2008 single, row over 4,400: base 51.76; the row below reaches 51.70"},
    {DepartureCode::OklahomaMarriedBases2006, "OK_MARRIED_BASES_2006", DepartureStanding::Secondary,
     "Oklahoma 2006 married bases 255.50 and 755.50; by the row arithmetic 255 and 755"},
    {DepartureCode::Oregon2006, "OR_2006", DepartureStanding::Open,
     "Oregon 2006: the 03/2003 federal tax subtraction and exemption credit; the state raised both"},
    {DepartureCode::NorthCarolinaRounding2008, "NC_ROUNDING_2008", DepartureStanding::Secondary,
     "North Carolina 2008: rounded to cents; a payroll vendor rounds to whole dollars"},
};
// clang-format on

consteval bool DeparturesNumberedInOrder() {
    for (std::size_t i = 0; i < kDepartureCount; ++i)
        if (static_cast<std::size_t>(kDepartures[i].Id) != i + 1 || kDepartures[i].Name.empty() ||
            kDepartures[i].Text.empty())
            return false;
    return true;
}
static_assert(DeparturesNumberedInOrder(), "each departure stands at its number, with a name and a text");

// The entry of a departure; nullptr for None or a number that is none.
constexpr const DepartureInfo* DepartureOf(int code) noexcept {
    return code >= 1 && static_cast<std::size_t>(code) <= kDepartureCount ? &kDepartures[code - 1] : nullptr;
}

}  // namespace levycalc
