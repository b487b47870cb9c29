// The register forms of the Real6 store and load, of the value a store gives
// (AsReal6) and of the three roundings against their first, byte-by-byte forms
// (real6_reference.h): every edge of the formats, then random operands. LEVYCALC_RANDOM_CASES sets how many random
// operands each comparison draws (a long run: 100000000).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <cstring>
#include <string>
#include <vector>

#include "STRunit/strunit.h"
#include "taxtypes/real6.h"
#include "taxtypes/real6_reference.h"
#include "taxtypes/rounding.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::Bytes6;
using testing::BytesOf;
using testing::ExtendedBits;
using testing::FromBytes;

std::uint64_t RandomCases() {
    if (const char* text = std::getenv("LEVYCALC_RANDOM_CASES")) return std::strtoull(text, nullptr, 10);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    return 100000;
#else
    return 1000000;
#endif
}

long double Extended(std::uint64_t significand, std::uint16_t signExponent) {
    return JoinExtended(significand, signExponent);
}

Bytes6 ReferenceBytes(long double v) {
    reference::Real6 r(v);
    Bytes6 b;
    std::memcpy(b.data(), r.Bytes, 6);
    return b;
}

reference::Real6 ReferenceOf(Bytes6 b) {
    reference::Real6 r;
    std::memcpy(r.Bytes, b.data(), 6);
    return r;
}

