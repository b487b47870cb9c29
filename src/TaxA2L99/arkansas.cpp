// Arkansas ("AR"): a 2,000 standard deduction, the annual withholding table,
// then a personal tax credit of 20 per exemption. The period's result is
// rounded to cents.
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Arkansas annual withholding formula table; one set for every status and date.
// clang-format off
constexpr BracketRow kArkansasRows[] = {
    {0.0L, 0.0L, 0.01L},         {3000.0L, 30.0L, 0.025L},    {6000.0L, 105.0L, 0.035L},
    {9000.0L, 210.0L, 0.045L},   {15000.0L, 480.0L, 0.06L},   {25000.0L, 1080.0L, 0.07L},
};
static_assert(BaseTaxCarries(kArkansasRows, kCent));
// clang-format on

}  // namespace

void Arkansas(A2LFrame& f) noexcept {
    f.A = f.A - 2000.0L;
    f.Tax = f.BracketTaxOfA(kArkansasRows);
    f.Tax = f.Tax - f.PerExemption(20.0L);
}

}  // namespace levycalc::a2l
