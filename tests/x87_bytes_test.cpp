// The 80-bit form of a long double that the host-case expectations, the
// reference driver and the fuzz checks compare results by (x87_bytes.h):
// known x87 patterns, and where long double is wider (AArch64) its rounding to
// 64 bits as the x87 compiler rounds a literal, and whether the value had to be
// rounded.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>

#include "x87_bytes.h"

namespace {

constexpr bool kX87 = LDBL_MANT_DIG == 64;

struct Case {
    const char* what;
    long double value;
    std::uint64_t significand;  // with its integer bit
    std::uint16_t signExponent;
    bool exact;  // the long double is exactly its 80-bit form
};

TEST(X87Bytes, KnownPatternsAndTheRoundingOfAWiderLongDouble) {
    const Case cases[] = {
        {"zero", 0.0L, 0, 0x0000, true},
        {"negative zero", -0.0L, 0, 0x8000, true},
        {"one", 1.0L, 0x8000000000000000u, 0x3FFF, true},
        {"a payroll amount", -2.5L, 0xA000000000000000u, 0xC000, true},
        {"the last bit of 64", 1.0L + 0x1p-63L, 0x8000000000000001u, 0x3FFF, true},
        {"one tenth, rounded up in the last bit", 0.1L, 0xCCCCCCCCCCCCCCCDu, 0x3FFB, kX87},
        {"a tie stays even", 1.0L + 0x1p-64L, 0x8000000000000000u, 0x3FFF, kX87},
        {"a tie goes up to even", 1.0L + 0x3p-64L, 0x8000000000000002u, 0x3FFF, kX87},
        {"the carry makes the next power of two", 2.0L - 0x1p-70L, 0x8000000000000000u, 0x4000, kX87},
        {"the smallest normal", 0x1p-16382L, 0x8000000000000000u, 0x0001, true},
        {"a denormal", 0x1p-16400L, std::uint64_t{1} << 45, 0x0000, true},
        {"the largest power of two", 0x1p16383L, 0x8000000000000000u, 0x7FFE, true},
        {"infinity", -std::numeric_limits<long double>::infinity(), 0x8000000000000000u, 0xFFFF, true},
        {"a quiet NaN", std::numeric_limits<long double>::quiet_NaN(), 0xC000000000000000u, 0x7FFF, true},
#if LDBL_MANT_DIG == 113
        // Below the x87 precision of the denormals, which only a wider long
        // double holds.
        {"a denormal rounded to the x87 denormals", 0x1p-16400L + 0x3p-16447L, (std::uint64_t{1} << 45) + 1, 0x0000,
         false},
        {"a denormal rounded up to the smallest normal", 0x1p-16382L - 0x1p-16494L, 0x8000000000000000u, 0x0001, false},
#endif
    };
    for (const Case& c : cases) {
        unsigned char raw[10];
        const int exact = LevyX87Bytes(c.value, raw);
        std::uint64_t significand = 0;
        for (int i = 7; i >= 0; --i) significand = significand << 8 | raw[i];
        const std::uint16_t signExponent = static_cast<std::uint16_t>(raw[8] | raw[9] << 8);
        EXPECT_EQ(significand, c.significand) << c.what;
        EXPECT_EQ(signExponent, c.signExponent) << c.what;
        EXPECT_EQ(exact != 0, c.exact) << c.what;
    }
}

}  // namespace
