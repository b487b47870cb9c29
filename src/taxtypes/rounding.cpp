#include "taxtypes/rounding.h"

#include "taxtypes/real6_parts.h"

namespace levycalc {

std::int64_t RoundToWhole(Real6 x) noexcept { return RoundToWhole(SplitReal6(x)); }

std::int64_t RoundToWhole(const Real6Parts& in) noexcept {
    if (in.Significand == 0) return 0;
    // At or beyond 2^63 the 64-bit limits; the result passed through a Real6
    // stays at them.
    if (in.Exponent >= 24) return in.Negative ? INT64_MIN : INT64_MAX;
    // The whole part and one more for a fraction of a half or more; at most 40
    // significant bits, so its pass through a Real6 leaves it as it is.
    const std::uint64_t whole = RoundedWholePart(in);
    return in.Negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
}

std::int32_t RoundHalfAway(Real6 x) noexcept {
    // On the Real6's integers, as RoundToWhole: from 2^31 on (and at or below
    // -2^31) the 32-bit limits; otherwise the whole part and one more for a
    // fraction of a half or more, limited to the 32-bit range.
    const Real6Parts in = SplitReal6(x);
    if (in.Significand == 0) return 0;
    if (in.Exponent >= 0) return in.Negative ? INT32_MIN : INT32_MAX;  // 2^39 or more
    const std::uint64_t whole = RoundedWholePart(in);
    if (in.Negative) return whole >= std::uint64_t{1} << 31 ? INT32_MIN : -static_cast<std::int32_t>(whole);
    return whole > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(whole);
}

}  // namespace levycalc
