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

}  // namespace levycalc
