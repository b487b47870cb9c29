// The interface's long double and the working value: the entry points return
// their results as the C long double of the platform, and the tests on x86
// compare the working value with the x87 unit through it.
//
// Where long double is the 80-bit x87 format (x86-64, i686) the result's 80
// bits are the Extended's own, laid out in memory and loaded whole, with no x87
// arithmetic, so no control word the host has set changes them. Where it is
// IEEE binary128 (AArch64, wasm32) every Extended is exactly one: the same
// exponent bias, a 113-bit significand that holds the 64 bits. Where it is a
// double, the result is rounded to it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "taxtypes/extended_value.h"

namespace levycalc {

inline constexpr bool kLongDoubleIsX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;
inline constexpr bool kLongDoubleIsBinary128 =
    std::numeric_limits<long double>::digits == 113 && sizeof(long double) == 16;

// Significand with its explicit integer bit (bit 63), and the word holding the
// sign (bit 15) and the exponent biased by 16383 (bits 0-14).
struct ExtendedParts {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedMaxExponent = 0x7FFF;

#if __LDBL_MANT_DIG__ == 64
// The bits of an 80-bit long double, and the long double of 80 bits (x87 only).
inline ExtendedParts SplitExtended(long double v) noexcept {
    ExtendedParts parts{0, 0};
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v, sizeof raw);
    std::memcpy(&parts.significand, raw, 8);
    std::memcpy(&parts.signExponent, raw + 8, 2);
    return parts;
}
inline long double JoinExtended(std::uint64_t significand, std::uint16_t signExponent) noexcept {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &significand, 8);
    std::memcpy(raw + 8, &signExponent, 2);
    long double v;
    std::memcpy(&v, raw, sizeof v);
    return v;
}

#endif

// The Extended of a long double at run time, for the tests, which compare
// with the x87 unit through it on x86: its 80 bits as they are; a binary128
// rounded to 64 bits as a constant is (see Extended). The calculations take
// no long double.
inline Extended ExtendedOf(long double v) noexcept { return extended_detail::OfLongDouble(v); }

// The long double of an Extended: exact on x86 and where long double is
// binary128, made from the integers alone.
inline long double LongDoubleOf(Extended v) noexcept {
#if __LDBL_MANT_DIG__ == 64
    // A value that is exactly a double (every Real6 is one, and so every
    // result) goes through the double: 8 bytes stored and loaded, which the
    // processor forwards, and the x87 load of a double is exact under any
    // control word. Others are laid out in their 10 bytes.
    const std::uint64_t significand = v.Significand();
    const unsigned exponent = v.SignExponent() & kExtendedMaxExponent;
    if ((significand & 0x7FFu) == 0 && (significand >> 63) != 0 && exponent - (kExtendedBias - 1022) < 2046u) {
        const std::uint64_t bits = static_cast<std::uint64_t>(v.SignExponent() & 0x8000u) << 48 |
                                   static_cast<std::uint64_t>(exponent - (kExtendedBias - 1023)) << 52 |
                                   (significand >> 11 & ((std::uint64_t{1} << 52) - 1));
        return static_cast<long double>(std::bit_cast<double>(bits));
    }
    // A zero, the commonest result, is a constant of either sign.
    if (significand == 0 && exponent == 0) return (v.SignExponent() & 0x8000u) != 0 ? -0.0L : 0.0L;
    return JoinExtended(significand, v.SignExponent());
#else
    if constexpr (kLongDoubleIsBinary128) {
        const std::uint16_t signExponent = v.SignExponent();
        std::uint64_t significand = v.Significand();
        const unsigned exponent = signExponent & kExtendedMaxExponent;
        // binary128 keeps the integer bit implicit; a denormal Extended
        // (exponent field 0) is a binary128 denormal of the same exponent
        // field, its bits moved up by the 49 that binary128 has more.
        std::uint64_t fraction = significand << 1;  // 63 fraction bits at the top of a word
        if (v.IsRefused()) {                        // as x87 arithmetic would: the indefinite NaN
            fraction = std::uint64_t{1} << 63;
            significand = 0;
        }
        const std::uint64_t high = static_cast<std::uint64_t>(v.IsRefused() ? 0xFFFFu : signExponent) << 48 |
                                   (exponent == 0 ? significand >> 15 : fraction >> 16);
        const std::uint64_t low = exponent == 0 ? significand << 49 : fraction << 48;
        unsigned char raw[16];
        std::memcpy(raw, &low, 8);
        std::memcpy(raw + 8, &high, 8);
        long double out;
        std::memcpy(&out, raw, sizeof out);
        return out;
    } else {
        return DoubleOf(v);
    }
#endif
}

}  // namespace levycalc
