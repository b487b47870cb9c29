// Extended: the working value of the calculation as integers. It holds the x87
// 80-bit extended format and does its arithmetic at 64-bit precision, rounded
// to nearest with ties to even, with integer operations only, so that it gives
// what the x87 unit gives under its default control word, bit for bit, on any
// processor and whatever the host has done to its own floating-point unit.
//
//   Significand   64 bits with the integer bit (bit 63) explicit
//   SignExponent  the sign in bit 15, the exponent biased by 16383 in bits 0-14
//   value         (-1)^sign x Significand x 2^(exponent - 16383 - 63)
//
// The values: a zero of either sign; a normal value (exponent 1 to 32766,
// integer bit set); a denormal (exponent 0, integer bit clear, significand not
// 0), read as if its exponent were 1; an infinity (exponent 32767, significand
// 2^63) or a NaN (exponent 32767, any other significand with the integer bit
// set). An 80-bit pattern with the integer bit clear under a non-zero exponent
// (unnormal, pseudo-infinity, pseudo-NaN), which only OfX87Bits can give, is
// kept as it is and refused as the x87 unit refuses it: arithmetic on it gives
// the real indefinite NaN, comparisons find it unordered. Each operation tests
// the two operands once: normal operands are worked inline, everything else
// on a cold path of its own.
//
// Nothing here depends on long double or on the floating-point unit. The
// 128-bit product and quotient of two significands are one mulq and one divq
// on x86-64, unsigned __int128 on other compilers that have it, and made from
// 32-bit pieces on those without (32-bit MinGW) or when
// LEVYCALC_EXTENDED_PIECES is defined as 1, which the tests build too.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <limits>
#include <type_traits>
#include <utility>

#include "taxtypes/real6_store.h"

#ifndef LEVYCALC_EXTENDED_PIECES
#if defined(__SIZEOF_INT128__)
#define LEVYCALC_EXTENDED_PIECES 0
#else
#define LEVYCALC_EXTENDED_PIECES 1
#endif
#endif

namespace levycalc {

class Extended;

namespace extended_detail {

inline constexpr int kBias = 16383;
inline constexpr unsigned kMaxExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // half a unit, as bits below one
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// A 128-bit number as two words.
struct Wide {
    std::uint64_t High, Low;
};

// a x b, from the four products of 32-bit halves.
constexpr Wide MulWidePieces(std::uint64_t a, std::uint64_t b) noexcept {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);  // below 3 x 2^32
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & 0xFFFFFFFFu)};
}

struct QuotientRemainder {
    std::uint64_t Quotient, Remainder;
};

// (high x 2^64 + low) / d for a d with its top bit set and high below d (so
// that the quotient fits 64 bits): the schoolbook division in two 32-bit
// digits, each estimated from the divisor's top digit and corrected at most
// twice (Knuth's algorithm D).
constexpr QuotientRemainder DivWidePieces(std::uint64_t high, std::uint64_t low, std::uint64_t d) noexcept {
    constexpr std::uint64_t b = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
    const std::uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFFu;
    std::uint64_t q1 = high / d1, rest = high - q1 * d1;
    while (q1 >= b || q1 * d0 > (rest << 32 | n1)) {
        --q1;
        rest += d1;
        if (rest >= b) break;
    }
    const std::uint64_t middle = (high << 32 | n1) - q1 * d;  // the partial remainder, below d
    std::uint64_t q0 = middle / d1;
    rest = middle - q0 * d1;
    while (q0 >= b || q0 * d0 > (rest << 32 | n0)) {
        --q0;
        rest += d1;
        if (rest >= b) break;
    }
    return {q1 << 32 | q0, (middle << 32 | n0) - q0 * d};
}

constexpr Wide MulWide(std::uint64_t a, std::uint64_t b) noexcept {
    if (std::is_constant_evaluated()) return MulWidePieces(a, b);
#if LEVYCALC_EXTENDED_PIECES
    return MulWidePieces(a, b);
#elif defined(__x86_64__) && defined(__GNUC__)
    // One mulq: GCC passes an unsigned __int128 product through memory.
    std::uint64_t high, low;
    __asm__("mulq %3" : "=a"(low), "=d"(high) : "a"(a), "rm"(b) : "cc");
    return {high, low};
#else
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#endif
}

// The quotient and remainder of DivWidePieces. On x86-64 one divq. Elsewhere
// a divisor whose low 32 bits are 0 (a whole number below 2^32, as pay periods
// and 100 are) is divided in two steps of 64-bit division, which every target
// does without a library call (a 128-bit division is one everywhere).
constexpr QuotientRemainder DivWide(std::uint64_t high, std::uint64_t low, std::uint64_t d) noexcept {
    if (std::is_constant_evaluated()) return DivWidePieces(high, low, d);
#if !LEVYCALC_EXTENDED_PIECES && defined(__x86_64__) && defined(__GNUC__)
    std::uint64_t q, r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(low), "d"(high), "rm"(d) : "cc");
    return {q, r};
