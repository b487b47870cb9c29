// Maryland county income tax: the county of a Maryland employee, by name, in
// the county rate list in force; 15 percent of the annual wages (at least
// 1,500, at most 2,000) and 2,400 per exemption come off, and the county's rate
// applies when more than 5,000 is left.
#include <array>
#include <string_view>

#include "STRunit/dates.h"
#include "STRunit/strunit.h"
#include "TaxLocal/local_tax.h"

namespace levycalc::local {

namespace {

// A county as the list names it (upper case, at most the 10 characters of a
// locality code) and its rate, a decimal fraction written as text.
struct CountyRate {
    std::string_view Name;
    std::string_view Rate;
};

using Counties = std::array<CountyRate, 24>;

// Comptroller of Maryland, local income tax rates of the withholding
// guidelines. The rates from 2008 include the state's rate.
constexpr Counties kCounties2008 = {{
    {"ALLEGANY", "0.0855"},  {"ANNE ARUND", "0.0810"}, {"BALT CITY", "0.0855"},  {"BALTIMORE", "0.0835"},
    {"CALVERT", "0.0830"},   {"CAROLINE", "0.0815"},   {"CARROLL", "0.0855"},    {"CECIL", "0.0830"},
    {"CHARLES", "0.0840"},   {"DORCHESTER", "0.0815"}, {"FREDERICK", "0.0850"},  {"GARRETT", "0.0815"},
    {"HARFORD", "0.0860"},   {"KENT", "0.0835"},       {"PRINCE GEO", "0.0860"}, {"QUEEN ANNE", "0.0835"},
    {"ST. MARYS", "0.0850"}, {"SOMERSET", "0.0865"},   {"TALBOT", "0.0775"},     {"WASHINGTON", "0.0830"},
    {"WICOMICO", "0.0860"},  {"WORCESTER", "0.0675"},  {"NON-RES", "0.0675"},    {"DELAWARE", "0.03"},
}};

constexpr Counties kCounties2004 = {{
    {"ALLEGANY", "0.0293"},   {"ANNE ARUND", "0.0256"}, {"BALT CITY", "0.0305"}, {"BALTIMORE", "0.0283"},
    {"CALVERT", "0.0280"},    {"CAROLINE", "0.0263"},   {"CARROLL", "0.0305"},   {"CECIL", "0.0280"},
    {"CHARLES", "0.0290"},    {"DORCHESTER", "0.0262"}, {"FREDERICK", "0.0296"}, {"GARRETT", "0.0265"},
    {"HARFORD", "0.0306"},    {"HOWARD", "0.0320"},     {"KENT", "0.0258"},      {"MONTGOMERY", "0.0320"},
    {"PRINCE GEO", "0.0320"}, {"QUEEN ANNE", "0.0285"}, {"ST. MARYS", "0.0310"}, {"SOMERSET", "0.0315"},
    {"TALBOT", "0.0225"},     {"WASHINGTON", "0.0280"}, {"WICOMICO", "0.0310"},  {"WORCESTER", "0.0125"},
}};

constexpr Counties kCountiesBefore2004 = {{
    {"ALLEGANY", "0.0296"},   {"ANNE ARUND", "0.0260"}, {"BALT CITY", "0.0310"}, {"BALTIMORE", "0.0285"},
    {"CALVERT", "0.0260"},    {"CAROLINE", "0.0265"},   {"CARROLL", "0.0285"},   {"CECIL", "0.0285"},
    {"CHARLES", "0.0296"},    {"DORCHESTER", "0.0265"}, {"FREDERICK", "0.0296"}, {"GARRETT", "0.0296"},
    {"HARFORD", "0.0310"},    {"HOWARD", "0.0245"},     {"KENT", "0.0260"},      {"MONTGOMERY", "0.0296"},
    {"PRINCE GEO", "0.0310"}, {"QUEEN ANNE", "0.0285"}, {"ST. MARYS", "0.0310"}, {"SOMERSET", "0.0315"},
    {"TALBOT", "0.0179"},     {"WASHINGTON", "0.0285"}, {"WICOMICO", "0.0310"},  {"WORCESTER", "0.0125"},
}};

// A list with one county's rate changed.
constexpr Counties WithRate(Counties list, std::string_view name, std::string_view rate) {
    for (CountyRate& c : list)
        if (c.Name == name) c.Rate = rate;
    return list;
}
constexpr Counties kCounties2006 = WithRate(kCounties2004, "ST. MARYS", "0.0300");
constexpr Counties kCounties2007 = WithRate(kCounties2006, "PRINCE GEO", "0.0310");

// clang-format off
constexpr Dated<const Counties*> kCountyLists[] = {
    {"01/01/2008", "Comptroller of Maryland, local income tax rates, 2008", &kCounties2008},
    {"01/01/2007", "Comptroller of Maryland, local income tax rates, 2007", &kCounties2007},
    {"01/01/2006", "Comptroller of Maryland, local income tax rates, 2006", &kCounties2006},
    {"01/01/2004", "Comptroller of Maryland, local income tax rates, 2004", &kCounties2004},
    {kEarliest, "Comptroller of Maryland, local income tax rates in force before 2004", &kCountiesBefore2004},
};
// clang-format on

char Upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name as looked up: blanks and control characters removed from both
// ends, the letters a to z in upper case.
bool SameName(std::string_view code, std::string_view name) noexcept {
    while (!code.empty() && static_cast<unsigned char>(code.front()) <= ' ') code.remove_prefix(1);
    while (!code.empty() && static_cast<unsigned char>(code.back()) <= ' ') code.remove_suffix(1);
    if (code.size() != name.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i)
        if (Upper(code[i]) != Upper(name[i])) return false;
    return true;
}

// The county of the list in force that the code names, or null.
const CountyRate* CountyOf(const EngineState& engine, std::string_view code) noexcept {
    for (const CountyRate& c : *InForce<kCountyLists>(engine))
        if (SameName(code, c.Name)) return &c;
    return nullptr;
}

}  // namespace

bool IsMarylandCounty(const EngineState& engine, std::string_view code) noexcept {
    return CountyOf(engine, code) != nullptr;
}

}  // namespace levycalc::local

namespace levycalc {

Extended MarylandStandardDeduction(Extended annualWages) noexcept {
    const Extended fifteenPercent = annualWages * 0.15L;
    if (fifteenPercent > 2000.0L) return 2000.0L;
    if (fifteenPercent < 1500.0L) return 1500.0L;
    return fifteenPercent;
}

}  // namespace levycalc

namespace levycalc::local {

Extended MarylandCounty(LocalFrame& f) noexcept {
    if (!(f.Engine.CurrentStateCode == "MD")) return 0.0L;
    const CountyRate* county = CountyOf(f.Engine, f.Code);
    if (county == nullptr) return 0.0L;

    const Extended w = f.W;
    // The base is a working value, not stored: extended precision, so that a
    // base a hair above or below 5,000 is compared as figured.
    Extended base = w - MarylandStandardDeduction(w);
    base = base - f.PerExemption(2400.0L);
    if (!(base > 5000.0L)) return 0.0L;
    Extended rate = Extended::OfDouble(ParseReal(county->Rate));  // the list's text, read as a double
    if (rate == 0.0L) rate = 0.031L;
    NoteStep(f.Engine, StepKind::Amount, "taxable amount", base, ValueForm::Cents);
    NoteStep(f.Engine, StepKind::Amount, "county rate", rate, ValueForm::Rate);
    const StoredAmount tax(f.Engine, "taxable amount x county rate", base * rate);
    return tax;
}

}  // namespace levycalc::local
