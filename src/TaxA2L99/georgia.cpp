// Georgia ("GA"): the personal and dependent allowances of the filing status
// come off the annual wages, then the annual withholding table gives the tax.
// The period's result is rounded to cents.
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Georgia Employer's Tax Guide, annual percentage method tables; one period.
// Married and head of household share one table: the letters M and H take it,
// every other letter the single table.
// clang-format off
constexpr BracketRow kGeorgiaMarried[] = {
    {0.0L, 0.0L, 0.01L},        {1000.0L, 10.0L, 0.02L},    {3000.0L, 50.0L, 0.03L},
    {5000.0L, 110.0L, 0.04L},   {7000.0L, 190.0L, 0.05L},   {10000.0L, 340.0L, 0.06L},
};
static_assert(BaseTaxCarries(kGeorgiaMarried, kCent));
constexpr BracketRow kGeorgiaSingle[] = {
    {0.0L, 0.0L, 0.01L},        {750.0L, 7.50L, 0.02L},     {2250.0L, 37.50L, 0.03L},
    {3750.0L, 82.50L, 0.04L},   {5250.0L, 142.50L, 0.05L},  {7000.0L, 230.0L, 0.06L},
};
static_assert(BaseTaxCarries(kGeorgiaSingle, kCent));
// clang-format on

}  // namespace

void Georgia(A2LFrame& f) noexcept {
    // Allowances per exemption plus the personal allowance of the status. A
    // status the state does not know takes no allowance. The state's guide
    // takes a standard deduction by status and separate personal and dependent
    // allowances instead, which one exemption count cannot tell apart: each of
    // these allowances departs from it.
    if (f.StatusIs("S")) f.A = f.A - (f.PerExemption(2300.0L) + 2300.0L);
    else if (f.StatusIs("H")) f.A = f.A - (f.PerExemption(3000.0L) + 2300.0L);
    else if (f.StatusIs("M")) f.A = f.A - (f.PerExemption(3000.0L) + 3000.0L);
    Departing(f.Engine, [&] {
        if (f.StatusIs("S") || f.StatusIs("H") || f.StatusIs("M"))
            NoteDeparture(f.Engine, DepartureCode::GeorgiaAllowances);
    });
    if (f.A < 1.0L) return;
    const char letter = f.StatusLetter();
    f.Tax = f.BracketTaxOfA(letter == 'H' || letter == 'M' ? kGeorgiaMarried : kGeorgiaSingle);
}

}  // namespace levycalc::a2l