#else
    if ((d & 0xFFFFFFFFu) == 0) {
        const std::uint64_t top = d >> 32;  // from 2^31 to below 2^32
        const std::uint64_t q1 = high / top, r1 = high % top;
        const std::uint64_t middle = r1 << 32 | low >> 32;
        const std::uint64_t q0 = middle / top, r0 = middle % top;
        return {q1 << 32 | q0, r0 << 32 | (low & 0xFFFFFFFFu)};
    }
#if LEVYCALC_EXTENDED_PIECES
    return DivWidePieces(high, low, d);
#else
    const unsigned __int128 n = static_cast<unsigned __int128>(high) << 64 | low;
    const auto q = static_cast<std::uint64_t>(n / d);
    return {q, low - q * d};
#endif
#endif
}

// The six bytes of a Real6 as a little-endian word and back: on a
// little-endian machine (all the targets) one 4-byte and one 2-byte access,
// which a load after a store can be forwarded from.
constexpr std::uint64_t ReadSixBytes(const std::uint8_t bytes[6]) noexcept {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        std::uint32_t low;
        std::uint16_t high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + 4, 2);
        return low | std::uint64_t{high} << 32;
    }
    std::uint64_t word = 0;
    for (int i = 5; i >= 0; --i) word = word << 8 | bytes[i];
    return word;
}
constexpr void WriteSixBytes(std::uint64_t word, std::uint8_t out[6]) noexcept {
    if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
        const auto low = static_cast<std::uint32_t>(word);
        const auto high = static_cast<std::uint16_t>(word >> 32);
        std::memcpy(out, &low, 4);
        std::memcpy(out + 4, &high, 2);
        return;
    }
    for (int i = 0; i < 6; ++i) out[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// Packs sign, exponent field and significand.
constexpr Extended Pack(bool negative, unsigned exponent, std::uint64_t significand) noexcept;

// The value of a long double, rounded to 64 bits (see Extended's constructor).
constexpr Extended OfLongDouble(long double constant) noexcept;

// The cold paths: operands that are not both normal, and results outside the
// normal range.
[[gnu::cold]] constexpr Extended RoundPackOutside(bool negative, int exponent, std::uint64_t significand,
                                                  std::uint64_t extra) noexcept;
[[gnu::cold]] constexpr Extended AddOutside(Extended a, Extended b, bool subtract) noexcept;
[[gnu::cold]] constexpr Extended MulOutside(Extended a, Extended b) noexcept;
[[gnu::cold]] constexpr Extended DivOutside(Extended a, Extended b) noexcept;
constexpr std::uint64_t Real6WordOutside(Extended v) noexcept;

}  // namespace extended_detail

class Extended {
 public:
    // +0.
    constexpr Extended() noexcept = default;

