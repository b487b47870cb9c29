#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

using enum PeriodRounding;

// Code, block, the filing statuses the block tells apart and the rounding of
// the period's result, in the order the codes are compared. A code with no
// block owes no state income tax.
// clang-format off
constexpr Entry kStates[] = {
    {"AL", Alabama, "SMH"},
    {"AZ", Arizona, ""},
    {"AK", nullptr},  // Alaska: no income tax
    {"AR", Arkansas, ""},
    {"CA", California, "SMH"},
    {"CO", Colorado, "SM", WholeDollars},
    {"CT", Connecticut, "SMH"},
    {"DE", Delaware, "SM"},
    {"DC", DistrictOfColumbia, "SM"},
    {"FL", nullptr},  // Florida: no income tax
    {"FR", nullptr},  // accepted, no state income tax
    {"GA", Georgia, "SMH"},
    {"HI", Hawaii, "SM"},
    {"ID", Idaho, "SM", WholeDollars},
    {"IL", Illinois, "SMH"},
    {"IN", Indiana, ""},
    {"IA", Iowa, ""},
    {"KS", Kansas, "SM"},
    {"KY", Kentucky, ""},
    {"LA", Louisiana, "SM"},
};
// clang-format on

constexpr StateIndex kIndex(kStates);

}  // namespace

std::span<const Entry> StateEntries() noexcept { return kStates; }

const Entry* FindEntry(const CountedString<2>& code) noexcept { return kIndex.Find(code); }

}  // namespace levycalc::a2l
