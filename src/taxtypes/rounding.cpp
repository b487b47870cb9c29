#include "taxtypes/rounding.h"

#include "taxtypes/real6_parts.h"

namespace levycalc {

// Both roundings are worked out on the Real6's own integer form, which is what
// the rules' extended arithmetic does to it, step by step:
//   s = x x 100 is exact in extended (a 40-bit significand times 100 needs 47
//   bits) and its store rounds those 47 bits to 40, the tie away from zero;
//   f = s - trunc(s) is exact and a Real6 already, and f >= 0.5 exactly when
//   the first bit below the units of s is set;
//   (trunc(s) +/- 1) / 100 is rounded twice, to 64 bits by the division and to
//   40 by the store; that is the same as rounding the exact quotient once to 40
//   bits (Real6QuotientBy100), so no division is made.
// Nothing here uses the x87 unit but the final read of the result.

long double RoundToCents(Real6 x) noexcept {
    const Real6Parts in = SplitReal6(x);
    if (in.Significand == 0) return 0.0L;

    // s = x x 100 as a Real6: S x 2^se, S of 40 bits, saturating at the largest Real6.
    std::uint64_t product = in.Significand * 100u;  // 46 or 47 bits
    const int cut = 64 - __builtin_clzll(product) - 40;  // 6 or 7
    std::uint64_t s = ((product >> (cut - 1)) + 1) >> 1;
    const int carry = static_cast<int>(s >> 40);
    s >>= carry;
    int se = in.Exponent + cut + carry;
    if (se + 39 + kReal6Bias > 255) {
        s = (std::uint64_t{1} << 40) - 1;
        se = 255 - 39 - kReal6Bias;
    }

    if (se >= 0)  // a whole number of cents: divided back as it stands
        return Real6WordValue(Real6QuotientBy100(in.Negative, s, se));
    // The whole cents of s, one more when its fraction is a half or more.
    const std::uint64_t cents = se < -40 ? 0 : (s >> -se) + ((s >> (-se - 1)) & 1u);
    if (cents == 0) return 0.0L;
    return Real6WordValue(Real6QuotientBy100(in.Negative, cents, 0));
}

std::int64_t RoundToWhole(Real6 x) noexcept {
    const Real6Parts in = SplitReal6(x);
    if (in.Significand == 0) return 0;
    // At or beyond 2^63 the 64-bit limits; the result passed through a Real6
    // stays at them.
    if (in.Exponent >= 24) return in.Negative ? INT64_MIN : INT64_MAX;
    // The whole part and one more for a fraction of a half or more; at most 40
    // significant bits, so its pass through a Real6 leaves it as it is.
    const std::uint64_t whole = RoundedWholePart(in);
    return in.Negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
}

}  // namespace levycalc
