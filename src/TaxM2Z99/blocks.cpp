#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

using enum PeriodRounding;

// Code, block, the filing statuses the block tells apart and the rounding of
// the period's result, in the order the codes are compared. A code with no
// block owes no state income tax. A formula the
// published rules apply may round otherwise and says so to the frame: Montana
// from 2006 (whole dollars).
// clang-format off
constexpr Entry kStates[] = {
    {"ME", Maine, "SM", WholeDollars},
    {"MD", Maryland, ""},
    {"MA", Massachusetts, "SMH"},
    {"MI", Michigan, ""},
    {"MN", Minnesota, "SM"},
    {"MO", Missouri, "SMH", HalfAway},
    {"MS", Mississippi, "SMH"},
    {"MT", Montana, ""},  // published rules from 2006: whole dollars (montana.cpp)
    {"NE", Nebraska, "SM"},
    {"NJ", NewJersey, "SM"},
    {"NM", NewMexico, "SM"},
    {"NY", NewYork, "SM"},
    {"NC", NorthCarolina, "SMH"},
    {"ND", NorthDakota, "SM"},
    {"NH", nullptr},  // New Hampshire: no income tax on wages
    {"NV", nullptr},  // Nevada: no income tax
    {"OH", Ohio, ""},  // a per-period amount, kept as it is
    {"OK", Oklahoma, "SMH", WholeDollars},
    {"OR", Oregon, "SM"},
    {"PA", Pennsylvania, ""},
    {"PR", PuertoRico, "SM"},
    {"RI", RhodeIsland, "SM"},
    {"SC", SouthCarolina, ""},
    {"UT", Utah, "SM"},
    {"VT", Vermont, "SM"},
    {"VA", Virginia, ""},
    {"WV", WestVirginia, ""},
    {"WI", Wisconsin, "SM"},
    {"SD", nullptr},  // South Dakota: no income tax
    {"TN", nullptr},  // Tennessee: no income tax on wages
    {"TX", nullptr},  // Texas: no income tax
    {"WA", nullptr},  // Washington: no income tax
    {"WY", nullptr},  // Wyoming: no income tax
};
// clang-format on

constexpr StateIndex kIndex(kStates);

}  // namespace

std::span<const Entry> StateEntries() noexcept { return kStates; }

const Entry* FindEntry(const CountedString<2>& code) noexcept { return kIndex.Find(code); }

}  // namespace levycalc::m2z
