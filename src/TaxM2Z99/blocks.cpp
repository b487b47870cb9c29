#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

using enum PeriodRounding;

// Code, block and rounding of the period's result, in the order the codes are
// compared. A code with no block owes no state income tax.
constexpr Entry kStates[] = {
    {"MD", Maryland},
    {"NH", nullptr},  // New Hampshire: no income tax on wages
    {"NV", nullptr},  // Nevada: no income tax
    {"OR", Oregon},
    {"PA", Pennsylvania},
    {"PR", PuertoRico},
    {"RI", RhodeIsland},
    {"SC", SouthCarolina},
    {"UT", Utah},
};

}  // namespace

std::span<const Entry> StateEntries() noexcept { return kStates; }

}  // namespace levycalc::m2z
