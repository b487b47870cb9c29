#include "taxtypes/extended_value.h"

#include "taxtypes/decimal_text.h"

namespace levycalc {

double DoubleOf(Extended v) noexcept {
    using namespace extended_detail;
    const std::uint64_t sign = static_cast<std::uint64_t>(v.IsNegative()) << 63;
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    if (v.IsRefused()) return std::bit_cast<double>(std::uint64_t{0xFFF8} << 48);  // the indefinite NaN
    int exponent = v.SignExponent() & kMaxExponent;
    std::uint64_t significand = v.Significand();
    if (exponent == static_cast<int>(kMaxExponent)) {
        if (!v.IsNaN()) return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52);
        return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52 | (significand >> 11 & kFraction) |
                                     std::uint64_t{1} << 51);
    }
    if (significand == 0) return std::bit_cast<double>(sign);
    if (exponent == 0) {
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponent = 1 - shift;
    }
    int biased = exponent - kBias + 1023;  // the double's exponent field, if normal
    std::uint64_t kept, rest;              // the kept bits and those below, as a fraction of one unit
    if (biased >= 1) {
        kept = significand >> 11;
        rest = significand << 53;
    } else {  // a double denormal: units of 2^-1074, the significand shifted right by 12 - biased
        const int shift = 12 - biased;
        biased = 0;
        if (shift >= 65) return std::bit_cast<double>(sign);  // below half the smallest denormal
        kept = shift == 64 ? 0 : significand >> shift;
        rest = shift == 64 ? significand : significand << (64 - shift);
    }
    kept += (rest > kHalf) | ((rest == kHalf) & (kept & 1u));
    // For a normal double kept holds the integer bit (bit 52); a carry out of it
    // reaches bit 53. For a denormal, a carry into bit 52 is the smallest normal.
    if (biased >= 1) {
        if (kept >> 53) {
            kept >>= 1;
            ++biased;
        }
        if (biased >= 0x7FF) return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52);
        return std::bit_cast<double>(sign | static_cast<std::uint64_t>(biased) << 52 | (kept & kFraction));
    }
    return std::bit_cast<double>(sign | kept);
}

bool ReadDecimal(std::string_view s, Extended& value) noexcept { return ReadDecimalAs(s, value); }

Extended DecimalValue(std::string_view s) noexcept {
    Extended value;
    if (!ReadDecimal(s, value)) return Extended();
    return Extended::OfDouble(DoubleOf(value));
}

}  // namespace levycalc