    // Any integer, exactly: every 64-bit integer has at most 64 significant bits.
    // NOLINTNEXTLINE(google-explicit-constructor): integers mix with values in the rules
    template <std::integral I>
    requires(!std::same_as<I, bool>) constexpr Extended(I v) noexcept {
        if (v == 0) return;
        bool negative = false;
        if constexpr (std::is_signed_v<I>) negative = v < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(v);
        if (negative) magnitude = 0 - magnitude;
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (extended_detail::kBias + 63 - shift));
    }

    // A constant of the rules, written as a long double literal (0.062L), as
    // the compiler of the x87 build rounds it: to the nearest 64-bit
    // significand, ties to even. Only in constants: the value is taken when the
    // library is compiled, and no long double is left at run time. From an
    // 80-bit long double the bits are taken as they are; from a 128-bit one
    // (AArch64, wasm32) its 113-bit significand is rounded to 64 bits, which
    // for a decimal literal of up to 14 fraction digits is the literal's own
    // nearest 64-bit value (the literal lies further from a 64-bit tie than
    // the 128-bit rounding moves it). A long double of 53 bits cannot say what
    // the literal was, and stops the build.
    // NOLINTNEXTLINE(google-explicit-constructor): the rules' constants mix with values
    consteval Extended(long double constant) noexcept : Extended(extended_detail::OfLongDouble(constant)) {}

    // The value of an 80-bit pattern, as the x87 unit reads it: a
    // pseudo-denormal (exponent 0, integer bit set) is the normal value of
    // exponent 1, which it equals; every other pattern is kept as it is, a
    // signalling NaN and the refused patterns included.
    static constexpr Extended OfX87Bits(std::uint64_t significand, std::uint16_t signExponent) noexcept {
        const unsigned exponent = signExponent & extended_detail::kMaxExponent;
        Extended v;
        v.significand_ = significand;
        v.signExponent_ = static_cast<std::uint16_t>(signExponent | ((significand >> 63) != 0 && exponent == 0));
        return v;
    }
    // The ten bytes of the 80-bit format as x86 keeps it in memory: the
    // significand, least significant byte first, then the sign/exponent word.
    static constexpr Extended OfX87Bytes(const unsigned char in[10]) noexcept {
        std::uint64_t significand = 0;
        for (int i = 7; i >= 0; --i) significand = significand << 8 | in[i];
        return OfX87Bits(significand, static_cast<std::uint16_t>(in[8] | in[9] << 8));
    }
    constexpr void WriteX87Bytes(unsigned char out[10]) const noexcept {
        for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(significand_ >> (8 * i));
        out[8] = static_cast<unsigned char>(signExponent_);
        out[9] = static_cast<unsigned char>(signExponent_ >> 8);
    }
    // The two fields of the 80-bit pattern.
    constexpr std::uint64_t Significand() const noexcept { return significand_; }
    constexpr std::uint16_t SignExponent() const noexcept { return signExponent_; }

    // The value of an IEEE double, exactly (a signalling NaN is made quiet, as
    // the x87 load of a double does).
    static constexpr Extended OfDouble(double d) noexcept;

    // The exact value of a Real6 word (see real6.h): biased exponent 0 is +0.
    static constexpr Extended OfReal6Word(std::uint64_t word) noexcept {
        const std::uint64_t biased = word & 0xFFu;
        if (biased == 0) return Extended();
        return extended_detail::Pack((word >> 47 & 1u) != 0,
                                     static_cast<unsigned>(biased) + (extended_detail::kBias - 129),
                                     ((word >> 8 & ((std::uint64_t{1} << 39) - 1)) | std::uint64_t{1} << 39) << 24);
    }
    static constexpr Extended OfReal6Bytes(const std::uint8_t bytes[6]) noexcept {
        return OfReal6Word(extended_detail::ReadSixBytes(bytes));
    }

    // The x87 default NaN, which an invalid operation gives (0 x infinity,
    // infinity - infinity, 0 / 0, infinity / infinity).
    static constexpr Extended Indefinite() noexcept {
        return extended_detail::Pack(true, extended_detail::kMaxExponent,
                                     extended_detail::kIntegerBit | extended_detail::kQuietBit);
    }

    // A NaN, quiet or signalling (not a refused pattern).
    constexpr bool IsNaN() const noexcept {
        return (signExponent_ & extended_detail::kMaxExponent) == extended_detail::kMaxExponent &&
               significand_ != extended_detail::kIntegerBit && (significand_ >> 63) != 0;
    }
    // An unnormal, pseudo-infinity or pseudo-NaN (see above).
    constexpr bool IsRefused() const noexcept {
        return (significand_ >> 63) == 0 && (signExponent_ & extended_detail::kMaxExponent) != 0;
    }
    constexpr bool IsZero() const noexcept {
        return significand_ == 0 && (signExponent_ & extended_detail::kMaxExponent) == 0;
    }
    constexpr bool IsNegative() const noexcept { return (signExponent_ & 0x8000u) != 0; }
    // A NaN or a refused pattern: unordered with every value.
    constexpr bool IsUnordered() const noexcept { return IsNaN() || IsRefused(); }

    friend constexpr Extended operator-(Extended a) noexcept {
        a.signExponent_ ^= 0x8000u;
        return a;
    }
    friend constexpr Extended operator+(Extended a, Extended b) noexcept;
    friend constexpr Extended operator-(Extended a, Extended b) noexcept;
    friend constexpr Extended operator*(Extended a, Extended b) noexcept;
    friend constexpr Extended operator/(Extended a, Extended b) noexcept;
    constexpr Extended& operator+=(Extended b) noexcept;
    constexpr Extended& operator-=(Extended b) noexcept;
    constexpr Extended& operator*=(Extended b) noexcept;
    constexpr Extended& operator/=(Extended b) noexcept;

    // As the x87 comparison: a NaN or a refused pattern is unordered (every
    // test false but !=), and -0 equals +0. Other values are equal exactly when
    // their bits are, since each has one form.
    friend constexpr bool operator==(Extended a, Extended b) noexcept {
        if (a.IsUnordered() || b.IsUnordered()) return false;
        return (a.significand_ == b.significand_ && a.signExponent_ == b.signExponent_) ||
               (a.significand_ == 0 && b.significand_ == 0);
    }
    friend constexpr bool operator<(Extended a, Extended b) noexcept {
        if (a.IsUnordered() || b.IsUnordered()) return false;
        if (a.IsNegative() != b.IsNegative()) return a.IsNegative() && !(a.IsZero() && b.IsZero());
        return a.IsNegative() ? MagnitudeLess(b, a) : MagnitudeLess(a, b);
    }
    friend constexpr bool operator>(Extended a, Extended b) noexcept { return b < a; }
    friend constexpr bool operator<=(Extended a, Extended b) noexcept { return a < b || a == b; }
    friend constexpr bool operator>=(Extended a, Extended b) noexcept { return b < a || a == b; }

 private:
    friend constexpr Extended extended_detail::Pack(bool, unsigned, std::uint64_t) noexcept;

    // Magnitudes in order: the exponent field, then the significand (a denormal's
    // exponent field 0 sorts it below every normal value).
    static constexpr bool MagnitudeLess(Extended a, Extended b) noexcept {
        const unsigned ea = a.signExponent_ & extended_detail::kMaxExponent;
        const unsigned eb = b.signExponent_ & extended_detail::kMaxExponent;
        return ea < eb || (ea == eb && a.significand_ < b.significand_);
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

namespace extended_detail {

constexpr Extended Pack(bool negative, unsigned exponent, std::uint64_t significand) noexcept {
    Extended v;
    v.significand_ = significand;
    v.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | exponent);
    return v;
}

// The exact value significand x 2^(exponent - 16383 - 63), plus extra / 2^64
// of its last unit, rounded to 64 bits with ties to even. The significand has
// its top bit set; the exponent may lie anywhere, results outside the normal
// range taking the cold path (denormals, infinities).
constexpr Extended RoundPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t extra) noexcept {
    if (static_cast<unsigned>(exponent - 1) < kMaxExponent - 2) [[likely]] {  // 1 to 32765: a carry stays normal
        // Adding just under a half (a half on an odd last bit) carries out of
        // extra exactly when the value rounds up.
        const std::uint64_t half = kHalf - 1 + (significand & 1u);
        significand += extra + half < extra;
        if (significand == 0) [[unlikely]] {  // carried out of the significand: 2^64
            significand = kIntegerBit;
            ++exponent;
        }
        return Pack(negative, static_cast<unsigned>(exponent), significand);
    }
    return RoundPackOutside(negative, exponent, significand, extra);
}

