// A Real6 as the integers it is made of, for the roundings that work on it
// directly: value = (-1)^Negative x Significand x 2^Exponent, the
// Significand 40 bits with its integer bit (0 for the value zero).
#pragma once

#include <bit>
#include <cstddef>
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
    const unsigned biasedLess1 = static_cast<unsigned>(v.SignExponent() & extended_detail::kMaxExponent) -
                                 (extended_detail::kBias - kReal6Bias + 1);
    if (biasedLess1 < 254u && (v.Significand() >> 63) != 0) [[likely]] {
        std::uint64_t kept = ((v.Significand() >> 23) + 1) >> 1;  // 2^40 after a carry
        const int carry = static_cast<int>(kept >> 40);
        kept >>= carry;
        return {kept, static_cast<int>(biasedLess1) + 1 + carry - kReal6Bias - 39, v.IsNegative()};
    }
    if (v.IsZero()) return {0, 0, false};  // +0 and -0
    return SplitReal6(Real6::OfWord(Real6WordOf(v)));
}

// The parts of a value that is exactly a Real6 (a Real6Cell's): its top 40
// significand bits and its exponent, 0 for a zero.
inline Real6Parts Real6ValueParts(Extended v) noexcept {
    if (v.Significand() == 0) return {0, 0, false};
    return {v.Significand() >> 24,
            static_cast<int>(v.SignExponent() & extended_detail::kMaxExponent) - extended_detail::kBias - 39,
            v.IsNegative()};
}

// Real6 values as signed whole multiples of one unit, 2^unit, the unit of the
// finest of them: each is its 40-bit significand moved up by the distance of
// its exponent from the least one (a zero is 0). False when a value would
// need more than 20 places, which could take it to 2^60: below that, sums and
// differences of up to eight of them are whole numbers below 2^63, which have
// at most 63 significant bits, so the extended arithmetic gives each of them
// exactly, and the integers give the same value.
// Worked without a branch: which amounts are 0 and how far apart they lie
// change from one employee to the next.
template <std::size_t N>
bool InWholeUnits(const Real6Parts (&in)[N], std::int64_t (&out)[N], int& unit) noexcept {
    int least = 1 << 20;  // above every Real6 exponent
    for (const Real6Parts& p : in) {
        const int exponent = p.Significand != 0 ? p.Exponent : 1 << 20;
        least = exponent < least ? exponent : least;
    }
    bool fits = true;
    for (std::size_t i = 0; i < N; ++i) {
        const int places = in[i].Exponent - least;  // any number for a zero, whose significand is 0
        fits &= (places <= 20) | (in[i].Significand == 0);
        // Negated as an unsigned word: where the amounts do not fit, the bits
        // shifted may be any (they are not used), and no negation may overflow.
        const std::uint64_t magnitude = in[i].Significand << (places & 63);
        out[i] = static_cast<std::int64_t>(in[i].Negative ? 0 - magnitude : magnitude);
    }
    unit = least;
    return fits;
}

// The extended value of n x 2^unit, exactly, for an n of either sign (0 is +0,
// as an exact difference of two equal amounts is) and a unit from InWholeUnits.
inline Extended WholeUnitsValue(std::int64_t n, int unit) noexcept {
    if (n == 0) return Extended();
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const int shift = std::countl_zero(magnitude);
    return extended_detail::Pack(n < 0, static_cast<unsigned>(extended_detail::kBias + 63 - shift + unit),
                                 magnitude << shift);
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

// The parts of the Real6 that x / n stores as (StoreAsParts(x / n)), for a
// Real6 x (as its parts or a Real6Cell: an annual tax) and a count n,
// as an annual amount is divided back to its pay periods.
//
// For n from 1 to below 2^24 the quotient is rounded here once, from its exact
// value to 40 bits, halves away from zero. The rule rounds it twice, to 64 bits
// by the division and to 40 by the store, and that is the same. In units of
// the last of its 40 bits the exact quotient is a whole number over n, so it
// lies at least 1/(2n), more than 2^-25 units, from every half unit it is not
// on, and the division moves it by at most half a 64-bit unit, 2^-25 units:
// never onto or across a half unit. It is never on one: that quotient would
// have 41 significant bits, and n times it an odd part of 41 bits or more,
// which no Real6 has. Other counts, zeros and quotients below the Real6 range
// are worked as the rule writes them.
inline Real6Parts StoredQuotientByCount(const Real6Parts& in, std::int32_t n) noexcept {
    if (in.Significand != 0 && n >= 1 && n < (1 << 24)) [[likely]] {
        // Scaled by 2^shift so that the quotient lies from 2^39 to below
        // 2^40: n has `width` bits, and the quotient of the significand moved
        // up by them lies above 2^39 and below 2^41.
        const int width = std::bit_width(static_cast<std::uint32_t>(n));
        const int shift = width - static_cast<int>(in.Significand >= static_cast<std::uint64_t>(n) << (40 - width));
        const std::uint64_t dividend = in.Significand << shift;  // at most 64 bits
        const std::uint64_t whole = dividend / static_cast<std::uint64_t>(n);
        const std::uint64_t left = dividend % static_cast<std::uint64_t>(n);
        // Never rounded up to 2^40: the quotient would be 1/2 or less below it,
        // n x 2^40 at most n/2 above the dividend; but they differ by a
        // multiple of 2^shift, which is more than n/2.
        const std::uint64_t kept = whole + static_cast<std::uint64_t>(2 * left >= static_cast<std::uint64_t>(n));
        const int exponent = in.Exponent - shift;
        if (exponent + 39 + kReal6Bias >= 1) return {kept, exponent, in.Negative};
    }
    return StoreAsParts(Real6PartsValue(in) / n);
}
inline Real6Parts StoredQuotientByCount(const Real6Cell& x, std::int32_t n) noexcept {
    return StoredQuotientByCount(Real6ValueParts(x), n);
}

// The Real6 store of (-1)^negative x n x 2^e / 100, for a whole n from 1 to
// below 2^41 and a quotient inside the Real6 range. The extended division
// rounds the quotient to 64 bits and the store then to 40. The quotient of a
// multiple of 2^e by 100 lies at least 1/200 of a 40-bit unit away from every
// tie it does not fall on exactly, and the division moves it by at most 2^-25
// of one; so the two roundings together are the exact quotient rounded once to
// 40 bits, the tie away from zero, which is what is done here.
// The same for t x 2^e with an even t from 2^46 to 2^47, which the caller has
// lifted so.
inline Real6Parts Real6ScaledQuotientBy100(bool negative, std::uint64_t t, int e) noexcept {
    // Halved when t / 100 would reach 2^40 (t is even: nothing is lost).
    const int over = t >= std::uint64_t{100} << 40;
    t >>= over;
    std::uint64_t q = (t + 50) / 100;  // 2^39 to 2^40, halves up
    const int carry = static_cast<int>(q >> 40);
    q >>= carry;
    return {q, e + over + carry, negative};
}
inline Real6Parts Real6QuotientBy100(bool negative, std::uint64_t n, int e) noexcept {
    const int lift = 47 - (64 - __builtin_clzll(n));
    return Real6ScaledQuotientBy100(negative, n << lift, e - lift);  // from 2^46 to below 2^47
}

}  // namespace levycalc
