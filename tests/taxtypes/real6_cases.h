// The operands on which the register forms of the Real6 store, load and
// roundings are compared with their first, byte-by-byte forms
// (real6_reference.h), and the comparisons themselves; without a test
// framework, so that the same checks run in the unit tests and, cross-built,
// on 32-bit Windows (tests/windows/real6_check.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "STRunit/strunit.h"
#include "taxtypes/extended.h"
#include "taxtypes/real6.h"
#include "taxtypes/real6_parts.h"
#include "taxtypes/real6_reference.h"
#include "taxtypes/rounding.h"

namespace levycalc::real6_cases {

using Bytes = std::array<std::uint8_t, 6>;

// How many random operands each comparison draws: LEVYCALC_RANDOM_CASES, or
// fewer under the sanitizers.
inline std::uint64_t RandomCases() {
    if (const char* text = std::getenv("LEVYCALC_RANDOM_CASES")) return std::strtoull(text, nullptr, 10);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    return 100000;
#else
    return 1000000;
#endif
}

inline long double X87Value(std::uint64_t significand, std::uint16_t signExponent) {
    return JoinExtended(significand, signExponent);
}

inline Bytes BytesOf(const Real6& r) {
    Bytes b;
    std::memcpy(b.data(), r.Bytes, 6);
    return b;
}

inline Real6 FromBytes(const Bytes& b) {
    Real6 r;
    std::memcpy(r.Bytes, b.data(), 6);
    return r;
}

inline Bytes ReferenceBytes(long double v) {
    reference::Real6 r(v);
    Bytes b;
    std::memcpy(b.data(), r.Bytes, 6);
    return b;
}

inline reference::Real6 ReferenceOf(const Bytes& b) {
    reference::Real6 r;
    std::memcpy(r.Bytes, b.data(), 6);
    return r;
}

// The ten meaningful bytes of an extended value, most significant first, in hex.
inline std::string Hex(long double v) {
    static const char* const kDigits = "0123456789abcdef";
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &v, sizeof v);
    std::string out;
    for (int i = 9; i >= 0; --i) {
        out += kDigits[raw[i] >> 4];
        out += kDigits[raw[i] & 15];
    }
    return out;
}

inline bool SameBits(long double a, long double b) {
    unsigned char ra[sizeof(long double)] = {}, rb[sizeof(long double)] = {};
    std::memcpy(ra, &a, sizeof a);
    std::memcpy(rb, &b, sizeof b);
    return std::memcmp(ra, rb, 10) == 0;
}

// Extended operands at every edge of the store: zero and not-a-number
// exponents, the denormal range, both ends of the Real6 range and one step
// beyond each, with significands that tie, carry, fall just short of a tie, or
// lack the integer bit (unnormals), in both signs.
inline std::vector<long double> StoreEdges() {
    const int low = kExtendedBias - kReal6Bias;  // the extended exponent of biased Real6 exponent 0
    std::vector<int> exponents = {0, 1, 2, 3, 63, 64, 0x3FFF, 0x7FFD, 0x7FFE, 0x7FFF};
    for (int d = -70; d <= 4; ++d) exponents.push_back(low + d);
    for (int d = 250; d <= 260; ++d) exponents.push_back(low + d);
    for (int d = 120; d <= 140; ++d) exponents.push_back(low + d);
    const std::uint64_t top = std::uint64_t{1} << 63;
    const std::uint64_t tie = std::uint64_t{1} << 23;
    const std::uint64_t significands[] = {
        0,
        1,
        tie,
        tie - 1,
        (std::uint64_t{1} << 24) - 1,
        top >> 1,
        (top >> 1) | tie,
        top - 1,
        top,
        top | 1,
        top | tie,
        top | (tie - 1),
        top | (tie << 1) | tie,  // tie on an odd last bit
        top | (tie << 1) | (tie - 1),
        ~std::uint64_t{0},
        ~std::uint64_t{0} ^ tie,
        ~std::uint64_t{0} << 23,  // carry from a tie
        ~std::uint64_t{0} << 24,
        top | 0x5555555555555555u,
        top | 0x2AAAAAAAAAAAAAAAu,
        0x00000000FFFFFFFFu,
    };
    std::vector<long double> edges;
    for (int e : exponents)
        for (std::uint64_t s : significands)
            for (std::uint16_t sign : {0, 0x8000}) edges.push_back(X87Value(s, static_cast<std::uint16_t>(e | sign)));
    const long double more[] = {
        0.0L,
        -0.0L,
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
        std::numeric_limits<long double>::signaling_NaN(),
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::max(),
        0x1p-128L,
        0x1p-129L,
        0x1p-128L - 0x1p-170L,
        (2.0L - 0x1p-39L) * 0x1p126L,
        0x1p127L,
        0x1p127L - 0x1p86L,
        0x1p127L - 0x1p87L,
        0.01L,
        0.005L,
        2.01L,
        84900.0L,
        999999999.99L,
        0.1L,
        1.0L / 3.0L,
    };
    for (long double v : more) {
        edges.push_back(v);
        edges.push_back(-v);
    }
    return edges;
}