// |a| + |b| for significands with their top bit set (exponents unbounded).
// The operands are ordered and the carry applied by selection rather than by
// branches, which the signs and sizes of amounts would make unpredictable.
constexpr Extended AddMagnitudes(bool negative, int ea, std::uint64_t sa, int eb, std::uint64_t sb) noexcept {
    const bool swap = ea < eb;
    const int high = swap ? eb : ea, d = swap ? eb - ea : ea - eb;
    const std::uint64_t larger = swap ? sb : sa, smaller = swap ? sa : sb;
    if (d < 64) [[likely]] {
        const std::uint64_t below = (smaller << 1) << (63 - d);  // the bits shifted out (none for d = 0)
        const std::uint64_t sum = larger + (smaller >> d);
        const bool carry = sum < larger;  // always for d = 0: both top bits are set
        // On a carry one more bit goes below; below's own lowest bit is 0.
        const std::uint64_t significand = carry ? sum >> 1 | kIntegerBit : sum;
        const std::uint64_t extra = carry ? below >> 1 | sum << 63 : below;
        return RoundPack(negative, high + static_cast<int>(carry), significand, extra);
    }
    if (d == 64) return RoundPack(negative, high, larger, smaller);
    return RoundPack(negative, high, larger, 1);  // below a quarter of a unit: only sticky
}

// |a| - |b| with the sign of the larger; an exact cancellation is +0.
constexpr Extended SubMagnitudes(bool negative, int ea, std::uint64_t sa, int eb, std::uint64_t sb) noexcept {
    // Ordered by a branch: in the rules the larger operand is mostly the same
    // one (an amount less its threshold or deduction), and a predicted branch
    // keeps the comparison off the path of the result.
    if (ea < eb || (ea == eb && sa < sb)) {
        std::swap(ea, eb);
        std::swap(sa, sb);
        negative = !negative;
    }
    const int high = ea, d = ea - eb;
    const std::uint64_t larger = sa, smaller = sb;
    // From 66 the smaller lies below an eighth of a unit of the larger, which
    // is the result.
    if (d >= 66) [[unlikely]]
        return RoundPack(negative, high, larger, 0);
    // The smaller as the 128 bits hi:lo at the larger's scale, the bits beyond
    // 128 (from a difference of 65) kept as one sticky bit.
    std::uint64_t hi, lo;
    if (d >= 2 && d < 64) [[likely]] {
        // The result is at least 2^62 of the larger's units: normalised by one
        // shift or none, both made and one selected.
        hi = smaller >> d;
        lo = (smaller << 1) << (63 - d);
        const std::uint64_t rh = larger - hi - (lo != 0), rl = 0 - lo;
        const bool top = (rh >> 63) != 0;
        return RoundPack(negative, high - !top, top ? rh : rh << 1 | rl >> 63, top ? rl : rl << 1);
    }
    if (d < 2) {
        hi = smaller >> d;
        lo = smaller << (63 - d) << 1;
    } else {
        hi = 0;
        lo = d == 64 ? smaller : (smaller >> 1 | (smaller & 1u));
    }
    std::uint64_t rh = larger - hi - (lo != 0);
    std::uint64_t rl = 0 - lo;
    int exponent = high;
    if (rh == 0) [[unlikely]] {  // only from a difference of 0 or 1: what is left is exact
        if (rl == 0) return Extended();
        rh = rl;
        rl = 0;
        exponent -= 64;
    }
    // Normalised by the leading zeros: any number of them from a difference of
    // 0 or 1 (where the result is exact), at most one from 64 and 65.
    const int shift = std::countl_zero(rh);
    rh = rh << shift | rl >> (63 - shift) >> 1;
    rl <<= shift;
    return RoundPack(negative, exponent - shift, rh, rl);
}

