#include "taxcfunc/supplemental.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::Text;

TEST(StateSuppTaxRate, EveryStateWithARate) {
    struct Case {
        const char* code;
        Extended percent;
    } const cases[] = {
        {"AL", 5.0L},  {"AR", 7.0L},  {"CA", 6.0L},  {"CO", 4.63L}, {"GA", 6.0L}, {"ID", 7.8L},
        {"IL", 3.0L},  {"IN", 3.4L},  {"IA", 6.0L},  {"KS", 5.0L},  {"ME", 5.0L}, {"MD", 7.9L},
        {"MI", 4.0L},  {"MN", 6.25L}, {"MO", 6.0L},  {"MT", 6.0L},  {"NE", 5.0L}, {"NM", 7.7L},
        {"NY", 9.05L}, {"NC", 6.0L},  {"ND", 3.92L}, {"OH", 3.5L},  {"OK", 7.0L}, {"OR", 9.0L},
        {"PA", 2.8L},  {"RI", 7.0L},  {"SC", 7.0L},  {"VT", 7.2L},  {"WV", 6.5L}, {"WI", 6.75L},
    };
    for (const auto& c : cases) EXPECT_EQ(StateSuppTaxRate(Text<2>(c.code)), AsReal6(c.percent)) << c.code;
}

TEST(StateSuppTaxRate, OtherCodesHaveNone) {
    for (const char* code : {"TX", "FL", "", "ny", "Ny", "N", "  "})
        EXPECT_EQ(StateSuppTaxRate(Text<2>(code)), 0.0L) << '"' << code << '"';
    // "NY" followed by a blank: the length byte says 3, more than the field holds.
    CountedString<2> longer = Text<2>("NY");
    longer.Length = 3;
    EXPECT_EQ(StateSuppTaxRate(longer), 0.0L);
    // "N" with the "Y" of an earlier code left behind it: one character long.
    CountedString<2> shorter = Text<2>("NY");
    shorter.Length = 1;
    EXPECT_EQ(StateSuppTaxRate(shorter), 0.0L);
}

// The rate comes back as the Real6 nearest to the percent, not the decimal:
// 9.05 is 84 CD CC CC CC 10, that is 0x1.219999999Ap+3.
TEST(StateSuppTaxRate, ResultIsTheRealSixValue) {
    EXPECT_EQ(testing::ExtendedBits(StateSuppTaxRate(Text<2>("NY"))), testing::ExtendedBits(0x1.219999999Ap+3L));
}

}  // namespace
}  // namespace levycalc
