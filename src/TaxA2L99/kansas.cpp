// Kansas ("KS"): an allowance of 2,250 per exemption, then the annual
// withholding table (married, or single for every other letter, head of
// household included), whose first bracket is untaxed. There is no credit. The
// period's result is rounded to cents.
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Kansas Department of Revenue, Kansas Withholding Tax Guide (Pub. KW-100),
// tables for wages paid on or after 01/01/1999: percentage method, annual
// payroll period, married; one set for every date.
// clang-format off
constexpr BracketRow kKansasMarried[] = {
    {0.0L, 0.0L, 0.0L},
    {6000.0L, 0.0L, 0.035L},
    {36000.0L, 1050.0L, 0.0625L},
    {66000.0L, 2925.0L, 0.0645L},
};
static_assert(BaseTaxCarries(kKansasMarried, kCent));
// The same publication, single (head of household included).
constexpr BracketRow kKansasSingle[] = {
    {0.0L, 0.0L, 0.0L},
    {3000.0L, 0.0L, 0.035L},
    {18000.0L, 525.0L, 0.0625L},
    {33000.0L, 1462.50L, 0.0645L},
};
static_assert(BaseTaxCarries(kKansasSingle, kCent));
// clang-format on

constexpr MarriedOrSingle kKansasTables{kKansasMarried, kKansasSingle};

}  // namespace

void Kansas(A2LFrame& f) noexcept {
    f.A = f.A - f.PerExemption(2250.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(kKansasTables.For(f.StatusLetter()));
}

}  // namespace levycalc::a2l
