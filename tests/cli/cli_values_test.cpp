// The values of a payroll as the command reads and writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "values.h"

namespace levycalc::cli {
namespace {

TEST(CliValues, DatesAreDaysOfTheCalendarInEitherForm) {
    const struct {
        const char* text;
        bool ok;
        int year, month, day;
    } cases[] = {
        {"06/13/2008", true, 2008, 6, 13},
        {"6/3/2008", true, 2008, 6, 3},
        {"2008-06-13", true, 2008, 6, 13},
        {"02/29/2008", true, 2008, 2, 29},
        {"2000-02-29", true, 2000, 2, 29},
        {"12/31/2100", true, 2100, 12, 31},
        {"", true, 0, 0, 0},
        {"01/01/1900", true, 1900, 1, 1},
        {"02/29/2007", false, 0, 0, 0},
        {"1900-02-29", false, 0, 0, 0},
        {"04/31/2008", false, 0, 0, 0},
        {"00/10/2008", false, 0, 0, 0},
        {"13/01/2008", false, 0, 0, 0},
        {"06/00/2008", false, 0, 0, 0},
        {"0000-01-01", false, 0, 0, 0},
        {"2008-6-13", false, 0, 0, 0},
        {"06/13/08", false, 0, 0, 0},
        {"061308", false, 0, 0, 0},
        {"06-13-2008", false, 0, 0, 0},
        {" 06/13/2008", false, 0, 0, 0},
        {"06/13/2008 ", false, 0, 0, 0},
        {"06/13/2008/1", false, 0, 0, 0},
        {"006/13/2008", false, 0, 0, 0},
        {"2008/06/13", false, 0, 0, 0},
        {"June 13, 2008", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Date d;
        std::string why;
        EXPECT_EQ(ParseDate(c.text, d, why), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d.year, c.year) << c.text;
            EXPECT_EQ(d.month, c.month) << c.text;
            EXPECT_EQ(d.day, c.day) << c.text;
        } else {
            EXPECT_NE(why.find(c.text), std::string::npos) << "the reason quotes the text: " << why;
        }
    }
}

TEST(CliValues, NumbersAreTheLibrarysReading) {
    for (const char* text : {"2500", "2500.00", "2500.005", "  12.5", "+3", "-0.01", ".5", "5.", "1e3", "1.5E-2",
                             "0.07", "4.63", "99999999999"}) {
        LevyReal6 got, expected;
        std::string why;
        ASSERT_TRUE(ParseNumber(text, got, why)) << text << ": " << why;
        ASSERT_EQ(levy_real6_from_text(&expected, text), 1) << text;
        EXPECT_EQ(std::memcmp(got.Bytes, expected.Bytes, 6), 0) << text;
    }
    LevyReal6 zero;
    std::string why;
    ASSERT_TRUE(ParseNumber("", zero, why));
    EXPECT_EQ(levy_real6_to_double(&zero), 0.0);
    for (const std::string& text :
         std::vector<std::string>{"1,000", "$5", "5 ", "1.2.3", "abc", "--5", "5e", "e5", ".", "-", "0x10",
                                  std::string("12\0"
                                              "3",
                                              4),
                                  std::string(300, '1')}) {
        LevyReal6 v;
        EXPECT_FALSE(ParseNumber(text, v, why)) << text;
    }
}

// Values no paycheck can have are refused by the reader of their kind, which
// names the range it takes; the edges of each range are taken.
TEST(CliValues, ValuesNoPaycheckCanHaveAreRefusedWithTheirRange) {
    enum Reader { Amount, Exemptions, PayPeriods, PayDate };
    const struct {
        Reader reader;
        std::string text;
        bool ok;
        const char* range;  // in the reason when refused
    } cases[] = {
        {Amount, "1000000000000", true, ""},
        {Amount, "-1000000000000", true, ""},
        {Amount, "-2500", true, ""},  // a reversal of wages is real
        {Amount, "1000000000001", false, "from -1000000000000 to 1000000000000"},
        {Amount, "-1e13", false, "from -1000000000000 to 1000000000000"},
        {Amount, "1e400", false, "from -1000000000000 to 1000000000000"},
        {Exemptions, "0", true, ""},
        {Exemptions, "99", true, ""},
        {Exemptions, "-1", false, "from 0 to 99"},
        {Exemptions, "100", false, "from 0 to 99"},
        {Exemptions, "-2147483648", false, "from 0 to 99"},
        {PayPeriods, "1", true, ""},
        {PayPeriods, "365", true, ""},
        {PayPeriods, "0", false, "from 1 to 365"},
        {PayPeriods, "-4", false, "from 1 to 365"},
        {PayPeriods, "366", false, "from 1 to 365"},
        {PayPeriods, "", false, "from 1 to 365"},
        {PayDate, "01/01/1900", true, ""},
        {PayDate, "2100-12-31", true, ""},
        {PayDate, "12/31/1899", false, "the years 1900 to 2100"},
        {PayDate, "2101-01-01", false, "the years 1900 to 2100"},
        {PayDate, "01/01/0001", false, "the years 1900 to 2100"},
    };
    for (const auto& c : cases) {
        std::string why;
        bool ok = false;
        switch (c.reader) {
            case Amount: {
                LevyReal6 v;
                ok = ParseNumber(c.text, v, why);
                break;
            }
            case Exemptions: {
                std::int32_t v;
                ok = ParseExemptions(c.text, v, why);
                break;
            }
            case PayPeriods: {
                std::int32_t v;
                ok = ParsePayPeriods(c.text, v, why);
                break;
            }
            case PayDate: {
                Date d;
                ok = ParseDate(c.text, d, why);
                break;
            }
        }
        EXPECT_EQ(ok, c.ok) << c.text << ": " << why;
        if (!c.ok) {
            EXPECT_NE(why.find(c.range), std::string::npos) << c.text << ": " << why;
        }
    }
}

TEST(CliValues, CountsAreWholeNumbersOfThirtyTwoBits) {
    const struct {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"26", true, 26},
        {"-4", true, -4},
        {"+3", true, 3},
        {"", true, 0},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1.0", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"+", false, 0},
        {"twelve", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t v = 7;
        std::string why;
        EXPECT_EQ(ParseCount(c.text, v, why), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(CliValues, PayFrequenciesByNameInAnyCase) {
    const struct {
        const char* text;
        std::int32_t periods;
    } cases[] = {{"weekly", 52},   {"Biweekly", 26},  {"SEMIMONTHLY", 24}, {"monthly", 12},
                 {"quarterly", 4}, {"semiannual", 2}, {"annual", 1},       {"Daily", 260},
                 {"26", 26},       {"1", 1},          {"365", 365}};
    for (const auto& c : cases) {
        std::int32_t v = -1;
        std::string why;
        EXPECT_TRUE(ParsePayPeriods(c.text, v, why)) << c.text;
        EXPECT_EQ(v, c.periods) << c.text;
    }
    std::int32_t v;
    std::string why;
    EXPECT_FALSE(ParsePayPeriods("fortnightly", v, why));
    EXPECT_NE(why.find("biweekly"), std::string::npos) << "the reason names the frequencies: " << why;
    EXPECT_FALSE(ParsePayPeriods("week", v, why));
}

TEST(CliValues, AmountsHaveTwoDecimalsRoundedHalfAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {0.125, "0.13"},
        {-0.125, "-0.13"},
        {2.375, "2.38"},
        {0.004, "0.00"},
        {-0.004, "0.00"},
        {1234.5, "1234.50"},
        {-1234.5, "-1234.50"},
        {0x1p80, "1208925819614629174706176.00"},
        {-0x1p70, "-1180591620717411303424.00"},
        {0x1p56, "72057594037927936.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(AmountText(c.value), c.text) << c.value;
    // Every amount of cents a paycheck can hold reads back to itself.
    for (std::int64_t cents : {0LL, 1LL, 5LL, 99LL, 100LL, 43073LL, 250000LL, 100000000000LL, -1LL, -15500LL}) {
        LevyReal6 r;
        levy_real6_from_cents(&r, cents);
        std::string expected = std::to_string(std::llabs(cents) / 100) + "." +
                               (std::llabs(cents) % 100 < 10 ? "0" : "") + std::to_string(std::llabs(cents) % 100);
        if (cents < 0) expected = "-" + expected;
        EXPECT_EQ(AmountText(levy_real6_to_double(&r)), expected);
    }
    // Whole cents to the ends of their 64-bit range, the most negative one
    // included (its magnitude is no int64_t).
    const struct {
        std::int64_t cents;
        const char* text;
    } whole[] = {{0, "0.00"},
                 {7, "0.07"},
                 {-7, "-0.07"},
                 {-100, "-1.00"},
                 {123456, "1234.56"},
                 {INT64_MAX, "92233720368547758.07"},
                 {INT64_MIN, "-92233720368547758.08"}};
    for (const auto& c : whole) {
        std::string text = "=";
        AppendCents(text, c.cents);
        EXPECT_EQ(text, std::string("=") + c.text) << c.cents;
    }
}

TEST(CliValues, RatesInTheFewestDigitsThatReadBackTheSame) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"CO", "4.63"}, {"NY", "9.05"}, {"AL", "5"},   {"MN", "6.25"},
                 {"ND", "3.92"}, {"WI", "6.75"}, {"MD", "7.9"}, {"XX", "0"}};
    for (const auto& c : cases) {
        LevyString2 code;
        levy_string2_set(&code, c.code);
        EXPECT_EQ(RateText(static_cast<double>(T1CalculateStateSuppTaxRate(&code, 0, 0))), c.text) << c.code;
    }
    std::vector<std::string> codes = {"", "C", "ca", "  "};
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b) codes.push_back({a, b});
    for (const std::string& state : codes) {
        LevyString2 code;
        levy_string2_set(&code, state.c_str());
        const double rate = static_cast<double>(T1CalculateStateSuppTaxRate(&code, 0, 0));
        LevyReal6 read, stored;
        levy_real6_from_double(&stored, rate);
        ASSERT_EQ(levy_real6_from_text(&read, RateText(rate).c_str()), 1);
        EXPECT_EQ(std::memcmp(read.Bytes, stored.Bytes, 6), 0) << state;
    }
}

TEST(CliValues, JsonStringsEscapeQuotesBackslashesAndControls) {
    std::string out;
    AppendJsonString(out, std::string("a\"b\\c\nd\te\x01"
                                      "f\xc3\xa9",
                                      13));
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\nd\\te\\u0001f\xc3\xa9\"");
}

}  // namespace
}  // namespace levycalc::cli
