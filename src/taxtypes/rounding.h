// Rounding of amounts, halves away from zero.
#pragma once

#include <cstdint>

#include "taxtypes/real6.h"
#include "taxtypes/real6_parts.h"

namespace levycalc {

// x rounded to cents. x x 100 is stored as a Real6 before its fraction is
// examined, so an amount whose Real6 lies just below a half cent can still round
// up (1.015 gives 1.02). The result is a Real6, made from its integers:
// RoundToCents gives it as the Real6 (a caller that stores it copies it),
// CentsValue as its extended value (a caller that returns it loads it once).
//
// Worked out on the Real6's own integers, which is what the extended arithmetic
// of the rule does to them, step by step:
//   s = x x 100 is exact in extended (a 40-bit significand times 100 needs 47
//   bits) and its store rounds those 47 bits to 40, the tie away from zero;
//   f = s - trunc(s) is exact and a Real6 already, and f >= 0.5 exactly when
//   the first bit below the units of s is set;
//   (trunc(s) +/- 1) / 100 is rounded twice, to 64 bits by the division and to
//   40 by the store, which is the exact quotient rounded once to 40 bits
//   (Real6QuotientBy100), so no division is made.
// Nothing here uses the x87 unit.
inline Real6Parts RoundedCentsParts(const Real6Parts& in) noexcept {
    if (in.Significand == 0) return in;

    // s = x x 100 as a Real6: S x 2^se, S of 40 bits, saturating at the largest Real6.
    const std::uint64_t product = in.Significand * 100u;  // 46 or 47 bits
    const int cut = 6 + static_cast<int>(product >> 46);  // the bits beyond 40: 6 or 7
    std::uint64_t s = ((product >> (cut - 1)) + 1) >> 1;
    const int carry = static_cast<int>(s >> 40);
    s >>= carry;
    int se = in.Exponent + cut + carry;
    if (se + 39 + kReal6Bias > 255) [[unlikely]] {
        s = (std::uint64_t{1} << 40) - 1;
        se = 255 - 39 - kReal6Bias;
    }

    if (se >= 0) [[unlikely]]  // a whole number of cents: divided back as it stands
        return Real6QuotientBy100(in.Negative, s, se);
    if (se < -40) return {0, 0, false};  // below half a cent
    // The whole cents of s, one more when its fraction is a half or more,
    // kept at the scale of s (cents x 2^-se): s with half a cent added and
    // the fraction cleared. s lies from 2^39 to below 2^40, so this lies from
    // 2^39 to 2^40, its leading bit known without counting it.
    const int fractionBits = -se;  // 1 to 40
    const std::uint64_t scaled = (s + (std::uint64_t{1} << (fractionBits - 1))) & (~std::uint64_t{0} << fractionBits);
    return Real6ScaledQuotientBy100(in.Negative, scaled << 7, se - 7);
}
inline Real6 RoundToCents(Real6 x) noexcept { return Real6OfParts(RoundedCentsParts(SplitReal6(x))); }
// The same for a Real6 kept as its parts (StoreAsParts).
inline Real6 RoundToCents(const Real6Parts& x) noexcept { return Real6OfParts(RoundedCentsParts(x)); }
inline Extended CentsValue(const Real6Parts& x) noexcept { return Real6PartsValue(RoundedCentsParts(x)); }

// x rounded to a whole number in 64-bit integers, passed once more through a
// Real6. Callers that need a 32-bit count take the low 32 bits. Values beyond
// the 64-bit range are limited to it.
std::int64_t RoundToWhole(Real6 x) noexcept;
// The same for a Real6 kept as its parts (StoreAsParts).
std::int64_t RoundToWhole(const Real6Parts& x) noexcept;

// x rounded to a whole number, halves away from zero, in 32-bit integers
// (limited to the 32-bit range).
std::int32_t RoundHalfAway(Real6 x) noexcept;

// The low 32 bits of a 64-bit count, as the whole-dollar callers take them.
inline std::int32_t Low32(std::int64_t v) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

}  // namespace levycalc