// Random extended operands: any pattern, ties and near ties, both ends of the
// range, and normal operands inside it.
template <class Visit>
void ForRandomStoreOperands(std::uint64_t n, Visit visit) {
    std::mt19937_64 rng(20080101);
    const int low = kExtendedBias - kReal6Bias;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t bits = rng();
        std::uint64_t significand = rng();
        int exponent;
        switch (bits & 7u) {
            case 0:  // any pattern at all
                exponent = static_cast<int>((bits >> 8) & 0x7FFF);
                break;
            case 1:  // at or near a tie
                significand =
                    (significand & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23) | ((bits >> 40) & 3u);
                significand -= (bits >> 42) & 1u;
                significand |= std::uint64_t{1} << 63;
                exponent = low + 1 + static_cast<int>((bits >> 8) % 254);
                break;
            case 2:  // around both ends of the range
                significand |= std::uint64_t{1} << 63;
                exponent = low + ((bits >> 8) & 1u ? 250 : -6) + static_cast<int>((bits >> 9) % 12);
                break;
            default:  // a normal operand inside the range
                significand |= std::uint64_t{1} << 63;
                exponent = low + 1 + static_cast<int>((bits >> 8) % 255);
                break;
        }
        const auto signExponent = static_cast<std::uint16_t>(exponent | ((bits >> 63) ? 0x8000 : 0));
        visit(X87Value(significand, signExponent));
    }
}

// What differs between the store of v and the first store: the bytes, the
// value a store gives (AsReal6), a cell's and a local's value, and the parts
// of the store; empty when nothing does.
inline std::string StoreDifference(long double v) {
    const Bytes want = ReferenceBytes(v);
    const long double value = ReferenceOf(want);
    const levycalc::Extended x = ExtendedOf(v);
    if (BytesOf(Real6(x)) != want) return "store of " + Hex(v);
    if (!SameBits(LongDoubleOf(AsReal6(x)), value)) return "AsReal6 of " + Hex(v);
    if (!SameBits(LongDoubleOf(Real6Cell(x)), value)) return "Real6Cell of " + Hex(v);
    if (BytesOf(Real6(Real6Cell(FromBytes(want)))) != want) return "cell of the Real6 of " + Hex(v);
    const Real6Parts parts = StoreAsParts(x), split = SplitReal6(Real6(x));
    if (parts.Significand != split.Significand || parts.Exponent != split.Exponent || parts.Negative != split.Negative)
        return "parts of the store of " + Hex(v);
    const Real6Local local = x;
    if (!SameBits(LongDoubleOf(local), value)) return "Real6Local of " + Hex(v);
    return {};
}

// What differs between the load of b and the first load, or the store of the
// value read back to its bytes; empty when nothing does.
inline std::string LoadDifference(const Bytes& b) {
    const long double got = LongDoubleOf(FromBytes(b));
    if (!SameBits(got, ReferenceOf(b))) return "load gives " + Hex(got) + ", not " + Hex(ReferenceOf(b));
    if (b[0] != 0 && BytesOf(Real6(ExtendedOf(got))) != b) return Hex(got) + " does not store back to its bytes";
    return {};
}

inline Bytes Real6Bytes(int biased, std::uint64_t fraction, bool negative) {
    const std::uint64_t field = (fraction & ((std::uint64_t{1} << 39) - 1)) | (negative ? std::uint64_t{1} << 39 : 0);
    Bytes b;
    b[0] = static_cast<std::uint8_t>(biased);
    for (int k = 0; k < 5; ++k) b[1 + k] = static_cast<std::uint8_t>(field >> (8 * k));
    return b;
}

