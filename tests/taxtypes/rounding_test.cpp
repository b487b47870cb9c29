#include "taxtypes/rounding.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include "STRunit/strunit.h"

namespace levycalc {
namespace {

// x x 100 is stored as a Real6 before its fraction is compared with a half, so
// the Real6 nearest to 1.015 (just below it) still rounds up; 1.005's nearest
// Real6 lies too far below.
TEST(RoundToCents, HalvesAwayFromZeroAfterTheStore) {
    struct Case {
        Extended in, out;
    } const cases[] = {
        {0.125L, 0.13L}, {-0.125L, -0.13L},         {0.124L, 0.12L},      {1.015L, 1.02L},
        {0.285L, 0.29L}, {10.075L, 10.08L},         {1.005L, 1.00L},      {0.0L, 0.0L},
        {-0.004L, 0.0L}, {152.865384615L, 152.87L}, {97500.0L, 97500.0L},
    };
    for (const auto& c : cases) {
        const Extended got = RoundToCents(c.in);
        EXPECT_EQ(got, AsReal6(c.out)) << DoubleOf(c.in);
    }
}

TEST(RoundToCents, HugeValuesStayFinite) {
    const Extended largest = (2.0L - 0x1p-39L) * 0x1p126L;
    const Extended got = RoundToCents(largest);
    EXPECT_GT(got, 0x1p119L);
    EXPECT_EQ(got, AsReal6(got));
}

TEST(RoundWhole, HalvesAwayFromZero) {
    struct Case {
        Extended in;
        std::int64_t out;
    } const cases[] = {
        {2.5L, 3},   {-2.5L, -3}, {2.4999L, 2},          {0.0L, 0}, {-0.4L, 0},
        {-0.5L, -1}, {0.5L, 1},   {1234567.5L, 1234568}, {7.0L, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToWhole(c.in), c.out) << DoubleOf(c.in);
        EXPECT_EQ(RoundHalfAway(c.in), c.out) << DoubleOf(c.in);
    }
}

// Amounts beyond the integer ranges are limited, never undefined.
TEST(RoundWhole, OutOfRangeIsLimited) {
    EXPECT_EQ(RoundToWhole(0x1p100L), INT64_MAX);
    EXPECT_EQ(RoundToWhole(-0x1p100L), INT64_MIN);
    EXPECT_EQ(RoundHalfAway(0x1p40L), INT32_MAX);
    EXPECT_EQ(RoundHalfAway(-0x1p40L), INT32_MIN);
    EXPECT_EQ(Low32(RoundToWhole(0x1p32L + 5.0L)), 5);
}

}  // namespace
}  // namespace levycalc
