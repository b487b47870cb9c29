// The helpers that fill packed records: the bytes they write.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "STRunit/strunit.h"
#include "test_support.h"
#include "levycalc_engine.h"

namespace levycalc::testing {
namespace {

Bytes6 FromDouble(double v) {
    LevyReal6 r;
    levy_real6_from_double(&r, v);
    return BytesOf(r);
}

TEST(Helpers, Real6FromDoubleStoresAsTheLibraryDoes) {
    const struct {
        double value;
        Bytes6 bytes;
    } rows[] = {
        {0.0, {0, 0, 0, 0, 0, 0}},
        {-0.0, {0, 0, 0, 0, 0, 0}},
        {1000.0, {0x8A, 0, 0, 0, 0, 0x7A}},
        {-1000.0, {0x8A, 0, 0, 0, 0, 0xFA}},
        // Halfway between two Real6 values: away from zero.
        {1.0 + 0x1p-40, {0x81, 1, 0, 0, 0, 0}},
        {-(1.0 + 0x1p-40), {0x81, 1, 0, 0, 0, 0x80}},
        {1.0 + 0x1p-41, {0x81, 0, 0, 0, 0, 0}},
        // Beyond the range: the largest Real6 of the sign; too small: zero.
        {1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {-1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1e-300, {0, 0, 0, 0, 0, 0}},
        {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) EXPECT_EQ(FromDouble(row.value), row.bytes) << row.value;
}

TEST(Helpers, Real6ToDoubleIsExact) {
    for (Extended v : std::initializer_list<Extended>{0.0L, 2.01L, -97500.0L, 0.07L, 1.0L + 0x1p-39L,
                                                      0x1p126L * (2.0L - 0x1p-39L), 0x1p-128L}) {
        const Real6 stored = v;
        EXPECT_EQ(Extended::OfDouble(levy_real6_to_double(&stored)), static_cast<Extended>(stored)) << v;
    }
    EXPECT_EQ(levy_real6_to_double(nullptr), 0.0);
}

TEST(Helpers, Real6FromTextReadsAsTheTextRoutines) {
    const struct {
        const char* text;
        int isNumber;
    } rows[] = {
        {"4.63", 1}, {"  -12.5", 1}, {"+1e3", 1}, {".5", 1}, {"0", 1},     {"", 0},
        {"5 ", 0},   {"1,000", 0},   {"abc", 0},  {"1e", 0}, {"1.2.3", 0},
    };
    for (const auto& row : rows) {
        LevyReal6 r;
        std::memset(&r, 0xEE, sizeof r);
        EXPECT_EQ(levy_real6_from_text(&r, row.text), row.isNumber) << row.text;
        const Real6 expected = Extended::OfDouble(ParseReal(row.text));  // the double the text routines read
        EXPECT_EQ(BytesOf(r), BytesOf(expected)) << row.text;
    }
    LevyReal6 r;
    EXPECT_EQ(levy_real6_from_text(&r, nullptr), 0);
    EXPECT_EQ(BytesOf(r), Bytes6{});
}

// An amount in cents is the reading of its decimal text, sign and every digit
// included, up to the ends of the 64-bit range.
TEST(Helpers, Real6FromCentsIsTheReadingOfItsDecimalText) {
    const struct {
        int64_t cents;
        const char* text;
    } rows[] = {
        {0, "0"},
        {1, "0.01"},
        {-1, "-0.01"},
        {10, "0.10"},
        {123456, "1234.56"},
        {-9750000, "-97500"},
        {INT64_MAX, "92233720368547758.07"},
        {INT64_MIN, "-92233720368547758.08"},
    };
    for (const auto& row : rows) {
        LevyReal6 fromCents, fromText;
        levy_real6_from_cents(&fromCents, row.cents);
        ASSERT_EQ(levy_real6_from_text(&fromText, row.text), 1);
        EXPECT_EQ(BytesOf(fromCents), BytesOf(fromText)) << row.cents;
    }
}

TEST(Helpers, CountedStringsAreCutAndZeroFilled) {
    LevyString2 code;
    std::memset(&code, 'Z', sizeof code);
    EXPECT_EQ(levy_string2_set(&code, "CA"), 1);
    EXPECT_EQ(std::memcmp(&code,
                          "\x02"
                          "CA",
                          3),
              0);
    EXPECT_EQ(levy_string2_set(&code, "CAL"), 0);
    EXPECT_EQ(std::memcmp(&code,
                          "\x02"
                          "CA",
                          3),
              0);
    // An empty text leaves no stored letter behind: a blank code whose first
    // stored character is a letter would be taken as California.
    EXPECT_EQ(levy_string2_set(&code, ""), 1);
    EXPECT_EQ(std::memcmp(&code, "\0\0\0", 3), 0);
    std::memset(&code, 'Z', sizeof code);
    EXPECT_EQ(levy_string2_set(&code, nullptr), 1);
    EXPECT_EQ(std::memcmp(&code, "\0\0\0", 3), 0);

    LevyString1 status;
    EXPECT_EQ(levy_string1_set(&status, "Married"), 0);
    EXPECT_EQ(std::memcmp(&status, "\x01M", 2), 0);
    LevyString10 local;
    EXPECT_EQ(levy_string10_set(&local, "YONKERSNR"), 1);
    EXPECT_EQ(std::memcmp(&local, "\x09YONKERSNR\0", 11), 0);
    EXPECT_EQ(levy_string10_set(nullptr, "x"), 0);
}

TEST(Helpers, DatesAreWrittenMonthDayYear) {
    const struct {
        int32_t y, m, d;
        const char* text;  // as written (length and characters)
        int isDay;
    } rows[] = {
        {2008, 6, 13, "06/13/2008", 1}, {2004, 2, 29, "02/29/2004", 1}, {1999, 12, 31, "12/31/1999", 1},
        {2007, 2, 29, "02/29/2007", 0}, {2008, 13, 1, "13/01/2008", 0}, {2008, 0, 0, "00/00/2008", 0},
        {0, 0, 0, "00/00/0000", 0},     {2008, 6, 99, "06/99/2008", 0}, {10000, 1, 1, "", 0},
        {2008, 100, 1, "", 0},          {2008, 6, -1, "", 0},           {-1, 6, 13, "", 0},
    };
    for (const auto& row : rows) {
        LevyString10 date;
        std::memset(&date, 'Z', sizeof date);
        EXPECT_EQ(levy_date_set(&date, row.y, row.m, row.d), row.isDay) << row.text;
        EXPECT_EQ(date.View(), row.text);
        for (std::size_t i = date.Size(); i < 10; ++i) EXPECT_EQ(date.Chars[i], 0) << row.text;
    }
}

}  // namespace
}  // namespace levycalc::testing
