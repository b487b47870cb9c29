#include "taxtypes/date_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace levycalc {
namespace {

// The keys order as the texts do, over every byte that a damaged date can
// hold: NUL (which the key pads with), blanks, separators, digits, DEL and
// 8-bit characters, and texts that begin one another.
TEST(DateKey, OrdersAsTheText) {
    const std::string pairs[][2] = {
        {"", ""},         {"", std::string(1, '\0')}, {"AB", std::string("AB\0", 3)}, {"AB", "ABC"},
        {"2008/01/01", "2008/01/02"}, {"2008/01/01", "2008/01/0"}, {"    /  /  ", "2001/01/01"},
        {"2008/01/01", "2008/01/01"}, {std::string("2008/01/\0\0", 10), "2008/01/"},
        {"\xFF", "2008/01/01"},       {"1999/12/31", "2000/01/01"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(KeyOfDate(p[0]) < KeyOfDate(p[1]), p[0] < p[1]) << p[0] << " | " << p[1];
        EXPECT_EQ(KeyOfDate(p[1]) < KeyOfDate(p[0]), p[1] < p[0]) << p[0] << " | " << p[1];
    }

    const char alphabet[] = {'\0', '\x01', ' ', '/', '0', '1', '2', '9', 'A', '\x7F', '\x80', '\xFF'};
    std::mt19937 rng(2003);
    auto text = [&] {
        std::string s(rng() % 11, ' ');
        for (char& c : s) c = alphabet[rng() % sizeof alphabet];
        return s;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string a = text(), b = text();
        if (rng() % 4 == 0) b = a.substr(0, rng() % (a.size() + 1));  // a prefix
        ASSERT_EQ(KeyOfDate(a) < KeyOfDate(b), a < b) << i;
        ASSERT_EQ(KeyOfDate(b) < KeyOfDate(a), b < a) << i;
    }
}

// The key read from a counted text's ten characters at once is the key of its
// text, whatever the characters past its length hold.
TEST(DateKey, BlockReadAsTheText) {
    std::mt19937 rng(2008);
    for (int i = 0; i < 100000; ++i) {
        char chars[10];
        for (char& c : chars) c = static_cast<char>(rng() % 4 == 0 ? 0 : rng());
        const std::size_t length = rng() % 12;
        const DateKey block = KeyOfDate(chars, length);
        const DateKey text = KeyOfDate(std::string_view(chars, length < 10 ? length : 10));
        ASSERT_EQ(block.High, text.High) << length;
        ASSERT_EQ(block.Low, text.Low) << length;
    }
}

}  // namespace
}  // namespace levycalc