constexpr Extended MulSignificands(bool negative, int ea, std::uint64_t sa, int eb, std::uint64_t sb) noexcept {
    const Wide p = MulWide(sa, sb);  // from 2^126 to below 2^128
    // Below 2^127 the product is shifted left once; both forms are made and
    // one is selected, which is shorter than shifting by a count.
    const bool top = (p.High >> 63) != 0;
    const std::uint64_t significand = top ? p.High : p.High << 1 | p.Low >> 63;
    const std::uint64_t extra = top ? p.Low : p.Low << 1;
    return RoundPack(negative, ea + eb - kBias + static_cast<int>(top), significand, extra);
}

// The quotient is never exactly halfway between two 64-bit values (its odd
// part would need more than 64 bits): twice the remainder is either above or
// below the divisor, and the bits below the quotient are given to RoundPack as
// a pattern above a half or below it (not 0 unless the division is exact,
// which a denormal result needs to round once more).
constexpr Extended DivSignificands(bool negative, int ea, std::uint64_t sa, int eb, std::uint64_t sb) noexcept {
    // sa x 2^63 / sb when sa >= sb, sa x 2^64 / sb otherwise: from 2^63 to below 2^64.
    const unsigned below = sa < sb;
    const QuotientRemainder qr = DivWide(sa >> (below ^ 1u), below ? 0 : sa << 63, sb);
    std::uint64_t extra = 0;
    if (qr.Remainder != 0) extra = qr.Remainder > sb - qr.Remainder ? kHalf | 1u : 1u;  // 2r > sb without overflow
    return RoundPack(negative, ea - eb + kBias - static_cast<int>(below), qr.Quotient, extra);
}

// The cold paths, in the header so that constants can be worked when the
// library is compiled.

// A finite non-zero value as a significand with its top bit set and an
// exponent that a denormal takes below 1.
struct Normalized {
    bool Negative;
    int Exponent;
    std::uint64_t Significand;
};

constexpr Normalized Normalize(Extended v) noexcept {
    const int exponent = v.SignExponent() & kMaxExponent;
    if (exponent != 0) return {v.IsNegative(), exponent, v.Significand()};
    const int shift = std::countl_zero(v.Significand());
    return {v.IsNegative(), 1 - shift, v.Significand() << shift};
}

// An operation with a NaN operand gives that NaN made quiet; with two, the one
// of the larger significand, and of equal significands the positive one (as
// the x87 unit the tests compare with does, in either order of the operands).
constexpr Extended PropagateNaN(Extended a, Extended b) noexcept {
    Extended nan = b;
    if (a.IsNaN() &&
        (!b.IsNaN() || a.Significand() > b.Significand() || (a.Significand() == b.Significand() && !a.IsNegative())))
        nan = a;
    return Pack(nan.IsNegative(), kMaxExponent, nan.Significand() | kQuietBit);
}

constexpr Extended Infinity(bool negative) noexcept { return Pack(negative, kMaxExponent, kIntegerBit); }
constexpr Extended Zero(bool negative) noexcept { return Pack(negative, 0, 0); }

