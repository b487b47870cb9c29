// The rounding of a state's per-period withholding, as its registry row (or
// the formula in force) names it, for both state families.
#pragma once

#include "taxtypes/rounding.h"
#include "taxtypes/state_frame.h"

namespace levycalc {

// The rounding as the statement of a calculation names it.
constexpr const char* RoundingName(PeriodRounding rounding) noexcept {
    switch (rounding) {
        case PeriodRounding::HalfAway: return "to whole dollars, halves away from zero";
        case PeriodRounding::WholeDollars: return "to whole dollars";
        case PeriodRounding::Cents:
        default: return "to cents";
    }
}

// The period's amount rounded: to cents (RoundToCents), or to whole dollars by
// RoundToWhole (taken as a 32-bit integer) or by RoundHalfAway. The amount is
// the Real6 the period's share was stored as, kept as its parts. The result
// is written to out, and its value returned.
inline Extended StoreRoundedPeriodAmount(PeriodRounding rounding, const Real6Parts& amount, Real6& out) noexcept {
    Extended dollars;
    switch (rounding) {
        case PeriodRounding::HalfAway: dollars = RoundHalfAway(Real6OfParts(amount)); break;
        case PeriodRounding::WholeDollars: dollars = Low32(RoundToWhole(Real6OfParts(amount))); break;
        case PeriodRounding::Cents:
        default: {
            const Real6Parts cents = RoundedCentsParts(amount);
            out = Real6OfParts(cents);
            return Real6PartsValue(cents);
        }
    }
    out = dollars;  // a whole number: stored exactly
    return dollars;
}

}  // namespace levycalc
