#include "taxtypes/extended_value.h"

#include "taxtypes/decimal_text.h"
#include "taxtypes/real6_store.h"

namespace levycalc {
namespace extended_detail {

namespace {

// A finite non-zero value as a significand with its top bit set and an
// exponent that a denormal takes below 1.
struct Normalized {
    bool Negative;
    int Exponent;
    std::uint64_t Significand;
};

Normalized Normalize(Extended v) noexcept {
    const int exponent = v.SignExponent() & kMaxExponent;
    if (exponent != 0) return {v.IsNegative(), exponent, v.Significand()};
    const int shift = std::countl_zero(v.Significand());
    return {v.IsNegative(), 1 - shift, v.Significand() << shift};
}

// An operation with a NaN operand gives that NaN made quiet; with two, the one
// of the larger significand, and of equal significands the positive one (as
// the x87 unit the tests compare with does, in either order of the operands).
Extended PropagateNaN(Extended a, Extended b) noexcept {
    Extended nan = b;
    if (a.IsNaN() && (!b.IsNaN() || a.Significand() > b.Significand() ||
                      (a.Significand() == b.Significand() && !a.IsNegative())))
        nan = a;
    return Pack(nan.IsNegative(), kMaxExponent, nan.Significand() | kQuietBit);
}

Extended Infinity(bool negative) noexcept { return Pack(negative, kMaxExponent, kIntegerBit); }
Extended Zero(bool negative) noexcept { return Pack(negative, 0, 0); }

}  // namespace

Extended RoundPackOutside(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra) noexcept {
    if (exponent > 0) {  // at the top of the range: a carry or the exponent itself overflows
        significand += (extra > kHalf) | ((extra == kHalf) & (significand & 1u));
        if (significand == 0) {
            significand = kIntegerBit;
            ++exponent;
        }
        if (exponent >= static_cast<int>(kMaxExponent)) return Infinity(negative);
        return Pack(negative, static_cast<unsigned>(exponent), significand);
    }
    // Below the normal range: the exact value is shifted to the denormals' scale
    // (exponent 1, integer bit clear) and rounded once there, the bits shifted
    // out kept as sticky. Rounding up to 2^63 gives the smallest normal value.
    const int shift = 1 - exponent;
    if (shift < 64) {
        extra = significand << (64 - shift) | extra >> shift | ((extra << (64 - shift)) != 0);
        significand >>= shift;
    } else if (shift == 64) {
        extra = significand | (extra != 0);
        significand = 0;
    } else {
        extra = 1;  // not zero: the significand is
        significand = 0;
    }
    significand += (extra > kHalf) | ((extra == kHalf) & (significand & 1u));
    return Pack(negative, static_cast<unsigned>(significand >> 63), significand);
}

Extended AddOutside(Extended a, Extended b, bool subtract) noexcept {
    const unsigned ea = a.SignExponent() & kMaxExponent, eb = b.SignExponent() & kMaxExponent;
    if (a.IsRefused() || b.IsRefused()) return Extended::Indefinite();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool negativeB = b.IsNegative() != subtract;
    if (ea == kMaxExponent && eb == kMaxExponent)  // infinities: of opposite signs, invalid
        return a.IsNegative() == negativeB ? a : Extended::Indefinite();
    if (ea == kMaxExponent) return a;
    if (eb == kMaxExponent) return Infinity(negativeB);
    if (b.IsZero()) return a.IsZero() ? Zero(a.IsNegative() && negativeB) : a;
    if (a.IsZero()) return Pack(negativeB, eb, b.Significand());
    const Normalized x = Normalize(a), y = Normalize(b);
    if (x.Negative == negativeB)
        return AddMagnitudes(x.Negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
    return SubMagnitudes(x.Negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
}

Extended MulOutside(Extended a, Extended b) noexcept {
    if (a.IsRefused() || b.IsRefused()) return Extended::Indefinite();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool negative = a.IsNegative() != b.IsNegative();
    if ((a.SignExponent() & kMaxExponent) == kMaxExponent || (b.SignExponent() & kMaxExponent) == kMaxExponent)
        return a.IsZero() || b.IsZero() ? Extended::Indefinite() : Infinity(negative);
    if (a.IsZero() || b.IsZero()) return Zero(negative);
    const Normalized x = Normalize(a), y = Normalize(b);
    return MulSignificands(negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
}

Extended DivOutside(Extended a, Extended b) noexcept {
    if (a.IsRefused() || b.IsRefused()) return Extended::Indefinite();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool negative = a.IsNegative() != b.IsNegative();
    const bool infiniteA = (a.SignExponent() & kMaxExponent) == kMaxExponent;
    const bool infiniteB = (b.SignExponent() & kMaxExponent) == kMaxExponent;
    if (infiniteA) return infiniteB ? Extended::Indefinite() : Infinity(negative);
    if (infiniteB) return Zero(negative);
    if (b.IsZero()) return a.IsZero() ? Extended::Indefinite() : Infinity(negative);  // division by zero
    if (a.IsZero()) return Zero(negative);
    const Normalized x = Normalize(a), y = Normalize(b);
    return DivSignificands(negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
}

// The store rule for every value the inline path leaves: zeros, NaNs,
// infinities, denormals, exponents outside the Real6 range, and the refused
// patterns, which are stored by their value as the long double store does.
std::uint64_t Real6WordOutside(Extended v) noexcept {
    return real6_detail::StoreAnyOperand(v.Significand(), v.SignExponent());
}

}  // namespace extended_detail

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
