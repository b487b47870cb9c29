// West Virginia ("WV"): 2,000 per exemption comes off the annual wages, then
// one annual table, the same for every date and status, gives the tax. The
// period's result is rounded to cents.
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// West Virginia withholding tables, percentage method, annual payroll period:
// one table for every period and status.
// clang-format off
constexpr BracketRow kWestVirginia[] = {
    {0.0L, 0.0L, 0.03L},
    {10000.0L, 300.0L, 0.04L},
    {25000.0L, 900.0L, 0.045L},
    {40000.0L, 1575.0L, 0.06L},
    {60000.0L, 2775.0L, 0.065L},
};
static_assert(BaseTaxCarries(kWestVirginia, kCent));
// clang-format on

}  // namespace

void WestVirginia(M2ZFrame& f) noexcept {
    f.A = f.W - f.PerExemption(2000.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(kWestVirginia);
}

}  // namespace levycalc::m2z
