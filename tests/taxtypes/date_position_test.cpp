#include "taxtypes/date_position.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace levycalc {
namespace {

std::string FormText(std::uint32_t yyyymmdd) {
    std::string text = "0000/00/00";
    for (int i = 9; i >= 0; --i) {
        if (i == 4 || i == 7) continue;
        text[i] = static_cast<char>('0' + yyyymmdd % 10);
        yyyymmdd /= 10;
    }
    return text;
}

// A text is on or after a YYYY/MM/DD text exactly when its position is at
// least that text's, whatever it holds: every byte a damaged date can carry
// (NUL, blanks, separators, digits, letters, DEL, 8-bit), texts that begin a
// date, dates with one character moved up or down, and the real cutovers.
TEST(DatePosition, OrdersAsTheTexts) {
    EXPECT_EQ(PositionOfDate(""), 0u);  // as zero-filled
    EXPECT_EQ(PositionOfDate("    /  /  "), 0u);
    EXPECT_GT(PositionOfDate("0000/00/00"), 0u);

    const char alphabet[] = {'\0', ' ', '.', '/', '0', '0', '1', '2', '5', '9', ':', 'A', 'e', '\x7F', '\x80', '\xFF'};
    std::mt19937 rng(2003);
    const std::uint32_t cutovers[] = {20000701, 20010101, 20010701, 20011001, 20020101, 20020601, 20020701,
                                      20030101, 20030301, 20030701, 20040101, 20040701, 20050101, 20050901,
                                      20060101, 20060401, 20070101, 20080101, 19000101, 0,        99991299};
    auto randomForm = [&] {
        const std::uint32_t pick = rng() % 4;
        if (pick == 0) return FormText(cutovers[rng() % std::size(cutovers)]);
        return FormText(rng() % 100000000);  // months and days of any two digits
    };
    auto randomText = [&](const std::string& near) {
        std::string t;
        switch (rng() % 4) {
            case 0:  // anything
                t.resize(rng() % 11);
                for (char& c : t) c = alphabet[rng() % sizeof alphabet];
                break;
            case 1:  // the beginning of a date
                t = near.substr(0, rng() % 11);
                break;
            default: {  // a date with one character moved
                t = near;
                const std::size_t at = rng() % 10;
                t[at] = static_cast<char>(static_cast<unsigned char>(t[at]) + (rng() % 2 ? 1 : -1));
                if (rng() % 3 == 0) t[rng() % 10] = alphabet[rng() % sizeof alphabet];
                break;
            }
        }
        return t;
    };
    for (int i = 0; i < 300000; ++i) {
        const std::string c = randomForm();
        const std::string t = randomText(rng() % 2 ? c : randomForm());
        ASSERT_EQ(PositionOfDate(t) >= PositionOfDate(c), !(t < c)) << '"' << t << "\" against " << c;
    }
}

}  // namespace
}  // namespace levycalc
