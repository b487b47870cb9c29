// Virginia ("VA"): an amount per exemption and the standard deduction come off
// the annual wages, then one annual table, the same for every date and status,
// gives the tax. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Virginia employer withholding instructions, annual computation: 2 percent of
// the first 3,000, 3 percent to 5,000, 5 percent to 17,000 and 5.75 percent
// above, for every period and every status.
// clang-format off
constexpr BracketRow kVirginia[] = {
    {0.0L, 0.0L, 0.02L},
    {3000.0L, 60.0L, 0.03L},
    {5000.0L, 120.0L, 0.05L},
    {17000.0L, 720.0L, 0.0575L},
};
static_assert(BaseTaxCarries(kVirginia, kCent));
// clang-format on

struct VirginiaAmounts {
    Extended PerExemption;       // annual amount per exemption
    Extended StandardDeduction;  // annual, the same for every status
};

// clang-format off
constexpr Dated<VirginiaAmounts> kVirginiaAmounts[] = {
    {"01/01/2008", "Virginia Department of Taxation, employer withholding instructions, 2008", {930.0L, 3000.0L}},
    {"01/01/2003", "Virginia Department of Taxation, employer withholding instructions, 2003", {900.0L, 3000.0L}},
    {kEarliest, "Virginia Department of Taxation, employer withholding instructions in force before 2003",
     {800.0L, 2500.0L}},
};
// clang-format on

}  // namespace

void Virginia(M2ZFrame& f) noexcept {
    const VirginiaAmounts& amounts = InForce<kVirginiaAmounts>(f.Engine);
    f.A = f.W - (f.PerExemption(amounts.PerExemption) + amounts.StandardDeduction);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(kVirginia);
}

}  // namespace levycalc::m2z
