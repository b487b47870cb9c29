#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Code, block, row sets, whole-dollar rounding, in the order the codes are
// compared. A code with no block owes no
// state income tax.
constexpr StateEntry kStates[] = {
    {{'A', 'L'}, Alabama, nullptr, false},
    {{'A', 'Z'}, Arizona, nullptr, false},
    {{'A', 'K'}, nullptr, nullptr, false},  // Alaska: no income tax
    {{'A', 'R'}, Arkansas, ArkansasRows, false},
    {{'C', 'A'}, California, CaliforniaRows, false},
    {{'C', 'O'}, Colorado, nullptr, true},
    {{'C', 'T'}, Connecticut, nullptr, false},
    {{'D', 'E'}, Delaware, DelawareRows, false},
    {{'D', 'C'}, DistrictOfColumbia, DistrictOfColumbiaRows, false},
    {{'F', 'L'}, nullptr, nullptr, false},  // Florida: no income tax
    {{'F', 'R'}, nullptr, nullptr, false},  // accepted, no state income tax
    {{'G', 'A'}, Georgia, GeorgiaRows, false},
    {{'H', 'I'}, Hawaii, HawaiiRows, false},
    {{'I', 'D'}, Idaho, IdahoRows, true},
    {{'I', 'L'}, Illinois, nullptr, false},
    {{'I', 'N'}, Indiana, nullptr, false},
    {{'I', 'A'}, Iowa, IowaRows, false},
    {{'K', 'S'}, Kansas, KansasRows, false},
    {{'K', 'Y'}, Kentucky, KentuckyRows, false},
    {{'L', 'A'}, Louisiana, nullptr, false},
};

}  // namespace

std::span<const StateEntry> StateEntries() noexcept { return kStates; }

}  // namespace levycalc::a2l
