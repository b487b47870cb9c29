#include "taxtypes/real6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "taxtypes/real6_parts.h"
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
        {1.0L + 0x1p-40L, 1.0L + 0x1p-39L},             // exact tie: up
        {-(1.0L + 0x1p-40L), -(1.0L + 0x1p-39L)},       // tie, negative: away from zero
        {1.0L + 0x1p-41L, 1.0L},                        // below half: down
        {1.0L + 0x1p-40L - 0x1p-63L, 1.0L},             // just below the tie: down
        {1.0L + 0x1p-39L + 0x1p-40L, 1.0L + 0x1p-38L},  // tie on an odd last bit: up
        {2.0L - 0x1p-41L, 2.0L},                        // carry out of the significand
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

// Real6 values in whole units: where InWholeUnits takes them, the integers
// give the extended arithmetic's results bit for bit, for the sums and
// differences of four values (Social Security) and for the difference of two
// multiplied by a positive count less a third multiplied by any count (the
// federal annual wages), as long as the integers do not overflow. The values are
// drawn with exponents within 24 of each other anywhere in the Real6 range,
// so that both sides of the limit of 20 are met, with zeros and both signs.
TEST(Real6WholeUnits, SumsAndProductsWithCountsAreTheExtendedOnes) {
    std::mt19937_64 random(7);
    int taken = 0, refused = 0, products = 0;
    for (int i = 0; i < 300000; ++i) {
        const int least = 1 + static_cast<int>(random() % 230);
        Real6 v[4];
        for (Real6& x : v) {
            Bytes6 b{};
            if (random() % 8 != 0) {
                const std::uint64_t bits = random();
                b[0] = static_cast<std::uint8_t>(least + static_cast<int>(random() % 25));
                for (int k = 1; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k));
            }
            x = FromBytes(b);
        }
        const Real6Parts parts[4] = {SplitReal6(v[0]), SplitReal6(v[1]), SplitReal6(v[2]), SplitReal6(v[3])};
        std::int64_t w[4];
        int unit;
        if (!InWholeUnits(parts, w, unit)) {
            ++refused;
            continue;
        }
        ++taken;
        const Extended a = v[0], b = v[1], c = v[2], d = v[3];
        ASSERT_EQ(testing::ExtendedBits(WholeUnitsValue(w[0] + w[1] - w[2] + w[3], unit)),
                  testing::ExtendedBits(((a + b) - c) + d))
            << a << " " << b << " " << c << " " << d;
        ASSERT_EQ(testing::ExtendedBits(WholeUnitsValue(w[1] - ((w[0] + w[1]) - w[3]), unit)),
                  testing::ExtendedBits(b - ((a + b) - d)))
            << a << " " << b << " " << d;
        ASSERT_EQ(w[0] < w[3], a < d) << a << " " << d;
        const auto count = [&random]() -> std::int32_t {
            return random() % 2 ? static_cast<std::int32_t>(random() % 800) - 400
                                : static_cast<std::int32_t>(static_cast<std::uint32_t>(random()));
        };
        // The pay periods are 1 or more (with none there is no product: a zero
        // times a negative count would be -0, which the integers do not have).
        const std::int32_t n = std::max(1, count()), m = count();
        std::int64_t product, other, annual;
        if (!__builtin_mul_overflow(w[0] - w[1], n, &product) && !__builtin_mul_overflow(w[2], m, &other) &&
            !__builtin_sub_overflow(product, other, &annual)) {
            ++products;
            ASSERT_EQ(testing::ExtendedBits(WholeUnitsValue(annual, unit)), testing::ExtendedBits((a - b) * n - c * m))
                << a << " " << b << " " << c << " by " << n << " and " << m;
        }
    }
    EXPECT_GT(taken, 50000);
    EXPECT_GT(refused, 20000);
    EXPECT_GT(products, 50000);
}

// A Real6 divided by a count and stored, as an annual amount is divided back
// to its pay periods, is worked in the integers for counts below 2^24: it must
// be the extended division stored, bit for bit. The significands are drawn at
// random and also next to the ties of the store (the quotient a 40-bit
// significand and a half, as near as a significand over the count comes),
// where rounding twice could differ from rounding once; the counts are the
// usual pay periods, any count on both sides of 2^24, 0 and negative counts,
// and the exponents span the Real6 range, so that quotients fall below it.
TEST(Real6Quotient, ByACountIsTheExtendedDivisionStored) {
    std::mt19937_64 random(20080101);
    const auto count = [&random]() -> std::int32_t {
        static constexpr std::int32_t kPeriods[] = {1, 2, 4, 12, 24, 26, 52, 260, 365};
        switch (random() % 6) {
            case 0: return kPeriods[random() % 9];
            case 1: return static_cast<std::int32_t>(random() % 1000);
            case 2:
                return static_cast<std::int32_t>((std::int64_t{1} << 24) - 64 +
                                                 static_cast<std::int64_t>(random() % 128));
            case 3: return static_cast<std::int32_t>(static_cast<std::uint32_t>(random()));  // either sign
            default: return 1 + static_cast<std::int32_t>(random() % (std::uint64_t{1} << (1 + random() % 26)));
        }
    };
    int nearTies = 0;
    for (int i = 0; i < 1000000; ++i) {
        const std::int32_t n = count();
        std::uint64_t significand = (random() >> 24) | std::uint64_t{1} << 39;
        if (i % 2 == 0 && n > 0) {
            // The significand nearest n x (j + 1/2) for a random j, below or
            // above it, when that has 40 bits.
            const unsigned __int128 j = (random() >> 24) | std::uint64_t{1} << 39;
            const unsigned __int128 twice = static_cast<unsigned __int128>(n) * (2 * j + 1);
            const auto high = static_cast<std::uint64_t>(twice >> 64);
            const int width = high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(twice));
            significand = static_cast<std::uint64_t>((twice >> (width - 40)) + (random() % 2));
            if (significand >> 40) significand >>= 1;
            ++nearTies;
        }
        const int biased = 1 + static_cast<int>(random() % 255);
        const Real6 x = random() % 16 == 0 ? Real6::OfWord(0)
                                           : Real6OfParts({significand, biased - kReal6Bias - 39, random() % 2 == 0});
        const Real6Parts expected = StoreAsParts(Extended(x) / n);
        for (const Real6Parts got : {StoredQuotientByCount(SplitReal6(x), n), StoredQuotientByCount(Real6Cell(x), n)}) {
            ASSERT_EQ(BytesOf(Real6OfParts(got)), BytesOf(Real6OfParts(expected))) << Extended(x) << " / " << n;
            ASSERT_EQ(got.Negative, expected.Negative) << Extended(x) << " / " << n;
        }
    }
    EXPECT_GT(nearTies, 200000);
}

}  // namespace
}  // namespace levycalc
