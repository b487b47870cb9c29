// Maryland ("MD"): the state and the county income tax withheld together.
// From 2002 the state part is a flat rate on the wages less a standard
// deduction and 2,400 per exemption, and the county part comes from the county
// rate list of the local taxes (a default rate when the county is not given or
// not found). Before 2002 the state part is a graduated schedule and the county
// part a percentage of it, chosen by a two-digit county code in the local
// codes. The period's result is rounded to cents.
#include <array>
#include <cstddef>
#include <string_view>

#include "STRunit/dates.h"
#include "STRunit/strunit.h"
#include "TaxLocal/local_tax.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Comptroller of Maryland, withholding tax facts and percentage method
// tables, annual payroll period: the state rates. Every status alike.
constexpr BracketRow kMaryland2004[] = {{0.0L, 0.0L, 0.0L}, {5000.0L, 0.0L, 0.0475L}};
// clang-format off
constexpr BracketRow kMaryland2002[] = {
    {0.0L, 0.0L, 0.02L}, {1000.0L, 20.0L, 0.03L}, {2000.0L, 50.0L, 0.04L}, {3000.0L, 90.0L, 0.0475L}};
constexpr BracketRow kMaryland2001[] = {
    {0.0L, 0.0L, 0.02L}, {1000.0L, 20.0L, 0.03L}, {2000.0L, 50.0L, 0.04L}, {3000.0L, 90.0L, 0.048L}};
constexpr BracketRow kMaryland2000[] = {
    {0.0L, 0.0L, 0.02L}, {1000.0L, 20.0L, 0.03L}, {2000.0L, 50.0L, 0.04L}, {3000.0L, 90.0L, 0.0485L}};
static_assert(BaseTaxCarries(kMaryland2002, kCent) && BaseTaxCarries(kMaryland2001, kCent) &&
              BaseTaxCarries(kMaryland2000, kCent));

constexpr Dated<BracketSet> kStateRates[] = {
    {"01/01/2004", "Comptroller of Maryland, withholding tax facts, 2004", kMaryland2004},
    {"01/01/2002", "Comptroller of Maryland, withholding tax facts, 2002", kMaryland2002},
    {"01/01/2001", "Comptroller of Maryland, withholding tax facts, 2001", kMaryland2001},
    {kEarliest, "Comptroller of Maryland, withholding tax facts, 2000", kMaryland2000},
};

// The exemption amount of the graduated method before 2002.
constexpr Dated<Extended> kExemptionBefore2002[] = {
    {"01/01/2001", "Comptroller of Maryland, withholding tax facts, 2001", 2100.0L},
    {kEarliest, "Comptroller of Maryland, withholding tax facts, 2000", 1850.0L},
};

// County schedules before 2002: the county's percentage (the code) of the
// state's 2, 3, 4 and 5 percent schedule, one set for every date and status.
constexpr BracketRow kCounty60[] = {
    {0.0L, 0.0L, 0.012L}, {1000.0L, 12.0L, 0.018L}, {2000.0L, 30.0L, 0.024L}, {3000.0L, 54.0L, 0.03L}};
constexpr BracketRow kCounty58[] = {
    {0.0L, 0.0L, 0.0116L}, {1000.0L, 11.60L, 0.0174L}, {2000.0L, 29.0L, 0.0232L}, {3000.0L, 52.20L, 0.029L}};
constexpr BracketRow kCounty56[] = {
    {0.0L, 0.0L, 0.0112L}, {1000.0L, 11.20L, 0.0168L}, {2000.0L, 28.0L, 0.0224L}, {3000.0L, 50.40L, 0.028L}};
constexpr BracketRow kCounty55[] = {
    {0.0L, 0.0L, 0.011L}, {1000.0L, 11.0L, 0.0165L}, {2000.0L, 27.50L, 0.022L}, {3000.0L, 49.50L, 0.0275L}};
constexpr BracketRow kCounty50[] = {
    {0.0L, 0.0L, 0.01L}, {1000.0L, 10.0L, 0.015L}, {2000.0L, 25.0L, 0.02L}, {3000.0L, 45.0L, 0.025L}};
constexpr BracketRow kCounty48[] = {
    {0.0L, 0.0L, 0.0096L}, {1000.0L, 9.60L, 0.0144L}, {2000.0L, 24.0L, 0.0192L}, {3000.0L, 43.20L, 0.024L}};
