// The Real6 store rule on the bits of an extended value (its 64-bit
// significand with the integer bit, and its sign and exponent word biased by
// 16383), in integers alone: the cold path of the Extended store
// (extended_value.h), for every operand its inline path leaves.
#pragma once

#include <bit>
#include <cstdint>

namespace levycalc {

inline constexpr int kReal6Bias = 129;

// The six bytes of a Real6 as one little-endian word: byte 0 in bits 0-7, the
// fraction in bits 8-46, the sign in bit 47.
using Real6Word = std::uint64_t;

inline constexpr Real6Word kReal6FractionMask = (std::uint64_t{1} << 39) - 1;

namespace real6_detail {

// The store rule for every operand: zero, not a number, infinities, denormal
// and unnormal operands, results below the smallest Real6 and at or above 2^127.
// The callers round the common case (a normal value inside the Real6 range)
// themselves, in registers.
[[gnu::noinline, gnu::cold]] constexpr Real6Word StoreAnyOperand(std::uint64_t significand,
                                                                 std::uint16_t signExponent) noexcept {
    constexpr int kMaxExponent = 0x7FFF;
    constexpr int kExtendedBias = 16383;
    const bool negative = (signExponent & 0x8000u) != 0;
    int exponent = signExponent & kMaxExponent;

    std::uint64_t kept;  // 40-bit significand, integer bit included
    int biased;          // Real6 exponent
    if (exponent == kMaxExponent) {
        if ((significand << 1) != 0) return 0;  // not a number
        biased = 256;                           // infinity: saturates below
        kept = 0;
    } else {
        if (significand == 0) return 0;
        if ((significand >> 63) == 0) {  // denormal or unnormal operand: its value, normalised
            if (exponent == 0) exponent = 1;
            const int shift = std::countl_zero(significand);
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
    if (biased <= 0) return 0;
    if (biased > 255) {
        biased = 255;
        kept = (std::uint64_t{1} << 40) - 1;
    }
    return static_cast<Real6Word>(biased) | (kept & kReal6FractionMask) << 8 | (negative ? std::uint64_t{1} << 47 : 0);
}

}  // namespace real6_detail

}  // namespace levycalc