std::string Hex(long double v) {
    static const char* const kDigits = "0123456789abcdef";
    const std::string bits = ExtendedBits(v);
    std::string out;
    for (int i = 9; i >= 0; --i) {
        const auto c = static_cast<unsigned char>(bits[i]);
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// Extended operands at every edge of the store: zero and not-a-number
// exponents, the denormal range, both ends of the Real6 range and one step
// beyond each, with significands that tie, carry, fall just short of a tie, or
// lack the integer bit (unnormals), in both signs.
std::vector<long double> StoreEdges() {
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
            for (std::uint16_t sign : {0, 0x8000})
                edges.push_back(Extended(s, static_cast<std::uint16_t>(e | sign)));
    const long double more[] = {
        0.0L, -0.0L, std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::signaling_NaN(),
        std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::max(), 0x1p-128L, 0x1p-129L, 0x1p-128L - 0x1p-170L,
        (2.0L - 0x1p-39L) * 0x1p126L, 0x1p127L, 0x1p127L - 0x1p86L, 0x1p127L - 0x1p87L, 0.01L, 0.005L, 2.01L,
        84900.0L, 999999999.99L, 0.1L, 1.0L / 3.0L,
    };
    for (long double v : more) {
        edges.push_back(v);
        edges.push_back(-v);
    }
    return edges;
}

TEST(Real6Store, EveryEdgeAsTheByteByByteStore) {
    for (long double v : StoreEdges()) {
        ASSERT_EQ(BytesOf(Real6(v)), ReferenceBytes(v)) << Hex(v);
        ASSERT_EQ(ExtendedBits(AsReal6(v)), ExtendedBits(ReferenceOf(ReferenceBytes(v)))) << Hex(v);
    }
}

// The store the compiler makes of constant cells is the same function; it
// must agree with the store made at run time.
TEST(Real6Store, ConstantCellsAsTheRunTimeStore) {
    static constexpr long double kValues[] = {
        0.0L, -0.0L, 1.0L, -1.5L, 0.1L, 0.01L, 2.01L, 38.6L, 13493.90L, 999999999.99L, 0x1p-128L,
        0x1p-128L - 0x1p-170L, 0x1p-129L, (2.0L - 0x1p-39L) * 0x1p126L, 0x1p127L, -0x1p300L,
        1.0L + 0x1p-40L, -(1.0L + 0x1p-40L), 2.0L - 0x1p-41L, 0x1p-16400L,
    };
    struct Cells {
        Real6 Cell[std::size(kValues)];
    };
    static constexpr Cells kCells = [] {
        Cells c{};
        for (std::size_t i = 0; i < std::size(kValues); ++i) c.Cell[i] = kValues[i];
        return c;
    }();
    for (std::size_t i = 0; i < std::size(kValues); ++i) {
        volatile long double v = kValues[i];  // stored at run time
        EXPECT_EQ(BytesOf(kCells.Cell[i]), ReferenceBytes(v)) << Hex(kValues[i]);
        EXPECT_EQ(BytesOf(Real6(v)), ReferenceBytes(v)) << Hex(kValues[i]);
    }
}

TEST(Real6Store, RandomOperandsAsTheByteByByteStore) {
    std::mt19937_64 rng(20080101);
    const std::uint64_t n = RandomCases();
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
                significand = (significand & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23) |
                              ((bits >> 40) & 3u);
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
        const long double v = Extended(significand, signExponent);
        const Bytes6 want = ReferenceBytes(v);
        ASSERT_EQ(BytesOf(Real6(v)), want) << Hex(v);
        ASSERT_EQ(ExtendedBits(AsReal6(v)), ExtendedBits(ReferenceOf(want))) << Hex(v);
        ASSERT_EQ(ExtendedBits(Real6Cell(v)), ExtendedBits(ReferenceOf(want))) << Hex(v);
        ASSERT_EQ(BytesOf(Real6(Real6Cell(FromBytes(want)))), want) << Hex(v);
    }
}

::testing::AssertionResult LoadsAsReference(Bytes6 b) {
    const long double got = FromBytes(b);
    const long double want = ReferenceOf(b);
    if (ExtendedBits(got) != ExtendedBits(want))
        return ::testing::AssertionFailure() << "load gives " << Hex(got) << ", not " << Hex(want);
    if (b[0] != 0 && BytesOf(Real6(got)) != b)  // and stores back to itself
        return ::testing::AssertionFailure() << Hex(got) << " does not store back to its bytes";
    return ::testing::AssertionSuccess();
}

TEST(Real6Load, EveryPatternAsTheByteByByteLoad) {
    const Bytes6 edges[] = {{0, 0, 0, 0, 0, 0},          {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                            {0, 0, 0, 0, 0, 0x80},       {1, 0, 0, 0, 0, 0},
                            {1, 0, 0, 0, 0, 0x80},       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                            {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x81, 0, 0, 0, 0, 0}};
    for (const Bytes6& b : edges) ASSERT_TRUE(LoadsAsReference(b));
    std::mt19937_64 rng(20081231);
    const std::uint64_t n = RandomCases();
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t bits = rng();
        Bytes6 b;
        for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        ASSERT_TRUE(LoadsAsReference(b));
    }
}

// The three roundings of one Real6, each compared with its first form.
::testing::AssertionResult RoundsAsReference(Bytes6 b) {
    const Real6 x = FromBytes(b);
    const reference::Real6 r = ReferenceOf(b);
    const long double cents = RoundToCents(x), wantCents = reference::RoundToCents(r);
    if (ExtendedBits(cents) != ExtendedBits(wantCents))
        return ::testing::AssertionFailure() << "RoundToCents(" << Hex(x) << ") = " << Hex(cents) << ", not "
                                             << Hex(wantCents);
    if (RoundToWhole(x) != reference::RoundToWhole(r))
        return ::testing::AssertionFailure() << "RoundToWhole(" << Hex(x) << ") = " << RoundToWhole(x) << ", not "
                                             << reference::RoundToWhole(r);
    if (RoundHalfAway(x) != reference::RoundHalfAway(r))
        return ::testing::AssertionFailure() << "RoundHalfAway(" << Hex(x) << ") = " << RoundHalfAway(x)
                                             << ", not " << reference::RoundHalfAway(r);
    return ::testing::AssertionSuccess();
}

Bytes6 Real6Bytes(int biased, std::uint64_t fraction, bool negative) {
    const std::uint64_t field = (fraction & ((std::uint64_t{1} << 39) - 1)) | (negative ? std::uint64_t{1} << 39 : 0);
    Bytes6 b;
    b[0] = static_cast<std::uint8_t>(biased);
    for (int k = 0; k < 5; ++k) b[1 + k] = static_cast<std::uint8_t>(field >> (8 * k));
    return b;
}

// Every exponent with fractions that make x x 100 tie or carry, the fraction
// of s a half exactly or one unit either side, and the limits: the smallest
// and largest Real6, x x 100 saturating, 2^31, 2^39 and 2^63 from both sides;
// then amounts of money a half cent off, one unit each way.
TEST(Real6Rounding, EveryEdgeAsTheFirstForms) {
    const std::uint64_t mask = (std::uint64_t{1} << 39) - 1;
    const std::uint64_t fractions[] = {0, 1, 2, mask, mask - 1, mask >> 1, (mask >> 1) + 1, 0x5555555555u, 0x2AAAAAAAAAu,
                                       0x4000000000u, 0x3FFFFFFFFFu, 0x0000000040u, 0x000000003Fu, 0x47AE147AE1u,
                                       0x47AE147AE2u, 0x051EB851EBu, 0x051EB851ECu};
    for (int biased = 1; biased <= 255; ++biased)
        for (std::uint64_t f : fractions)
            for (bool negative : {false, true}) ASSERT_TRUE(RoundsAsReference(Real6Bytes(biased, f, negative)));
    ASSERT_TRUE(RoundsAsReference({0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(RoundsAsReference({0, 0x12, 0x34, 0x56, 0x78, 0x9A}));  // exponent 0: zero, whatever follows

    for (long double whole : {0x1p31L, 0x1p39L, 0x1p63L, 2147483647.0L, 0.5L, 1.0L, 1.5L, 0.005L, 0.015L}) {
        for (long double v : {whole, -whole}) {
            Real6 at = v;
            Bytes6 b = BytesOf(at);
            std::uint64_t field = 0;
            for (int k = 0; k < 5; ++k) field |= std::uint64_t{b[1 + k]} << (8 * k);
            for (int step = -3; step <= 3; ++step) {
                const std::uint64_t moved = (field & mask) + static_cast<std::uint64_t>(step);
                ASSERT_TRUE(RoundsAsReference(Real6Bytes(b[0], moved, v < 0)));
            }
        }
    }

    for (std::int64_t cents = -20000; cents <= 20000; ++cents) {
        const Bytes6 half = BytesOf(Real6((static_cast<long double>(cents) + 0.5L) / 100.0L));
        std::uint64_t field = 0;
        for (int k = 0; k < 5; ++k) field |= std::uint64_t{half[1 + k]} << (8 * k);
        for (int step = -1; step <= 1; ++step)
            ASSERT_TRUE(RoundsAsReference(
                Real6Bytes(half[0], (field & mask) + static_cast<std::uint64_t>(step), (field >> 39) != 0)));
    }
}

TEST(Real6Rounding, RandomOperandsAsTheFirstForms) {
    std::mt19937_64 rng(20070704);
    const std::uint64_t n = RandomCases();
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t bits = rng();
        Bytes6 b;
        if (bits & 1u) {  // any pattern
            for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k + 8));
        } else {  // an amount of money: a number of tenths of a cent, or that plus a whisker
            const auto mills = static_cast<std::int64_t>((bits >> 8) % 2000000000u) - 1000000000;
            long double v = static_cast<long double>(mills) / 1000.0L;
            if ((bits >> 60) & 1u) v += static_cast<long double>((bits >> 61) & 1u ? 1 : -1) * 0x1p-30L;
            b = BytesOf(Real6(v));
        }
        ASSERT_TRUE(RoundsAsReference(b));
    }
}

}  // namespace
}  // namespace levycalc
