// The decimal reading of the working value against the same reading done step
// by step on the x87 unit (the digits gathered as m x 10 + digit, the power of
// ten made by squaring, one division or multiplication): the same texts are
// numbers, each gives the same 80 bits, and the text routines' ParseReal the
// same double.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <string_view>

#include "STRunit/strunit.h"
#include "taxtypes/extended.h"
#include "taxtypes/extended_value.h"

namespace levycalc {
namespace {

// The reading on the x87 unit, every step in long double.
bool X87ReadDecimal(std::string_view s, long double& value) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    volatile long double mantissa = 0.0L;  // each step rounded in the x87 unit
    int digits = 0, scale = 0;
    for (; i < n && isDigit(s[i]); ++i, ++digits) mantissa = mantissa * 10.0L + (s[i] - '0');
    if (i < n && s[i] == '.') {
        ++i;
        for (; i < n && isDigit(s[i]); ++i, ++digits, --scale) mantissa = mantissa * 10.0L + (s[i] - '0');
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i >= n || !isDigit(s[i])) return false;
        int exponent = 0;
        for (; i < n && isDigit(s[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        scale += expNegative ? -exponent : exponent;
    }
    if (i != n) return false;
    if (mantissa != 0.0L && scale != 0) {
        volatile long double power = 1.0L, base = 10.0L;
        for (unsigned e = static_cast<unsigned>(scale < 0 ? -scale : scale); e != 0; e >>= 1) {
            if (e & 1u) power = power * base;
            base = base * base;
        }
        mantissa = scale < 0 ? mantissa / power : mantissa * power;
    }
    value = negative ? -mantissa : mantissa;
    return true;
}

void ExpectReadsAsParseReal(const std::string& text) {
    Extended value;
    long double x87 = 0.0L;
    const bool number = ReadDecimal(text, value);
    ASSERT_EQ(number, X87ReadDecimal(text, x87)) << '"' << text << '"';
    EXPECT_EQ(number, IsNumber(text)) << '"' << text << '"';
    if (number) {
        EXPECT_EQ(value.Significand(), ExtendedOf(x87).Significand()) << '"' << text << '"';
        EXPECT_EQ(value.SignExponent(), ExtendedOf(x87).SignExponent()) << '"' << text << '"';
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseReal(text)),
              std::bit_cast<std::uint64_t>(number ? static_cast<double>(x87) : 0.0))
        << '"' << text << '"';
    EXPECT_EQ(std::bit_cast<std::uint64_t>(DoubleOf(DecimalValue(text))), std::bit_cast<std::uint64_t>(ParseReal(text)))
        << '"' << text << '"';
}

TEST(ExtendedText, ReadsAsParseReal) {
    const char* texts[] = {
        "0",
        "-0",
        "+0.00",
        "1",
        "84900",
        "1234.56",
        "-12.34",
        "  0.062",
        "0.0145",
        "1.015",
        "2.01",
        "123456789012345678901234567890",
        "0.1e1",
        "1E+2",
        "1e-2",
        "-3.5E-4",
        "1e308",
        "1e309",
        "1e-320",
        "1e-330",
        "1e4931",
        "1e4933",
        "1e-4940",
        "1e100000",
        "9e-99999",
        "99999999999999999999e-20",
        ".5",
        "5.",
        "",
        " ",
        "-",
        "+",
        ".",
        "e5",
        "1e",
        "1e+",
        "1.2.3",
        "1 ",
        "1x",
        "--1",
        "0x10",
        "1,000",
        "0.000000000000000000000000000000000000000000000000000000000001",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
    };
    for (const char* t : texts) ExpectReadsAsParseReal(t);
}

// Texts put together at random: signs, leading spaces, up to 30 digits around
// a point, exponents up to the extended range and beyond, stray characters.
TEST(ExtendedText, RandomTextsReadAsParseReal) {
    std::mt19937_64 rng(255);
    const char pieces[] = "0123456789";
    for (int i = 0; i < 200000; ++i) {
        std::string t(rng() % 3, ' ');
        if (rng() % 3 == 0) t += "+-"[rng() % 2];
        // Up to 30 digits: fewer than 19 significant, and more.
        for (int k = static_cast<int>(rng() % 25); k > 0; --k) t += pieces[rng() % 10];
        if (rng() % 2) {
            t += '.';
            for (int k = static_cast<int>(rng() % 25); k > 0; --k) t += pieces[rng() % 10];
        }
        if (rng() % 3 == 0) {
            t += "eE"[rng() % 2];
            if (rng() % 2) t += "+-"[rng() % 2];
            const unsigned long limits[] = {10, 400, 5000, 100000};
            t += std::to_string(rng() % limits[rng() % 4]);
        }
        if (rng() % 50 == 0) t.insert(rng() % (t.size() + 1), 1, "x. e"[rng() % 4]);
        ExpectReadsAsParseReal(t);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace levycalc
