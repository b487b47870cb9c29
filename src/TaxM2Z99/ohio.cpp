// Ohio ("OH"): 650 per exemption comes off the annual wages, and the annual
// withholding table (one table for every filing status) gives the tax, which
// the block divides back to the pay period itself; before 2006 the period's
// amount is then multiplied by 1.615. The period's result is not rounded: it
// keeps every digit of its Real6.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"
#include "taxtypes/real6_parts.h"

namespace levycalc::m2z {

namespace {

// Ohio withholding tables, 2008: annual amounts, every filing status.
// clang-format off
constexpr BracketRow kOhio2008[] = {
    {0.0L, 0.0L, 0.00672L},          {5000.0L, 33.60L, 0.01344L},     {10000.0L, 100.80L, 0.02687L},
    {15000.0L, 235.15L, 0.0336L},    {20000.0L, 403.15L, 0.04031L},   {40000.0L, 1209.35L, 0.04703L},
    {80000.0L, 3090.55L, 0.05375L},  {100000.0L, 4165.55L, 0.06718L},
};
static_assert(BaseTaxCarries(kOhio2008, kCent));

// Ohio withholding tables, 2006 (in force through 2007).
constexpr BracketRow kOhio2006[] = {
    {0.0L, 0.0L, 0.00774L},          {5000.0L, 38.70L, 0.01547L},     {10000.0L, 116.05L, 0.03094L},
    {15000.0L, 270.75L, 0.03868L},   {20000.0L, 464.15L, 0.04642L},   {40000.0L, 1392.55L, 0.05416L},
    {80000.0L, 3558.95L, 0.06189L},  {100000.0L, 4796.75L, 0.07736L},
};
static_assert(BaseTaxCarries(kOhio2006, kCent));

// Ohio withholding tables in force before 2006.
constexpr BracketRow kOhioBefore2006[] = {
    {0.0L, 0.0L, 0.005L},            {5000.0L, 25.0L, 0.01L},         {10000.0L, 75.0L, 0.02L},
    {15000.0L, 175.0L, 0.025L},      {20000.0L, 300.0L, 0.03L},       {40000.0L, 900.0L, 0.035L},
    {80000.0L, 2300.0L, 0.04L},      {100000.0L, 3100.0L, 0.05L},
};
static_assert(BaseTaxCarries(kOhioBefore2006, kCent));
// clang-format on

struct OhioPeriod {
    BracketSet Rows;
    // The period's amount is multiplied by it; 1 (exact) where the tables carry
    // no factor.
    Extended Factor;
};

// clang-format off
constexpr Dated<OhioPeriod> kOhioPeriods[] = {
    {"01/01/2008", "Ohio Department of Taxation, withholding tables, 2008", {kOhio2008, 1.0L}},
    {"01/01/2006", "Ohio Department of Taxation, withholding tables, 2006", {kOhio2006, 1.0L}},
    {kEarliest, "Ohio Department of Taxation, withholding tables in force before 2006", {kOhioBefore2006, 1.615L}},
};
// clang-format on

}  // namespace

void Ohio(M2ZFrame& f) noexcept {
    f.A = f.W - f.PerExemption(650.0L);
    if (f.A < 1.0L) return;
    // The block divides by the pay periods itself: without a positive count
    // there is no period to withhold for.
    if (f.P() <= 0) return;
    const OhioPeriod& period = InForce<kOhioPeriods>(f.Engine);
    f.Tax = f.BracketTaxOfA(period.Rows);
    f.Tax = Real6PartsValue(StoredQuotientByCount(f.Tax, f.P()));  // Tax / P stored
    f.Tax = f.Tax * period.Factor;
    f.PerPeriodResult = true;
}

}  // namespace levycalc::m2z
