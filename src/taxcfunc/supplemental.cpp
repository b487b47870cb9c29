#include "taxcfunc/supplemental.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "taxtypes/real6.h"

namespace levycalc {

namespace {

struct SuppRate {
    std::string_view Code;
    Real6Cell Percent;  // stored as a Real6 when the library is compiled
};

// Flat supplemental rates of the states that publish one; the rate does not
// change with the pay date.
// clang-format off
constexpr SuppRate kSupplementalRates[] = {
    {"AL", 5.0L},  {"AR", 7.0L},  {"CA", 6.0L},  {"CO", 4.63L}, {"GA", 6.0L},  {"ID", 7.8L},
    {"IL", 3.0L},  {"IN", 3.4L},  {"IA", 6.0L},  {"KS", 5.0L},  {"ME", 5.0L},  {"MD", 7.9L},
    {"MI", 4.0L},  {"MN", 6.25L}, {"MO", 6.0L},  {"MT", 6.0L},  {"NE", 5.0L},  {"NM", 7.7L},
    {"NY", 9.05L}, {"NC", 6.0L},  {"ND", 3.92L}, {"OH", 3.5L},  {"OK", 7.0L},  {"OR", 9.0L},
    {"PA", 2.8L},  {"RI", 7.0L},  {"SC", 7.0L},  {"VT", 7.2L},  {"WV", 6.5L},  {"WI", 6.75L},
};
// clang-format on

// Every code of two capital letters, as (first - 'A') x 26 + (second - 'A'),
// to one more than the index of its rate (0: no rate), worked out when the
// library is compiled: a code is looked up in one step instead of being
// compared with each entry in turn.
constexpr int kLetterPairs = 26 * 26;
constexpr int LetterPair(char first, char second) noexcept { return (first - 'A') * 26 + (second - 'A'); }

struct RateIndex {
    std::uint8_t OnePlusEntry[kLetterPairs];
};

constexpr RateIndex MakeRateIndex() noexcept {
    RateIndex index{};
    for (std::size_t i = 0; i < std::size(kSupplementalRates); ++i) {
        const std::string_view code = kSupplementalRates[i].Code;
        index.OnePlusEntry[LetterPair(code[0], code[1])] = static_cast<std::uint8_t>(i + 1);
    }
    return index;
}
constexpr RateIndex kRateIndex = MakeRateIndex();

constexpr bool IsCapital(char c) noexcept { return c >= 'A' && c <= 'Z'; }

// Each code of the table is two capital letters, and no two are the same.
consteval bool CodesAreDistinctLetterPairs() {
    for (std::size_t i = 0; i < std::size(kSupplementalRates); ++i) {
        const std::string_view code = kSupplementalRates[i].Code;
        if (code.size() != 2 || !IsCapital(code[0]) || !IsCapital(code[1])) return false;
        if (kRateIndex.OnePlusEntry[LetterPair(code[0], code[1])] != i + 1) return false;
    }
    return true;
}
static_assert(CodesAreDistinctLetterPairs(), "the supplemental codes are distinct pairs of capital letters");

}  // namespace

Extended StateSuppTaxRate(const CountedString<2>& code) noexcept {
    // Compared exactly: only a length byte of 2 names a code of the table (a
    // length above 2 names a longer text, such as "NY" and a blank), and only
    // capital letters (the comparison is case-sensitive).
    if (code.Length != 2 || !IsCapital(code.Chars[0]) || !IsCapital(code.Chars[1])) return 0.0L;
    const int entry = kRateIndex.OnePlusEntry[LetterPair(code.Chars[0], code.Chars[1])];
    if (entry == 0) return 0.0L;
    return kSupplementalRates[entry - 1].Percent;
}

}  // namespace levycalc
