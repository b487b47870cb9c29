#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

using enum PeriodRounding;

// Code, block and rounding of the period's result, in the order the codes are
// compared. A code with no block owes no state income tax.
constexpr Entry kStates[] = {
    {"AL", Alabama},
    {"AZ", Arizona},
    {"AK", nullptr},  // Alaska: no income tax
    {"AR", Arkansas},
    {"CA", California},
    {"CO", Colorado, WholeDollars},
    {"CT", Connecticut},
    {"DE", Delaware},
    {"DC", DistrictOfColumbia},
    {"FL", nullptr},  // Florida: no income tax
    {"FR", nullptr},  // accepted, no state income tax
    {"GA", Georgia},
    {"HI", Hawaii},
    {"ID", Idaho, WholeDollars},
    {"IL", Illinois},
    {"IN", Indiana},
    {"IA", Iowa},
    {"KS", Kansas},
    {"KY", Kentucky},
    {"LA", Louisiana},
};

constexpr StateIndex kIndex(kStates);

}  // namespace

std::span<const Entry> StateEntries() noexcept { return kStates; }

const Entry* FindEntry(const CountedString<2>& code) noexcept { return kIndex.Find(code); }

}  // namespace levycalc::a2l
