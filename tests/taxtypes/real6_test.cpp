#include "taxtypes/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::Bytes6;
using testing::BytesOf;
using testing::FromBytes;

struct Encoding {
    Extended value;
    Bytes6 bytes;
};

// Published byte forms: the value reads back exactly and stores to these bytes.
TEST(Real6, EncodesKnownValues) {
    const Encoding cases[] = {
        {1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {8.0L, {0x84, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0.5L, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {100.0L, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
        {-1.5L, {0x81, 0x00, 0x00, 0x00, 0x00, 0xC0}},
        {84900.00L, {0x91, 0x00, 0x00, 0x00, 0xD2, 0x25}},
        {2.00999999999839928932487964630126953125L, {0x82, 0x3D, 0x0A, 0xD7, 0xA3, 0x00}},
        {0.0L, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BytesOf(Real6(c.value)), c.bytes) << DoubleOf(c.value);
        EXPECT_EQ(Extended(FromBytes(c.bytes)), c.value) << DoubleOf(c.value);
    }
    // 2.01 is not a Real6: its store is the nearest one.
    EXPECT_EQ(BytesOf(Real6(2.01L)), (Bytes6{0x82, 0x3D, 0x0A, 0xD7, 0xA3, 0x00}));
}

TEST(Real6, ExponentZeroIsZeroWhateverTheOtherBytes) {
    EXPECT_EQ(Extended(FromBytes({0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF})), 0.0L);
    EXPECT_EQ(BytesOf(Real6(-0.0L)), (Bytes6{0, 0, 0, 0, 0, 0}));
}

// The 64-bit significand is cut to 40 bits and the first discarded bit added:
// nearest, with a tie going away from zero.
TEST(Real6, StoreRoundsToNearestTiesAway) {
    struct Case {
        Extended in, out;
    } const cases[] = {
        {1.0L + 0x1p-40L, 1.0L + 0x1p-39L},            // exact tie: up
        {-(1.0L + 0x1p-40L), -(1.0L + 0x1p-39L)},      // tie, negative: away from zero
        {1.0L + 0x1p-41L, 1.0L},                       // below half: down
        {1.0L + 0x1p-40L - 0x1p-63L, 1.0L},            // just below the tie: down
        {1.0L + 0x1p-39L + 0x1p-40L, 1.0L + 0x1p-38L},  // tie on an odd last bit: up
        {2.0L - 0x1p-41L, 2.0L},                       // carry out of the significand
        {0.1L, 0x1.999999999ap-4L},
    };
    for (const auto& c : cases) EXPECT_EQ(AsReal6(c.in), c.out) << DoubleOf(c.in);
}

TEST(Real6, TinyValuesStoreAsZero) {
    EXPECT_EQ(AsReal6(0x1p-128L), 0x1p-128L);  // smallest: biased exponent 1
    EXPECT_EQ(BytesOf(Real6(0x1p-128L))[0], 1);
    EXPECT_EQ(AsReal6(0x1p-129L), 0.0L);
    EXPECT_EQ(AsReal6(-0x1p-200L), 0.0L);
    EXPECT_EQ(AsReal6(Extended::OfX87Bits(1, 0)), 0.0L);
    // Rounding up into the smallest exponent keeps the value.
    EXPECT_EQ(AsReal6(0x1p-128L - 0x1p-170L), 0x1p-128L);
}

// Values beyond the format saturate instead of trapping; a NaN stores as 0.
TEST(Real6, OverflowSaturatesAndNanStoresZero) {
    const Extended largest = (2.0L - 0x1p-39L) * 0x1p126L;
    EXPECT_EQ(AsReal6(largest), largest);
    EXPECT_EQ(BytesOf(Real6(largest)), (Bytes6{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(AsReal6(0x1p127L), largest);
    EXPECT_EQ(AsReal6(largest + 0x1p86L), largest);  // rounds up to 2^127: saturates
    EXPECT_EQ(AsReal6(-0x1p300L), -largest);
    EXPECT_EQ(AsReal6(InfiniteExtended()), largest);
    EXPECT_EQ(AsReal6(-InfiniteExtended()), -largest);
    EXPECT_EQ(AsReal6(Extended::Indefinite()), 0.0L);
    EXPECT_EQ(BytesOf(Real6(std::nanl(""))), (Bytes6{0, 0, 0, 0, 0, 0}));
}

// Every non-zero byte pattern reads exactly and stores back to itself.
TEST(Real6, EveryPatternRoundTrips) {
    std::mt19937_64 rng(20081231);
    for (int i = 0; i < 200000; ++i) {
        Bytes6 b;
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        if (b[0] == 0) continue;
        const Extended v = FromBytes(b);
        ASSERT_NE(v.SignExponent() & 0x7FFF, 0x7FFF);  // finite
        ASSERT_EQ(BytesOf(Real6(v)), b) << i;
    }
}

}  // namespace
}  // namespace levycalc
