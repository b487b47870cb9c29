// Yonkers ("YONKERS", "5996" resident; "YONKERSNR", "YONKERSN", "5997"
// nonresident). The resident surcharge is a percentage of a tax figured as New
// York State's: a standard deduction by status and 1,000 per exemption off the
// annual wages, then the state's annual withholding table. The nonresident tax
// is a quarter percent of the annual wages less an exclusion.
#include "STRunit/dates.h"
#include "TaxLocal/local_tax.h"
#include "TaxShared/new_york_tables.h"

namespace levycalc::local {

namespace {

// The surcharge is figured on New York State's withholding tables, except
// that the single table of 2004 is the Yonkers one: its base at 200,000 is
// kept as given, 15,322, where the row below reaches 15,332 (and the state's
// table has 15,332); the top row's 38,972 follows from 15,332.
// clang-format off
constexpr BracketRow kStateSingle2004[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},      {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},    {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0867L}, {150000.0L, 10867.0L, 0.0893L}, {200000.0L, 15322.0L, 0.0788L},
    {500000.0L, 38972.0L, 0.082L},
};
static_assert(BaseTaxCarries(std::span(kStateSingle2004).first(8), kCent));
// clang-format on

using nys::NewYorkTables;

// clang-format off
constexpr Dated<NewYorkTables> kStateTables[] = {
    {"01/01/2006", "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T), 2006",
     {nys::kNewYork2006, nys::kNewYork2006}},
    {"01/01/2005", "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T), 2005",
     {nys::kNewYorkMarried2005, nys::kNewYorkSingle2005}},
    {"01/01/2004", "New York State Department of Taxation and Finance, Yonkers resident surcharge on the state tables "
                   "(NYS-50-T), 2004",
     {nys::kNewYorkMarried2004, kStateSingle2004}},
    {"07/01/2003", "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T), 07/01/2003",
     {nys::kNewYorkMarried2003, nys::kNewYorkSingle2003}},
    {kEarliest, "New York State Department of Taxation and Finance, withholding tax tables (NYS-50-T) in force before "
                "07/01/2003",
     {nys::kNewYork2006, nys::kNewYork2006}},
};

// The resident surcharge, a fraction of the state-style tax.
constexpr Dated<Extended> kSurcharge[] = {
    {"01/01/2006", "New York State Department of Taxation and Finance, Yonkers resident income tax surcharge, 2006",
     0.10L},
    {"01/01/2001", "New York State Department of Taxation and Finance, Yonkers resident income tax surcharge, 2001",
     0.05L},
    {kEarliest, "New York State Department of Taxation and Finance, Yonkers resident income tax surcharge in force "
                "before 2001",
     0.10L},
};

// Nonresident earnings tax: a quarter percent of the annual wages less an
// exclusion by wage band.
constexpr ExclusionRow kNonresident[] = {
    {0.0L, 0.0L, 0.0025L},
    {10000.0L, 3000.0L, 0.0025L},
    {20000.0L, 2000.0L, 0.0025L},
    {30000.0L, 1000.0L, 0.0025L},
};
static_assert(LocalFrame::ExclusionRowsAscend(kNonresident));
// clang-format on

}  // namespace

Extended YonkersResident(LocalFrame& f) noexcept {
    // The taxable amount is a working value, not stored: extended precision.
    Extended x = f.W - (f.StatusLetter() == 'S' ? Extended(6975.0L) : 7475.0L);
    x = x - f.PerExemption(1000.0L);
    StoredAmount tax(f.Engine, "state tax of the taxable amount",
                     f.BracketTaxOf(InForce<kStateTables>(f.Engine).For(f.StatusLetter()), x));
    tax = tax * InForce<kSurcharge>(f.Engine);
    return tax;
}

Extended YonkersNonresident(LocalFrame& f) noexcept {
    const ExclusionRow& row = f.ExclusionRowOf(kNonresident, f.W);
    return (f.W - row.Exclusion) * row.Rate;
}

}  // namespace levycalc::local