constexpr BracketRow kCounty35[] = {
    {0.0L, 0.0L, 0.007L}, {1000.0L, 7.0L, 0.0105L}, {2000.0L, 17.50L, 0.014L}, {3000.0L, 31.50L, 0.0175L}};
constexpr BracketRow kCounty20[] = {
    {0.0L, 0.0L, 0.004L}, {1000.0L, 4.0L, 0.006L}, {2000.0L, 10.0L, 0.008L}, {3000.0L, 18.0L, 0.01L}};
static_assert(BaseTaxCarries(kCounty60, kCent) && BaseTaxCarries(kCounty58, kCent) &&
              BaseTaxCarries(kCounty56, kCent) && BaseTaxCarries(kCounty55, kCent) &&
              BaseTaxCarries(kCounty50, kCent) && BaseTaxCarries(kCounty48, kCent) &&
              BaseTaxCarries(kCounty35, kCent) && BaseTaxCarries(kCounty20, kCent));

// A county code of the local codes, tried in this order: chosen when
// Local1Code is the code, or when Local2Code is and Local1Code is none of the
// codes that keep Local2Code from choosing it.
struct CountyCode {
    std::string_view Code;
    std::array<std::string_view, 8> Local1Stops;
    BracketSet Rows;
};

constexpr CountyCode kCountyCodes[] = {
    {"60", {"20", "35", "48", "50", "55", "56", "58"}, kCounty60},
    {"58", {"20", "40", "35", "48", "50", "55", "56", "60"}, kCounty58},
    {"56", {"20", "40", "35", "48", "50", "55", "58", "60"}, kCounty56},
    {"55", {"20", "35", "48", "50", "56", "58", "60"}, kCounty55},
    {"50", {"20", "35", "48", "55", "56", "58", "60"}, kCounty50},
    {"48", {"20", "35", "50", "55", "56", "58", "60"}, kCounty48},
    {"35", {"20", "48", "50", "55", "56", "58", "60"}, kCounty35},
    {"20", {"35", "48", "50", "55", "56", "58", "60"}, kCounty20},
};
// clang-format on

bool IsOneOf(std::string_view text, const std::array<std::string_view, 8>& list) noexcept {
    for (std::string_view v : list)
        if (!v.empty() && text == v) return true;
    return false;
}

// The county schedule the local codes choose, or null. With Local1Code blank,
// a Local2Code that is none of the other codes chooses the 50 percent
// schedule. Where no code is chosen at all (Local1Code holds a text that is no
// county code and Local2Code does not choose one), there is no county part: it
// is never figured on the state's own schedule, whose rows are the ones last
// written to the table at that point.
const CountyCode* ChosenCounty(std::string_view local1, std::string_view local2) noexcept {
    for (const CountyCode& c : kCountyCodes) {
        if (local1 == c.Code || (local2 == c.Code && !IsOneOf(local1, c.Local1Stops))) return &c;
        if (c.Code == "50" && IsBlank(local1) && (IsBlank(local2) || !IsOneOf(local2, c.Local1Stops))) return &c;
    }
    return nullptr;
}

// 2008, where these rules depart from what a payroll vendor codes for Maryland
// (the county rates of the local taxes' 2008 list, the exemption, the
// brackets) and from the counties' own 2008 rates.
constexpr Cutover kMaryland2008{"01/01/2008"};

// Where a payroll vendor's 2008 brackets rise above 4.75 percent: above
// 150,000 single, 200,000 joint.
constexpr Extended kVendorTopSingle2008 = 150000.0L;
constexpr Extended kVendorTopJoint2008 = 200000.0L;

// The local code names Howard or Montgomery, as the county lists before 2008
// spell them (the ends trimmed, any case, as the county lookup compares).
bool NamesHowardOrMontgomery(std::string_view code) noexcept {
    while (!code.empty() && static_cast<unsigned char>(code.front()) <= ' ') code.remove_prefix(1);
    while (!code.empty() && static_cast<unsigned char>(code.back()) <= ' ') code.remove_suffix(1);
    const auto same = [code](std::string_view name) {
        if (code.size() != name.size()) return false;
        for (std::size_t i = 0; i < code.size(); ++i) {
            const char c = code[i] >= 'a' && code[i] <= 'z' ? static_cast<char>(code[i] - 'a' + 'A') : code[i];
            if (c != name[i]) return false;
        }
        return true;
    };
    return same("HOWARD") || same("MONTGOMERY");
}

