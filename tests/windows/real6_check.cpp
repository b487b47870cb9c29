// The Real6 store, load and roundings of the 32-bit Windows build against
// their first, byte-by-byte forms: the operands of the unit tests
// (tests/taxtypes/real6_cases.h), compiled by the cross compiler and run under
// Wine, so that the register forms are checked where LEVYCALC.DLL runs too.
// LEVYCALC_RANDOM_CASES sets how many random operands each comparison draws.
// Prints each difference and exits non-zero on any.
#include <cstdio>
#include <string>

#include "taxtypes/real6_cases.h"

namespace {

using namespace levycalc::real6_cases;

struct Tally {
    unsigned long long checked = 0, failed = 0;
    void Count(const std::string& difference) {
        ++checked;
        if (difference.empty()) return;
        if (++failed <= 20) std::printf("  %s\n", difference.c_str());
    }
};

}  // namespace

int main() {
    Tally store, load, rounding;
    for (long double v : StoreEdges()) store.Count(StoreDifference(v));
    ForRandomStoreOperands(RandomCases(), [&](long double v) { store.Count(StoreDifference(v)); });
    std::mt19937_64 rng(20081231);
    for (std::uint64_t i = RandomCases(); i > 0; --i) {
        const std::uint64_t bits = rng();
        Bytes b;
        for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        load.Count(LoadDifference(b));
    }
    for (const Bytes& b : RoundingEdges()) rounding.Count(RoundingDifference(b));
    ForRandomRoundingOperands(RandomCases(), [&](const Bytes& b) { rounding.Count(RoundingDifference(b)); });

    std::printf("Real6 store: %llu operands, %llu differ from the byte-by-byte store\n", store.checked, store.failed);
    std::printf("Real6 load: %llu patterns, %llu differ from the byte-by-byte load\n", load.checked, load.failed);
    std::printf("roundings: %llu operands, %llu differ from the first forms\n", rounding.checked, rounding.failed);
    return store.failed + load.failed + rounding.failed == 0 ? 0 : 1;
}
