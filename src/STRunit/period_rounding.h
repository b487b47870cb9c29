// The rounding of a state's per-period withholding, as its registry row (or
// the formula in force) names it, for both state families.
#pragma once

#include "STRunit/strunit.h"
#include "taxtypes/rounding.h"
#include "taxtypes/state_frame.h"

namespace levycalc {

// The period's amount rounded: to cents (RoundToCents), or to whole dollars by
// RoundToWhole (taken as a 32-bit integer) or by RoundHalfAway.
// The amount is the Real6 the period's share was stored as, kept as its parts.
inline Real6 RoundPeriodAmount(PeriodRounding rounding, const Real6Parts& amount) noexcept {
    switch (rounding) {
        case PeriodRounding::HalfAway:
            return static_cast<long double>(RoundHalfAway(Real6OfParts(amount)));  // a whole number: stored exactly
        case PeriodRounding::WholeDollars:
            return static_cast<long double>(Low32(RoundToWhole(Real6OfParts(amount))));
        case PeriodRounding::Cents:
            break;
    }
    return RoundToCents(amount);
}

}  // namespace levycalc
