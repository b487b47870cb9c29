#include "taxcfunc/supplemental.h"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "taxtypes/real6.h"
#include "taxtypes/state_index.h"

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

// The rates by their codes, found in one step (state_index.h) instead of
// being compared with each entry in turn.
constexpr StateIndex kRateIndex(kSupplementalRates);

// No code is in the table twice (the index would find only its first rate).
consteval bool CodesAreDistinct() {
    for (std::size_t i = 0; i < std::size(kSupplementalRates); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (kSupplementalRates[i].Code == kSupplementalRates[j].Code) return false;
    return true;
}
static_assert(CodesAreDistinct(), "each supplemental code once");

}  // namespace

Extended StateSuppTaxRate(const CountedString<2>& code) noexcept {
    // Compared exactly: only a length byte of 2 names a code of the table (a
    // length above 2 names a longer text, such as "NY" and a blank), and only
    // capital letters (the comparison is case-sensitive).
    const SuppRate* entry = kRateIndex.Find(code);
    return entry ? Extended(entry->Percent) : Extended();
}

}  // namespace levycalc
