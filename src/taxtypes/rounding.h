// Rounding of amounts, halves away from zero.
#pragma once

#include <cstdint>

#include "taxtypes/real6.h"

namespace levycalc {

// x rounded to cents. x x 100 is stored as a Real6 before its fraction is
// examined, so an amount whose Real6 lies just below a half cent can still round
// up (1.015 gives 1.02). The result is a Real6 value.
long double RoundToCents(Real6 x) noexcept;

// x rounded to a whole number in 64-bit integers, passed once more through a
// Real6. Callers that need a 32-bit count take the low 32 bits. Values beyond
// the 64-bit range are limited to it.
std::int64_t RoundToWhole(Real6 x) noexcept;

// The low 32 bits of a 64-bit count, as the whole-dollar callers take them.
inline std::int32_t Low32(std::int64_t v) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

}  // namespace levycalc
