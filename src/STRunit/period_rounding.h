// The rounding of a state's per-period withholding, as its registry row (or
// the formula in force) names it, for both state families.
#pragma once

#include "STRunit/strunit.h"
#include "taxtypes/rounding.h"
#include "taxtypes/state_frame.h"

namespace levycalc {

// The period's amount rounded: to cents (RoundToCents), or to whole dollars by
// RoundToWhole (taken as a 32-bit integer) or by RoundHalfAway.
inline Real6 RoundPeriodAmount(PeriodRounding rounding, Real6 amount) noexcept {
    switch (rounding) {
        case PeriodRounding::HalfAway:
            return static_cast<long double>(RoundHalfAway(amount));  // a whole number: stored exactly
        case PeriodRounding::WholeDollars:
            return static_cast<long double>(Low32(RoundToWhole(amount)));
        case PeriodRounding::Cents:
            break;
    }
    return RoundToCents(amount);
}

}  // namespace levycalc
