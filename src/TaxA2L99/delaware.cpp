// Delaware ("DE"): a standard deduction by filing status, the annual
// withholding table, then a personal credit of 110 per exemption. The period's
// result is rounded to cents.
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Delaware Division of Revenue, withholding tax tables, annual computation
// method; one set for every status and date. The first 2,000 is untaxed.
// clang-format off
constexpr BracketRow kDelawareRows[] = {
    {0.0L, 0.0L, 0.0L},            {2000.0L, 0.0L, 0.022L},     {5000.0L, 66.0L, 0.039L},
    {10000.0L, 261.0L, 0.048L},    {20000.0L, 741.0L, 0.052L},  {25000.0L, 1001.0L, 0.0555L},
    {60000.0L, 2943.50L, 0.0595L},
};
static_assert(BaseTaxCarries(kDelawareRows, kCent));
// clang-format on

}  // namespace

void Delaware(A2LFrame& f) noexcept {
    // Only married takes the larger deduction; head of household takes the single one.
    f.A = f.A - (f.StatusIs("M") ? Extended(6500.0L) : 3250.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(kDelawareRows);
    f.Tax = f.Tax - f.PerExemption(110.0L);
}

}  // namespace levycalc::a2l
