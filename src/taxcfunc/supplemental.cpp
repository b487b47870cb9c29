#include "taxcfunc/supplemental.h"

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
constexpr SuppRate kSupplementalRates[] = {
    {"AL", 5.0L},  {"AR", 7.0L},  {"CA", 6.0L},  {"CO", 4.63L}, {"GA", 6.0L},  {"ID", 7.8L},
    {"IL", 3.0L},  {"IN", 3.4L},  {"IA", 6.0L},  {"KS", 5.0L},  {"ME", 5.0L},  {"MD", 7.9L},
    {"MI", 4.0L},  {"MN", 6.25L}, {"MO", 6.0L},  {"MT", 6.0L},  {"NE", 5.0L},  {"NM", 7.7L},
    {"NY", 9.05L}, {"NC", 6.0L},  {"ND", 3.92L}, {"OH", 3.5L},  {"OK", 7.0L},  {"OR", 9.0L},
    {"PA", 2.8L},  {"RI", 7.0L},  {"SC", 7.0L},  {"VT", 7.2L},  {"WV", 6.5L},  {"WI", 6.75L},
};

}  // namespace

Extended StateSuppTaxRate(const CountedString<2>& code) noexcept {
    // Compared exactly: a length byte above 2 names a longer text (such as "NY"
    // and a blank), which is no code of the table.
    for (const SuppRate& entry : kSupplementalRates) {
        if (code == entry.Code) return entry.Percent;
    }
    return 0.0L;
}

}  // namespace levycalc
