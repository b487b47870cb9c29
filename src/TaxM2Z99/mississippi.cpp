// Mississippi ("MS"): the standard deduction and personal exemption of the
// filing status and 1,500 per further exemption come off the annual wages, then
// one annual rate table (3, 4 and 5 percent) gives the tax for every status.
// The period's result is rounded to cents.
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Mississippi withholding tax tables, annual percentage method, in force for
// every date.
// clang-format off
constexpr BracketRow kMississippi[] = {
    {0.0L, 0.0L, 0.03L},
    {5000.0L, 150.0L, 0.04L},
    {10000.0L, 350.0L, 0.05L},
};
static_assert(BaseTaxCarries(kMississippi, kCent));
// clang-format on

}  // namespace

void Mississippi(M2ZFrame& f) noexcept {
    // Standard deduction, then the personal exemption of the status. A status
    // other than S, M or H takes no deduction and no exemption.
    if (f.StatusIs("M")) f.A = f.A - 12000.0L - 4600.0L - f.PerExemption(1500.0L);
    else if (f.StatusIs("S")) f.A = f.A - 6000.0L - 2300.0L - f.PerExemption(1500.0L);
    else if (f.StatusIs("H")) f.A = f.A - 9500.0L - 3400.0L - f.PerExemption(1500.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(kMississippi);
}

}  // namespace levycalc::m2z
