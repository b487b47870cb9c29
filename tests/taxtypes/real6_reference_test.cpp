// The register forms of the Real6 store and load, of the value a store gives
// (AsReal6, Real6Cell) and of the three roundings against their first,
// byte-by-byte forms (real6_reference.h): every edge of the formats, then
// random operands (real6_cases.h). LEVYCALC_RANDOM_CASES sets how many random
// operands each comparison draws (a long run: 100000000).
#include <gtest/gtest.h>

#include "taxtypes/real6_cases.h"

namespace levycalc {
namespace {

using namespace real6_cases;

::testing::AssertionResult Same(const std::string& difference) {
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

TEST(Real6Store, EveryEdgeAsTheByteByByteStore) {
    for (long double v : StoreEdges()) ASSERT_TRUE(Same(StoreDifference(v)));
}

// The store the compiler makes of constant cells is the same function; it
// must agree with the store made at run time.
TEST(Real6Store, ConstantCellsAsTheRunTimeStore) {
    static constexpr long double kValues[] = {
        0.0L,
        -0.0L,
        1.0L,
        -1.5L,
        0.1L,
        0.01L,
        2.01L,
        38.6L,
        13493.90L,
        999999999.99L,
        0x1p-128L,
        0x1p-128L - 0x1p-170L,
        0x1p-129L,
        (2.0L - 0x1p-39L) * 0x1p126L,
        0x1p127L,
        -0x1p300L,
        1.0L + 0x1p-40L,
        -(1.0L + 0x1p-40L),
        2.0L - 0x1p-41L,
        0x1p-16400L,
    };
    struct Cells {
        Real6 Cell[std::size(kValues)];
        Real6Cell Held[std::size(kValues)];
    };
    static constexpr Cells kCells = [] {
        Cells c{};
        for (std::size_t i = 0; i < std::size(kValues); ++i)
            c.Cell[i] = c.Held[i] = extended_detail::OfLongDouble(kValues[i]);
        return c;
    }();
    for (std::size_t i = 0; i < std::size(kValues); ++i) {
        volatile long double v = kValues[i];  // stored at run time
        EXPECT_EQ(BytesOf(kCells.Cell[i]), ReferenceBytes(v)) << Hex(kValues[i]);
        EXPECT_TRUE(SameBits(LongDoubleOf(kCells.Held[i]), ReferenceOf(ReferenceBytes(v)))) << Hex(kValues[i]);
        EXPECT_TRUE(Same(StoreDifference(v)));
    }
}

TEST(Real6Store, RandomOperandsAsTheByteByByteStore) {
    ForRandomStoreOperands(RandomCases(), [](long double v) { ASSERT_TRUE(Same(StoreDifference(v))); });
}

TEST(Real6Load, EveryPatternAsTheByteByByteLoad) {
    const Bytes edges[] = {{0, 0, 0, 0, 0, 0},
                           {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                           {0, 0, 0, 0, 0, 0x80},
                           {1, 0, 0, 0, 0, 0},
                           {1, 0, 0, 0, 0, 0x80},
                           {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                           {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                           {0x81, 0, 0, 0, 0, 0}};
    for (const Bytes& b : edges) ASSERT_TRUE(Same(LoadDifference(b)));
    std::mt19937_64 rng(20081231);
    const std::uint64_t n = RandomCases();
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t bits = rng();
        Bytes b;
        for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        ASSERT_TRUE(Same(LoadDifference(b)));
    }
}

TEST(Real6Rounding, EveryEdgeAsTheFirstForms) {
    for (const Bytes& b : RoundingEdges()) ASSERT_TRUE(Same(RoundingDifference(b)));
}

TEST(Real6Rounding, RandomOperandsAsTheFirstForms) {
    ForRandomRoundingOperands(RandomCases(), [](const Bytes& b) { ASSERT_TRUE(Same(RoundingDifference(b))); });
}

// A Real6 compared with zero answers from its bytes; it must answer as its
// value does, for every pattern (a zero exponent with any sign and fraction
// included) and against other values too.
TEST(Real6Compare, WithZeroAsTheValue) {
    std::mt19937_64 rng(2001);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        Bytes b;
        for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        if (i % 8 == 0) b[0] = 0;
        const Real6 x = FromBytes(b);
        const long double v = LongDoubleOf(x);
        ASSERT_EQ(x.SignOfValue(), (v > 0.0L) - (v < 0.0L)) << Hex(v);
        ASSERT_EQ(x < 0.0L, v < 0.0L) << Hex(v);
        ASSERT_EQ(x > 0.0L, v > 0.0L) << Hex(v);
        ASSERT_EQ(x <= 0.0L, v <= 0.0L) << Hex(v);
        ASSERT_EQ(x >= 0.0L, v >= 0.0L) << Hex(v);
        volatile long double other = static_cast<long double>(static_cast<std::int64_t>(bits >> 20)) - 0x1p43L;
        ASSERT_EQ(x < ExtendedOf(other), v < other);
        ASSERT_EQ(x >= ExtendedOf(other), v >= other);
    }
}

}  // namespace
}  // namespace levycalc
