#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Code, block, row sets, whole-dollar rounding. A code with no block owes no
// state income tax.
constexpr StateEntry kStates[] = {
    {{'A', 'K'}, nullptr, nullptr, false},  // Alaska: no income tax
    {{'A', 'L'}, Alabama, nullptr, false},
    {{'A', 'R'}, Arkansas, ArkansasRows, false},
    {{'A', 'Z'}, Arizona, nullptr, false},
    {{'C', 'O'}, Colorado, nullptr, true},
    {{'C', 'T'}, Connecticut, nullptr, false},
    {{'F', 'L'}, nullptr, nullptr, false},  // Florida: no income tax
    {{'F', 'R'}, nullptr, nullptr, false},  // accepted, no state income tax
};

}  // namespace

std::span<const StateEntry> StateEntries() noexcept { return kStates; }

}  // namespace levycalc::a2l