void MarylandFrom2002(M2ZFrame& f) noexcept {
    StoredAmount t(f.Engine, "taxable amount", f.W - MarylandStandardDeduction(f.W));
    // The exemption amount in whole dollars, exact for every count.
    t = t - static_cast<Extended>(std::int64_t{f.E()} * 2400);
    Departing(f.Engine, [&] {
        if (OnOrAfter(f.Engine, kMaryland2008) && f.E() != 0)
            NoteDeparture(f.Engine, DepartureCode::MarylandExemption2008);
    });
    if (t <= 5000.0L) return;

    // Only the rate of the row that holds T is used, on the whole of T.
    f.A = t;
    f.Tax = t * f.BracketRowOfA(InForce<kStateRates>(f.Engine)).Rate;
    Departing(f.Engine, [&] {
        const Extended top = f.StatusLetter() == 'M' ? kVendorTopJoint2008 : kVendorTopSingle2008;
        if (OnOrAfter(f.Engine, kMaryland2008) && t > top) NoteDeparture(f.Engine, DepartureCode::MarylandBrackets2008);
    });

    const Real6Local county = CalculateLocalTax(f.Engine, f.Rec.Local1Code, f.Rec.StateStatus, f.P(), f.Rec.GrossWages,
                                                f.Rec.PretaxDeductions, f.E());
    if (IsBlank(f.Rec.Local1Code.View()) || county == 0.0L) {
        f.Tax = f.Tax + t * 0.031L;  // the default county rate
        // Howard and Montgomery are not in the 2008 list: the default rate,
        // where their own rate is 3.20 percent.
        Departing(f.Engine, [&] {
            if (OnOrAfter(f.Engine, kMaryland2008) && NamesHowardOrMontgomery(f.Rec.Local1Code.View()))
                NoteDeparture(f.Engine, DepartureCode::MarylandHowardMontgomery2008);
        });
    } else {
        f.Tax = f.Tax + county * f.P();
        // A county's 2008 rate already holds the state's top rate, and comes
        // on top of the state part here (a city code is no county).
        Departing(f.Engine, [&] {
            if (OnOrAfter(f.Engine, kMaryland2008) && !IsCityCode(f.Rec.Local1Code))
                NoteDeparture(f.Engine, DepartureCode::MarylandCountyList2008);
        });
    }
}

void MarylandBefore2002(M2ZFrame& f) noexcept {
    if (f.W < 5000.0L) return;
    const Extended exemption = InForce<kExemptionBefore2002>(f.Engine);
    // The county's taxable amount; the state's is the same raised to 0.
    StoredAmount u(f.Engine, "taxable amount", f.W - MarylandStandardDeduction(f.W));
    u = u - f.PerExemption(exemption);
    if (u < 0.0L) f.A = 0.0L;
    else f.A = u;
    StoredAmount state(f.Engine, "state part", f.BracketTaxOfA(InForce<kStateRates>(f.Engine)));
    f.A = u;

    f.Rec.Local1Code.Assign(TrimBlanks(f.Rec.Local1Code.View()));
    f.Rec.Local2Code.Assign(TrimBlanks(f.Rec.Local2Code.View()));
    const std::string_view local1 = f.Rec.Local1Code.View();
    const std::string_view local2 = f.Rec.Local2Code.View();
    Real6Local county = 0.0L;
    const CountyCode* chosen = ChosenCounty(local1, local2);
    if (chosen && !(IsBlank(local1) && IsBlank(local2))) county = f.BracketTaxOfA(chosen->Rows);

    if (state < 0.0L) state = 0.0L;
    if (county < 0.0L) county = 0.0L;
    f.Tax = state + county;
}

// clang-format off
constexpr Dated<Block> kMarylandFormulas[] = {
    {"01/01/2002", "Comptroller of Maryland, withholding tax facts, 2002", MarylandFrom2002},
    {kEarliest, "Comptroller of Maryland, withholding tax facts, 2001", MarylandBefore2002},
};
// clang-format on

}  // namespace

void Maryland(M2ZFrame& f) noexcept { InForce<kMarylandFormulas>(f.Engine)(f); }

bool IsMarylandCountyCode(std::string_view code) noexcept {
    code = TrimBlanks(code);
    for (const CountyCode& c : kCountyCodes)
        if (code == c.Code) return true;
    return false;
}

}  // namespace levycalc::m2z
