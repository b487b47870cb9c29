// Montana ("MT"): an allowance per exemption comes off the annual wages, then
// the annual table of the period gives the tax; the filing status plays no
// part. The period's result is rounded to cents; the published formula of the
// 2005 revision, which the published rules apply from 2006, rounds it to the
// dollar.
#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Montana withholding tax tables, annual percentage method, one table for
// every filing status.

// Montana withholding tax tables, 2005.
// clang-format off
constexpr BracketRow kMontana2005[] = {
    {0.0L, 0.0L, 0.01L},
    {7000.0L, 70.0L, 0.044L},
    {15000.0L, 422.0L, 0.06L},
    {90000.0L, 4922.0L, 0.065L},
};
static_assert(BaseTaxCarries(kMontana2005, kCent));

// Montana withholding tax tables, 2004: the base amounts are printed in whole
// dollars.
constexpr BracketRow kMontana2004[] = {
    {0.0L, 0.0L, 0.026L},
    {8230.0L, 214.0L, 0.044L},
    {18250.0L, 655.0L, 0.061L},
    {40000.0L, 1982.0L, 0.065L},
};
static_assert(BaseTaxCarries(kMontana2004, kDollar));

// Montana withholding tax tables in force before 2004: the same brackets as
// 2004, base amounts to the cent.
constexpr BracketRow kMontanaBefore2004[] = {
    {0.0L, 0.0L, 0.026L},
    {8230.0L, 213.98L, 0.044L},
    {18250.0L, 654.86L, 0.061L},
    {40000.0L, 1981.61L, 0.065L},
};
static_assert(BaseTaxCarries(kMontanaBefore2004, kCent));
// clang-format on

struct MontanaPeriod {
    Extended Allowance;  // annual amount per withholding exemption
    BracketSet Rows;
};

// clang-format off
constexpr Dated<MontanaPeriod> kMontanaPeriods[] = {
    {"01/01/2005", "Montana Department of Revenue, withholding tax tables, 2005", {1900.0L, kMontana2005}},
    {"01/01/2004", "Montana Department of Revenue, withholding tax tables, 2004", {1780.0L, kMontana2004}},
    {kEarliest, "Montana Department of Revenue, withholding tax tables in force before 2004",
     {1700.0L, kMontanaBefore2004}},
};
// clang-format on

void TaxOnTheTable(M2ZFrame& f, const MontanaPeriod& period) noexcept {
    f.A = f.W - f.PerExemption(period.Allowance);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(period.Rows);
}

void MontanaTables(M2ZFrame& f) noexcept {
    const MontanaPeriod& period = InForce<kMontanaPeriods>(f.Engine);
    TaxOnTheTable(f, period);
    // The first 2005 table, rounded to cents, where the state's revised 2005
    // formula (below) rounds to the dollar: from 2005 under these rules, and
    // in 2005 under the published rules, which apply the revision from 2006.
    Departing(f.Engine, [&] {
        if (&period == &kMontanaPeriods[0].Value && !(f.A < 1.0L))
            NoteDeparture(f.Engine, DepartureCode::MontanaFormula);
    });
}

// Montana's revised 2005 withholding formula (NFC TAXES 05-11, in force there
// from pay period 7 of 2005): 1.8 percent to 7,000, 4.4 to 15,000, 6 to 120,000
// and 6.6 percent above, 1,900 per exemption; the annual tax divided by the pay
// periods is rounded to the nearest dollar. The rules keep the first 2005 table
// (1 / 4.4 / 6 / 6.5 percent over 7,000 / 15,000 / 90,000). The state's own date
// for the revision was not found: the published rules apply it from 2006, when
// no earlier 2005 table can be in force.
// clang-format off
constexpr BracketRow kMontanaRevised2005[] = {
    {0.0L, 0.0L, 0.018L},
    {7000.0L, 126.0L, 0.044L},
    {15000.0L, 478.0L, 0.06L},
    {120000.0L, 6778.0L, 0.066L},
};
static_assert(BaseTaxCarries(kMontanaRevised2005, kCent));
// clang-format on
constexpr MontanaPeriod kMontanaRevision2005{1900.0L, kMontanaRevised2005};

void MontanaRevised2005(M2ZFrame& f) noexcept {
    TaxOnTheTable(f, kMontanaRevision2005);
    f.Rounding = PeriodRounding::WholeDollars;
}

// clang-format off
constexpr Dated<Block> kMontanaFormulas[] = {
    {kEarliest, "Montana Department of Revenue, withholding tax tables, the edition of each period of the tables' own "
                "list",
     MontanaTables},
};
constexpr Published<Block> kMontanaFormulasPublished[] = {
    {"01/01/2006", "USDA National Finance Center, TAXES 05-11 (April 11, 2005), Montana withholding formula from pay "
                   "period 7, 2005",
     MontanaRevised2005},
    {kEarliest, kNoPublishedDeparture, kAsCompatible},
};
// clang-format on

}  // namespace

void Montana(M2ZFrame& f) noexcept { InForceByRules<kMontanaFormulas, kMontanaFormulasPublished>(f.Engine)(f); }

}  // namespace levycalc::m2z
