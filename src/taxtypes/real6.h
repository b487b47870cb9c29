// Real6: the 6-byte floating value that holds every amount, rate and table cell.
//
//   byte 0     biased exponent e (bias 129); e = 0 is the value zero
//   bytes 1-5  40 bits, least significant byte first: a 39-bit fraction f and,
//              in the top bit of byte 5, the sign
//   value      (-1)^sign x 2^(e-129) x (1 + f / 2^39)
//
// Reading a Real6 into extended precision is exact, and both directions are
// constexpr, so constant tables hold their Real6 cells from compile time. Assigning an extended value
// to a Real6 is the store that moves cents: the 64-bit significand is cut to 40
// bits and the first discarded bit is added back (nearest, ties away from zero),
// a carry raising the exponent. Results too small for the format are stored as
// zero; results at or above 2^127 after rounding are stored as the largest
// Real6 of the same sign, and a value that is not a number is stored as zero, so
// that no input can trap the host process.
#pragma once

#include <cstdint>

#include "taxtypes/extended.h"

namespace levycalc {

inline constexpr int kReal6Bias = 129;

constexpr void ClearReal6(std::uint8_t out[6]) noexcept {
    for (int i = 0; i < 6; ++i) out[i] = 0;
}

// Writes the Real6 nearest to v (by the store rule above) into out[0..5].
constexpr void StoreReal6(long double v, std::uint8_t out[6]) noexcept {
    const ExtendedParts parts = SplitExtended(v);
    const bool negative = (parts.signExponent & 0x8000u) != 0;
    int exponent = parts.signExponent & kExtendedMaxExponent;
    std::uint64_t significand = parts.significand;

    std::uint64_t kept;  // 40-bit significand, integer bit included
    int biased;          // Real6 exponent
    if (exponent == kExtendedMaxExponent) {
        if ((significand << 1) != 0) {  // not a number
            ClearReal6(out);
            return;
        }
        biased = 256;  // infinity: saturates below
        kept = 0;
    } else {
        if (significand == 0) {
            ClearReal6(out);
            return;
        }
        if ((significand >> 63) == 0) {  // denormal or unnormal operand
            if (exponent == 0) exponent = 1;
            const int shift = __builtin_clzll(significand);
            significand <<= shift;
            exponent -= shift;
        }
        kept = significand >> 24;
        if ((significand >> 23) & 1u) ++kept;  // first discarded bit
        biased = exponent - kExtendedBias + kReal6Bias;
        if (kept >> 40) {  // rounding carried out of the significand
            kept >>= 1;
            ++biased;
        }
    }
    if (biased <= 0) {
        ClearReal6(out);
        return;
    }
    if (biased > 255) {
        biased = 255;
        kept = (std::uint64_t{1} << 40) - 1;
    }
    const std::uint64_t field = (kept & ((std::uint64_t{1} << 39) - 1)) |
                                (negative ? (std::uint64_t{1} << 39) : 0);
    out[0] = static_cast<std::uint8_t>(biased);
    for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(field >> (8 * i));
}

// The exact extended value of the Real6 in bytes[0..5].
constexpr long double LoadReal6(const std::uint8_t bytes[6]) noexcept {
    if (bytes[0] == 0) return 0.0L;
    std::uint64_t field = 0;
    for (int i = 0; i < 5; ++i) field |= std::uint64_t{bytes[1 + i]} << (8 * i);
    const std::uint64_t fraction = field & ((std::uint64_t{1} << 39) - 1);
    const bool negative = (field >> 39) != 0;
    const std::uint64_t significand = (std::uint64_t{1} << 63) | (fraction << 24);
    const auto signExponent =
        static_cast<std::uint16_t>((bytes[0] - kReal6Bias + kExtendedBias) | (negative ? 0x8000u : 0u));
    return JoinExtended(significand, signExponent);
}

// A Real6 field or local. Assigning any arithmetic value performs the Real6
// store; using it in an expression reads it exactly into extended precision.
struct Real6 {
    std::uint8_t Bytes[6];

    Real6() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): assignment is the store
    constexpr Real6(long double v) noexcept { StoreReal6(v, Bytes); }
    constexpr operator long double() const noexcept { return LoadReal6(Bytes); }
};

static_assert(sizeof(Real6) == 6 && alignof(Real6) == 1, "Real6 is six unaligned bytes");


// The value v takes when stored as a Real6.
constexpr long double AsReal6(long double v) noexcept { return Real6(v); }

static_assert(Real6(84900.0L).Bytes[4] == 0xD2 && Real6(84900.0L).Bytes[5] == 0x25 &&
                  AsReal6(2.01L) == 2.00999999999839928932487964630126953125L,
              "the Real6 store works when the library is compiled");

}  // namespace levycalc