constexpr Extended RoundPackOutside(bool negative, int exponent, std::uint64_t significand,
                                    std::uint64_t extra) noexcept {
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

constexpr Extended AddOutside(Extended a, Extended b, bool subtract) noexcept {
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
    if (x.Negative == negativeB) return AddMagnitudes(x.Negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
    return SubMagnitudes(x.Negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
}

constexpr Extended MulOutside(Extended a, Extended b) noexcept {
    if (a.IsRefused() || b.IsRefused()) return Extended::Indefinite();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool negative = a.IsNegative() != b.IsNegative();
    if ((a.SignExponent() & kMaxExponent) == kMaxExponent || (b.SignExponent() & kMaxExponent) == kMaxExponent)
        return a.IsZero() || b.IsZero() ? Extended::Indefinite() : Infinity(negative);
    if (a.IsZero() || b.IsZero()) return Zero(negative);
    const Normalized x = Normalize(a), y = Normalize(b);
    return MulSignificands(negative, x.Exponent, x.Significand, y.Exponent, y.Significand);
}

constexpr Extended DivOutside(Extended a, Extended b) noexcept {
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
constexpr std::uint64_t Real6WordOutside(Extended v) noexcept {
    return real6_detail::StoreAnyOperand(v.Significand(), v.SignExponent());
}

// An exponent field from 1 to 32766 and the integer bit set: a normal value.
constexpr bool IsNormal(unsigned e, std::uint64_t s) noexcept { return (e - 1u < kMaxExponent - 1u) & (s >> 63 != 0); }

// Both exponent fields from 1 to 32766 and both integer bits set: normal values.
constexpr bool BothNormal(unsigned ea, std::uint64_t sa, unsigned eb, std::uint64_t sb) noexcept {
    return (ea - 1u < kMaxExponent - 1u) & (eb - 1u < kMaxExponent - 1u) & ((sa & sb) >> 63 != 0);
}

}  // namespace extended_detail

constexpr Extended operator+(Extended a, Extended b) noexcept {
    using namespace extended_detail;
    const unsigned ea = a.signExponent_ & kMaxExponent, eb = b.signExponent_ & kMaxExponent;
    if (BothNormal(ea, a.significand_, eb, b.significand_)) [[likely]] {
        if ((a.signExponent_ ^ b.signExponent_) & 0x8000u)
            return SubMagnitudes(a.IsNegative(), static_cast<int>(ea), a.significand_, static_cast<int>(eb),
                                 b.significand_);
        return AddMagnitudes(a.IsNegative(), static_cast<int>(ea), a.significand_, static_cast<int>(eb),
                             b.significand_);
    }
    // A zero beside a normal value, as common as any amount (no deduction,
    // no extra amount): the sum is the other operand.
    if (b.IsZero() && IsNormal(ea, a.significand_)) return a;
    if (a.IsZero() && IsNormal(eb, b.significand_)) return b;
    return AddOutside(a, b, false);
}

// Worked inline wherever it is written, although SubMagnitudes is large: left
// to itself the compiler calls it, and the rules' chains (the wages less a
// deduction of 0, the year to date less the wage base) then pay a call and the
// saving of registers for each subtraction.
[[gnu::always_inline]] constexpr Extended operator-(Extended a, Extended b) noexcept {
    using namespace extended_detail;
    const unsigned ea = a.signExponent_ & kMaxExponent, eb = b.signExponent_ & kMaxExponent;
    if (BothNormal(ea, a.significand_, eb, b.significand_)) [[likely]] {
        if ((a.signExponent_ ^ b.signExponent_) & 0x8000u)
            return AddMagnitudes(a.IsNegative(), static_cast<int>(ea), a.significand_, static_cast<int>(eb),
                                 b.significand_);
        return SubMagnitudes(a.IsNegative(), static_cast<int>(ea), a.significand_, static_cast<int>(eb),
                             b.significand_);
    }
    if (b.IsZero() && IsNormal(ea, a.significand_)) return a;
    if (a.IsZero() && IsNormal(eb, b.significand_)) return -b;
    return AddOutside(a, b, true);
}

constexpr Extended operator*(Extended a, Extended b) noexcept {
    using namespace extended_detail;
    const unsigned ea = a.signExponent_ & kMaxExponent, eb = b.signExponent_ & kMaxExponent;
    if (BothNormal(ea, a.significand_, eb, b.significand_)) [[likely]]
        return MulSignificands(a.IsNegative() != b.IsNegative(), static_cast<int>(ea), a.significand_,
                               static_cast<int>(eb), b.significand_);
    // A zero times a normal value: a zero of the sign of the product.
    if ((a.IsZero() && IsNormal(eb, b.significand_)) || (b.IsZero() && IsNormal(ea, a.significand_)))
        return Pack(a.IsNegative() != b.IsNegative(), 0, 0);
    return MulOutside(a, b);
}

constexpr Extended operator/(Extended a, Extended b) noexcept {
    using namespace extended_detail;
    const unsigned ea = a.signExponent_ & kMaxExponent, eb = b.signExponent_ & kMaxExponent;
    if (BothNormal(ea, a.significand_, eb, b.significand_)) [[likely]]
        return DivSignificands(a.IsNegative() != b.IsNegative(), static_cast<int>(ea), a.significand_,
                               static_cast<int>(eb), b.significand_);
    if (a.IsZero() && IsNormal(eb, b.significand_)) return Pack(a.IsNegative() != b.IsNegative(), 0, 0);
    return DivOutside(a, b);
}

constexpr Extended& Extended::operator+=(Extended b) noexcept { return *this = *this + b; }
constexpr Extended& Extended::operator-=(Extended b) noexcept { return *this = *this - b; }
constexpr Extended& Extended::operator*=(Extended b) noexcept { return *this = *this * b; }
constexpr Extended& Extended::operator/=(Extended b) noexcept { return *this = *this / b; }

// The comparisons and the negation, visible to every expression of the
// namespace, so that a Real6 and the other stored forms, which read as an
// Extended, mix with values and with each other as the rules write them.
constexpr Extended operator-(Extended a) noexcept;
constexpr bool operator==(Extended a, Extended b) noexcept;
constexpr bool operator<(Extended a, Extended b) noexcept;
constexpr bool operator>(Extended a, Extended b) noexcept;
constexpr bool operator<=(Extended a, Extended b) noexcept;
constexpr bool operator>=(Extended a, Extended b) noexcept;

namespace extended_detail {

// The value of an IEEE binary128 (112 fraction bits, 15 exponent bits biased
// by 16383 as the Extended's are, the sign), given as its high and low words,
// rounded to 64 bits with ties to even.
constexpr Extended OfBinary128(std::uint64_t high, std::uint64_t low) noexcept {
    const std::uint16_t signExponent = static_cast<std::uint16_t>(high >> 48);
    const unsigned exponent = signExponent & kMaxExponent;
    const std::uint64_t fractionHigh = high & 0xFFFFFFFFFFFFu;  // the top 48 of the 112 fraction bits
    const bool negative = (signExponent & 0x8000u) != 0;
    // The top 64 bits of the significand (for a normal value the integer
    // bit, the 48 high and 15 of the low fraction bits; for a denormal, its
    // fraction at the scale of the Extended denormals, exponent field 0),
    // and the 49 bits below at the top of a word.
    std::uint64_t significand = (exponent != 0 ? kIntegerBit : 0) | fractionHigh << 15 | low >> 49;
    const std::uint64_t rest = low << 15;
    if (exponent == kMaxExponent)  // an infinity, or a NaN with the top of its payload
        return Pack(negative, kMaxExponent, significand | (significand != kIntegerBit || rest != 0 ? kQuietBit : 0));
    const bool up = rest > kHalf || (rest == kHalf && (significand & 1u) != 0);
    unsigned e = exponent;
    if (up && ++significand == 0) {
        significand = kIntegerBit;
        ++e;
    }
    if (e == 0 && (significand >> 63) != 0) e = 1;  // a denormal that rounded up to the smallest normal
    return Pack(negative, e, significand);
}

constexpr Extended OfLongDouble(long double constant) noexcept {
    struct Bytes {
        unsigned char b[sizeof(long double)];
    };
    const Bytes raw = std::bit_cast<Bytes>(constant);
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        std::uint64_t significand = 0;
        for (int i = 7; i >= 0; --i) significand = significand << 8 | raw.b[i];
        return Extended::OfX87Bits(significand, static_cast<std::uint16_t>(raw.b[8] | raw.b[9] << 8));
    } else if constexpr (std::numeric_limits<long double>::digits == 113 && sizeof(long double) == 16) {
        // IEEE binary128, little-endian.
        std::uint64_t low = 0, high = 0;
        for (int i = 7; i >= 0; --i) low = low << 8 | raw.b[i];
        for (int i = 15; i >= 8; --i) high = high << 8 | raw.b[i];
        return OfBinary128(high, low);
    } else {
        static_assert(std::numeric_limits<long double>::digits >= 64,
                      "the rules' constants are long double literals and need a long double of 64 bits or more "
                      "when the library is compiled");
        return Extended();
    }
}

}  // namespace extended_detail

// The whole part of v, toward zero (the x87 rounding to an integer under the
// chop mode): exact, and v itself when it is already whole, not finite or
// refused.
constexpr Extended Trunc(Extended v) noexcept {
    using namespace extended_detail;
    const int exponent = v.SignExponent() & kMaxExponent;
    if (exponent == static_cast<int>(kMaxExponent) || v.IsRefused()) return v;
    const int fractionBits = kBias + 63 - exponent;  // bits below the units
    if (fractionBits <= 0) return v;
    if (fractionBits >= 64) return Pack(v.IsNegative(), 0, 0);
    const std::uint64_t kept = v.Significand() & ~((std::uint64_t{1} << fractionBits) - 1);
    return Pack(v.IsNegative(), kept == 0 ? 0u : static_cast<unsigned>(exponent), kept);
}

// v rounded to the nearest whole number, halves away from zero (as roundl).
constexpr Extended NearestWhole(Extended v) noexcept {
    using namespace extended_detail;
    const int exponent = v.SignExponent() & kMaxExponent;
    if (exponent == static_cast<int>(kMaxExponent) || v.IsRefused()) return v;
    const int fractionBits = kBias + 63 - exponent;
    if (fractionBits <= 0) return v;
    if (fractionBits > 64) return Pack(v.IsNegative(), 0, 0);  // below a half
    if (fractionBits == 64)                                    // from a half to below one: a half rounds away, to one
        return (v.Significand() >> 63) != 0 ? (v.IsNegative() ? -Extended(1) : Extended(1))
                                            : Pack(v.IsNegative(), 0, 0);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    const std::uint64_t sum = (v.Significand() & ~(half - 1 + half)) + ((v.Significand() & half) << 1);
    if (sum == 0 && (v.Significand() & half) != 0)  // carried out of the significand
        return Pack(v.IsNegative(), static_cast<unsigned>(exponent + 1), kIntegerBit);
    return Pack(v.IsNegative(), sum == 0 ? 0u : static_cast<unsigned>(exponent), sum);
}

// The whole part of a finite v toward zero as a 64-bit integer, for a v whose
// whole part lies in the 64-bit range (the caller bounds it).
constexpr std::int64_t WholeInt64(Extended v) noexcept {
    const int exponent = v.SignExponent() & extended_detail::kMaxExponent;
    const int fractionBits = extended_detail::kBias + 63 - exponent;
    if (fractionBits >= 64 || v.IsZero()) return 0;
    const std::uint64_t magnitude = fractionBits <= 0 ? v.Significand() : v.Significand() >> fractionBits;
    return v.IsNegative() ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Positive infinity (an unbounded limit).
constexpr Extended InfiniteExtended() noexcept {
    return extended_detail::Pack(false, extended_detail::kMaxExponent, extended_detail::kIntegerBit);
}

constexpr Extended Extended::OfDouble(double d) noexcept {
    using namespace extended_detail;
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const bool negative = (bits >> 63) != 0;
    const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7FFu;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF)  // infinity, or a NaN made quiet
        return Pack(negative, kMaxExponent, kIntegerBit | fraction << 11 | (fraction != 0 ? kQuietBit : 0));
    if (exponent == 0) {
        if (fraction == 0) return Pack(negative, 0, 0);
        const int shift = std::countl_zero(fraction);  // a denormal double is a normal extended value
        return Pack(negative, static_cast<unsigned>(kBias + 63 - 1074 - shift), fraction << shift);
    }
    return Pack(negative, exponent - 1023 + kBias, kIntegerBit | fraction << 11);
}

// The value rounded to an IEEE double as the x87 store to a double does it:
// to 53 bits with ties to even, a double's denormals rounded once at their own
// precision, beyond the double range an infinity, a NaN cut to its top 52
// fraction bits and made quiet.
double DoubleOf(Extended v) noexcept;

// The Real6 word of v (see Real6WordOf in real6.h): the 64-bit significand cut
// to 40 bits with the first discarded bit added back, a carry raising the
// exponent; values below the Real6 range (and -0) are 0, values at or above
// 2^127 after rounding the largest Real6 of their sign, a NaN 0.
constexpr std::uint64_t Real6WordOf(Extended v) noexcept {
    const std::uint64_t significand = v.Significand();
    // The Real6 exponent less one, before rounding; wraps above 253 when outside.
    const unsigned biasedLess1 =
        static_cast<unsigned>(v.SignExponent() & extended_detail::kMaxExponent) - (extended_detail::kBias - 129 + 1);
    if (biasedLess1 < 254u && (significand >> 63) != 0) [[likely]] {
        const std::uint64_t kept = ((significand >> 23) + 1) >> 1;  // 2^40 after a carry
        const std::uint64_t biased = biasedLess1 + 1 + (kept >> 40);
        return biased | (kept & ((std::uint64_t{1} << 39) - 1)) << 8 |
               static_cast<std::uint64_t>(v.SignExponent() & 0x8000u) << 32;
    }
    if (v.IsZero()) return 0;  // +0 and -0
    return extended_detail::Real6WordOutside(v);
}

// The value v takes when stored as a Real6, kept as an Extended: for a normal
// v inside the Real6 range its significand rounded at bit 24 as the store
// rounds it (half a unit added, the 24 bits below cut), a carry out of the
// significand raising the exponent; any other v through the store.
constexpr Extended AsReal6(Extended v) noexcept {
    const std::uint64_t significand = v.Significand();
    const unsigned exponent = v.SignExponent() & extended_detail::kMaxExponent;
    if (exponent - (extended_detail::kBias - 129 + 1) < 254u && (significand >> 63) != 0) [[likely]] {
        const std::uint64_t rounded = significand + (std::uint64_t{1} << 23);
        const bool carry = rounded < significand;
        return extended_detail::Pack(v.IsNegative(), exponent + carry,
                                     carry ? extended_detail::kIntegerBit : rounded & ~std::uint64_t{0xFFFFFF});
    }
    if (v.IsZero()) return Extended();  // +0 and -0
    return Extended::OfReal6Word(extended_detail::Real6WordOutside(v));
}

// Writes the Real6 of v into out[0..5].
constexpr void StoreReal6(Extended v, std::uint8_t out[6]) noexcept {
    extended_detail::WriteSixBytes(Real6WordOf(v), out);
}

// Reads a number as the text routines do: leading spaces, an optional sign,
// digits, optionally "." and digits, optionally an exponent, nothing after.
// The digits are gathered in extended arithmetic (m x 10 + digit), then scaled
// by the power of ten, made by squaring, with one division or multiplication.
// False when the text is no number (value is then left alone).
bool ReadDecimal(std::string_view s, Extended& value) noexcept;

// The number of the text rounded to a double, or 0 when it is no number: what
// ParseReal returns, as an extended value.
Extended DecimalValue(std::string_view s) noexcept;

}  // namespace levycalc
