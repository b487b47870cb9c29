// Pennsylvania ("PA"): one flat rate on the annual wages, with no exemptions
// and no filing status. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// clang-format off
constexpr Dated<Extended> kPennsylvaniaRate[] = {
    {"01/01/2004", "Pennsylvania Department of Revenue, personal income tax withholding, 2004, 3.07 percent", 0.0307L},
    {kEarliest, "Pennsylvania Department of Revenue, personal income tax withholding before 2004, 2.8 percent", 0.028L},
};
// clang-format on

}  // namespace

void Pennsylvania(M2ZFrame& f) noexcept {
    if (f.W < 1.0L) return;
    f.Tax = f.W * InForce<kPennsylvaniaRate>(f.Engine);
}

}  // namespace levycalc::m2z