// Real6 operands at every edge of the roundings: every exponent with fractions
// that make x x 100 tie or carry, the fraction of s a half exactly or one unit
// either side, the limits (the smallest and largest Real6, x x 100
// saturating, 2^31, 2^39 and 2^63 from both sides), and amounts of money a
// half cent off, one unit each way.
inline std::vector<Bytes> RoundingEdges() {
    std::vector<Bytes> edges;
    const std::uint64_t mask = (std::uint64_t{1} << 39) - 1;
    const std::uint64_t fractions[] = {0,
                                       1,
                                       2,
                                       mask,
                                       mask - 1,
                                       mask >> 1,
                                       (mask >> 1) + 1,
                                       0x5555555555u,
                                       0x2AAAAAAAAAu,
                                       0x4000000000u,
                                       0x3FFFFFFFFFu,
                                       0x0000000040u,
                                       0x000000003Fu,
                                       0x47AE147AE1u,
                                       0x47AE147AE2u,
                                       0x051EB851EBu,
                                       0x051EB851ECu};
    for (int biased = 1; biased <= 255; ++biased)
        for (std::uint64_t f : fractions)
            for (bool negative : {false, true}) edges.push_back(Real6Bytes(biased, f, negative));
    edges.push_back({0, 0, 0, 0, 0, 0});
    edges.push_back({0, 0x12, 0x34, 0x56, 0x78, 0x9A});  // exponent 0: zero, whatever follows

    const auto fieldOf = [](const Bytes& b) {
        std::uint64_t field = 0;
        for (int k = 0; k < 5; ++k) field |= std::uint64_t{b[1 + k]} << (8 * k);
        return field;
    };
    for (long double whole : {0x1p31L, 0x1p39L, 0x1p63L, 2147483647.0L, 0.5L, 1.0L, 1.5L, 0.005L, 0.015L}) {
        for (long double v : {whole, -whole}) {
            const Bytes b = BytesOf(Real6(ExtendedOf(v)));
            const std::uint64_t field = fieldOf(b);
            for (int step = -3; step <= 3; ++step)
                edges.push_back(Real6Bytes(b[0], (field & mask) + static_cast<std::uint64_t>(step), v < 0));
        }
    }
    for (std::int64_t cents = -20000; cents <= 20000; ++cents) {
        const Bytes half = BytesOf(Real6(ExtendedOf((static_cast<long double>(cents) + 0.5L) / 100.0L)));
        const std::uint64_t field = fieldOf(half);
        for (int step = -1; step <= 1; ++step)
            edges.push_back(Real6Bytes(half[0], (field & mask) + static_cast<std::uint64_t>(step), (field >> 39) != 0));
    }
    return edges;
}

// Random Real6 operands: any pattern, and amounts of money (tenths of a cent,
// or that plus a whisker).
template <class Visit>
void ForRandomRoundingOperands(std::uint64_t n, Visit visit) {
    std::mt19937_64 rng(20070704);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t bits = rng();
        Bytes b;
        if (bits & 1u) {
            for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k + 8));
        } else {
            const auto mills = static_cast<std::int64_t>((bits >> 8) % 2000000000u) - 1000000000;
            long double v = static_cast<long double>(mills) / 1000.0L;
            if ((bits >> 60) & 1u) v += static_cast<long double>((bits >> 61) & 1u ? 1 : -1) * 0x1p-30L;
            b = BytesOf(Real6(ExtendedOf(v)));
        }
        visit(b);
    }
}

// What differs between the three roundings of b and their first forms; empty
// when nothing does.
inline std::string RoundingDifference(const Bytes& b) {
    const Real6 x = FromBytes(b);
    const reference::Real6 r = ReferenceOf(b);
    const long double cents = LongDoubleOf(RoundToCents(x)), wantCents = reference::RoundToCents(r);
    if (!SameBits(cents, wantCents))
        return "RoundToCents(" + Hex(LongDoubleOf(x)) + ") = " + Hex(cents) + ", not " + Hex(wantCents);
    if (RoundToWhole(x) != reference::RoundToWhole(r))
        return "RoundToWhole(" + Hex(LongDoubleOf(x)) + ") = " + std::to_string(RoundToWhole(x)) + ", not " +
               std::to_string(reference::RoundToWhole(r));
    if (RoundHalfAway(x) != reference::RoundHalfAway(r))
        return "RoundHalfAway(" + Hex(LongDoubleOf(x)) + ") = " + std::to_string(RoundHalfAway(x)) + ", not " +
               std::to_string(reference::RoundHalfAway(r));
    return {};
}

}  // namespace levycalc::real6_cases
