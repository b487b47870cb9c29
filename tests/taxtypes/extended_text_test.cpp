// The decimal reading of Extended against the text routines' ParseReal (which
// reads in long double and rounds to a double): the same texts are numbers,
// and each gives the same double, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "STRunit/strunit.h"
#include "taxtypes/extended.h"
#include "taxtypes/extended_value.h"

namespace levycalc {
namespace {

void ExpectReadsAsParseReal(const std::string& text) {
    Extended value;
    const bool number = ReadDecimal(text, value);
    EXPECT_EQ(number, IsNumber(text)) << '"' << text << '"';
    EXPECT_EQ(std::bit_cast<std::uint64_t>(DoubleOf(DecimalValue(text))), std::bit_cast<std::uint64_t>(ParseReal(text)))
        << '"' << text << '"';
}

TEST(ExtendedText, ReadsAsParseReal) {
    const char* texts[] = {
        "0", "-0", "+0.00", "1", "84900", "1234.56", "-12.34", "  0.062", "0.0145", "1.015", "2.01",
        "123456789012345678901234567890", "0.1e1", "1E+2", "1e-2", "-3.5E-4", "1e308", "1e309", "1e-320",
        "1e-330", "1e4931", "1e4933", "1e-4940", "1e100000", "9e-99999", "99999999999999999999e-20", ".5", "5.",
        "", " ", "-", "+", ".", "e5", "1e", "1e+", "1.2.3", "1 ", "1x", "--1", "0x10", "1,000",
        "0.000000000000000000000000000000000000000000000000000000000001",
        "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
        "1.7976931348623158e308", "1.7976931348623159e308",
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
        for (int k = static_cast<int>(rng() % 20); k > 0; --k) t += pieces[rng() % 10];
        if (rng() % 2) {
            t += '.';
            for (int k = static_cast<int>(rng() % 20); k > 0; --k) t += pieces[rng() % 10];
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
