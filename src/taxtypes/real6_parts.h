// A Real6 as the integers it is made of, for the roundings that work on it
// directly: value = (-1)^Negative x Significand x 2^Exponent, the
// Significand 40 bits with its integer bit (0 for the value zero).
#pragma once

#include <bit>
#include <cstdint>

#include "taxtypes/real6.h"

namespace levycalc {

struct Real6Parts {
    std::uint64_t Significand;
    int Exponent;
    bool Negative;
};

inline Real6Parts SplitReal6(const Real6& x) noexcept {
    const Real6Word word = ReadReal6Word(x.Bytes);
    const int biased = static_cast<int>(word & 0xFFu);
    if (biased == 0) return {0, 0, false};
    return {(word >> 8 & kReal6FractionMask) | std::uint64_t{1} << 39, biased - kReal6Bias - 39,
            ((word >> 47) & 1u) != 0};
}

// The parts of the Real6 that v stores as (SplitReal6 of Real6(v)), made from
// v's own integers without building the six bytes.
inline Real6Parts StoreAsParts(Extended v) noexcept {
    const unsigned biasedLess1 =
        static_cast<unsigned>(v.SignExponent() & extended_detail::kMaxExponent) - (extended_detail::kBias - kReal6Bias + 1);
    if (biasedLess1 < 254u && (v.Significand() >> 63) != 0) [[likely]] {
        std::uint64_t kept = ((v.Significand() >> 23) + 1) >> 1;  // 2^40 after a carry
        const int carry = static_cast<int>(kept >> 40);
        kept >>= carry;
        return {kept, static_cast<int>(biasedLess1) + 1 + carry - kReal6Bias - 39, v.IsNegative()};
    }
    if (v.IsZero()) return {0, 0, false};  // +0 and -0
    return SplitReal6(Real6::OfWord(Real6WordOf(v)));
}

// trunc(|x|), one more when the fraction of x is a half or more: the fraction
// is exact in a Real6, and it is a half or more exactly when the first bit below
// the units is set. For a non-zero x below 2^63 (Exponent below 24).
inline std::uint64_t RoundedWholePart(const Real6Parts& x) noexcept {
    if (x.Exponent >= 0) return x.Significand << x.Exponent;
    if (x.Exponent < -40) return 0;  // below a half
    const int cut = -x.Exponent;
    return (x.Significand >> cut) + ((x.Significand >> (cut - 1)) & 1u);
}

// The Real6 of its parts (a Significand of 0: the value zero), and the
// extended value of them. Parts inside the Real6 range.
inline Real6 Real6OfParts(const Real6Parts& x) noexcept {
    if (x.Significand == 0) return Real6::OfWord(0);
    return Real6::OfWord(static_cast<Real6Word>(x.Exponent + 39 + kReal6Bias) |
                         (x.Significand & kReal6FractionMask) << 8 | static_cast<Real6Word>(x.Negative) << 47);
}
inline Extended Real6PartsValue(const Real6Parts& x) noexcept {
    if (x.Significand == 0) return Extended();
    return extended_detail::Pack(x.Negative, static_cast<unsigned>(x.Exponent + 39 + extended_detail::kBias),
                                 x.Significand << 24);
}

// The Real6 store of (-1)^negative x n x 2^e / 100, for a whole n from 1 to
// below 2^41 and a quotient inside the Real6 range. The extended division
// rounds the quotient to 64 bits and the store then to 40. The quotient of a
// multiple of 2^e by 100 lies at least 1/200 of a 40-bit unit away from every
// tie it does not fall on exactly, and the division moves it by at most 2^-25
// of one; so the two roundings together are the exact quotient rounded once to
// 40 bits, the tie away from zero, which is what is done here.
inline Real6Parts Real6QuotientBy100(bool negative, std::uint64_t n, int e) noexcept {
    const int lift = 47 - (64 - __builtin_clzll(n));
    std::uint64_t t = n << lift;  // from 2^46 to below 2^47
    // Halved when t / 100 would reach 2^40 (t is even: nothing is lost).
    const int over = t >= std::uint64_t{100} << 40;
    t >>= over;
    std::uint64_t q = (t + 50) / 100;  // 2^39 to 2^40, halves up
    const int carry = static_cast<int>(q >> 40);
    q >>= carry;
    return {q, e - lift + over + carry, negative};
}

}  // namespace levycalc
