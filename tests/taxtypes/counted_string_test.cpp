#include "taxtypes/counted_string.h"

#include <gtest/gtest.h>

namespace levycalc {
namespace {

TEST(CountedString, EqualityIsExactAndCaseSensitive) {
    const auto m = CountedString<2>::From("M");
    EXPECT_TRUE(m == "M");
    EXPECT_FALSE(m == "M ");
    EXPECT_FALSE(m == "m");
    EXPECT_FALSE(m == "");
    EXPECT_FALSE(CountedString<2>::From("M ") == "M");
    EXPECT_TRUE(CountedString<2>::From("") == "");
}

TEST(CountedString, CopyKeepsTheFirstNCharacters) {
    EXPECT_EQ(CountedString<2>::From("NYC").View(), "NY");
    EXPECT_EQ(CountedString<10>::From("01/01/2008 extra").View(), "01/01/2008");
}

// A damaged length byte is read as the capacity when the text is taken and
// equals nothing in a comparison.
TEST(CountedString, DamagedLengthByteStaysInsideTheField) {
    CountedString<2> code = CountedString<2>::From("NY");
    code.Length = 3;
    EXPECT_EQ(code.View(), "NY");
    EXPECT_FALSE(code == "NY");
    EXPECT_FALSE(code == "NY ");  // a text longer than the field is never compared
}

TEST(CountedString, OrdersByUnsignedBytesShorterFirst) {
    const auto a = CountedString<10>::From("2007/01/01");
    EXPECT_LT(CountedString<10>::From("2007/ 1/15").View(), a.View());
    EXPECT_LT(CountedString<10>::From("").View(), a.View());
    EXPECT_LT(CountedString<10>::From("2007").View(), a.View());
    EXPECT_LT(a.View(), CountedString<10>::From("\xE9").View());  // 8-bit sorts high
}

}  // namespace
}  // namespace levycalc
