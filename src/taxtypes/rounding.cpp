#include "taxtypes/rounding.h"

#include <cmath>

namespace levycalc {

long double RoundToCents(Real6 x) noexcept {
    const Real6 s = x * 100.0L;
    const Real6 f = s - std::truncl(s);  // fractional part, with the sign of s
    Real6 result;
    if (s > 0.0L)
        result = f >= 0.5L ? (s - f + 1.0L) / 100.0L : (s - f) / 100.0L;
    else
        result = f <= -0.5L ? (s - f - 1.0L) / 100.0L : (s - f) / 100.0L;
    return result;
}

namespace {
// trunc(v) as a 64-bit integer, limited to the 64-bit range.
std::int64_t TruncTo64(long double v) noexcept {
    if (v >= 0x1p63L) return INT64_MAX;
    if (v < -0x1p63L) return INT64_MIN;
    return static_cast<std::int64_t>(v);  // truncates toward zero
}
}  // namespace

std::int64_t RoundToWhole(Real6 x) noexcept {
    const long double v = x;
    const Real6 f = v - std::truncl(v);
    std::int64_t whole = TruncTo64(v);
    if (v > 0.0L) {
        if (f >= 0.5L && whole < INT64_MAX) ++whole;
    } else {
        if (f <= -0.5L && whole > INT64_MIN) --whole;
    }
    const Real6 stored = static_cast<long double>(whole);
    return TruncTo64(stored);
}

}  // namespace levycalc
