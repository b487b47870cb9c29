// Montana ("MT"): an allowance per exemption comes off the annual wages, then
// the annual table of the period gives the tax; the filing status plays no
// part. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Montana withholding tax tables, annual percentage method, one table for
// every filing status.

// Montana withholding tax tables, 2005.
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

struct MontanaPeriod {
    long double Allowance;  // annual amount per withholding exemption
    BracketSet Rows;
};

constexpr Dated<MontanaPeriod> kMontanaPeriods[] = {
    {"01/01/2005", "Montana withholding tax tables, 2005", {1900.0L, kMontana2005}},
    {"01/01/2004", "Montana withholding tax tables, 2004", {1780.0L, kMontana2004}},
    {kEarliest, "Montana withholding tax tables in force before 2004", {1700.0L, kMontanaBefore2004}},
};

}  // namespace

void Montana(M2ZFrame& f) noexcept {
    const MontanaPeriod& period = InForce<kMontanaPeriods>(f.Engine);
    f.A = f.W - f.PerExemption(period.Allowance);
    if (f.A < 1.0L) return;
    f.Rec.StateTax = f.BracketTaxOfA(period.Rows);
}

}  // namespace levycalc::m2z
