#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

using enum PeriodRounding;

// Code, block and rounding of the period's result, in the order the codes are
// compared. A code with no block owes no state income tax. A formula the
// published rules apply may round otherwise and says so to the frame: Montana
// from 2006 (whole dollars).
constexpr Entry kStates[] = {
    {"ME", Maine, WholeDollars},
    {"MD", Maryland},
    {"MA", Massachusetts},
    {"MI", Michigan},
    {"MN", Minnesota},
    {"MO", Missouri, HalfAway},
    {"MS", Mississippi},
    {"MT", Montana},  // published rules from 2006: whole dollars (montana.cpp)
    {"NE", Nebraska},
    {"NJ", NewJersey},
    {"NM", NewMexico},
    {"NY", NewYork},
    {"NC", NorthCarolina},
    {"ND", NorthDakota},
    {"NH", nullptr},  // New Hampshire: no income tax on wages
    {"NV", nullptr},  // Nevada: no income tax
    {"OH", Ohio},     // a per-period amount, kept as it is
    {"OK", Oklahoma, WholeDollars},
    {"OR", Oregon},
    {"PA", Pennsylvania},
    {"PR", PuertoRico},
    {"RI", RhodeIsland},
    {"SC", SouthCarolina},
    {"UT", Utah},
    {"VT", Vermont},
    {"VA", Virginia},
    {"WV", WestVirginia},
    {"WI", Wisconsin},
    {"SD", nullptr},  // South Dakota: no income tax
    {"TN", nullptr},  // Tennessee: no income tax on wages
    {"TX", nullptr},  // Texas: no income tax
    {"WA", nullptr},  // Washington: no income tax
    {"WY", nullptr},  // Wyoming: no income tax
};

constexpr StateIndex kIndex(kStates);

}  // namespace

std::span<const Entry> StateEntries() noexcept { return kStates; }

const Entry* FindEntry(const CountedString<2>& code) noexcept { return kIndex.Find(code); }

}  // namespace levycalc::m2z
