// The one test every dated rule uses: is the effective date on or after a
// cutover? Both sides are compared in their normalized YYYY/MM/DD form, as
// unsigned bytes. Rules that change over time are kept as lists of
// (cutover, value) from the newest period down; InForce picks the value of the
// newest cutover the date is on or after, and the last entry (from kEarliest)
// serves every earlier, blank or unreadable date.
#pragma once

#include <cstddef>
#include <string_view>

#include "taxtypes/engine_state.h"

namespace levycalc {

struct Cutover {
    char Normalized[10];
    unsigned char Length;

    // The empty date, which every date is on or after.
    constexpr Cutover() : Normalized{}, Length(0) {}

    // A cutover written MM/DD/YYYY, as the published tables give it.
    consteval Cutover(const char (&mmddyyyy)[11])
        : Normalized{mmddyyyy[6], mmddyyyy[7], mmddyyyy[8], mmddyyyy[9], '/', mmddyyyy[0],
                     mmddyyyy[1], '/',         mmddyyyy[3], mmddyyyy[4]},
          Length(10) {
        if (mmddyyyy[2] != '/' || mmddyyyy[5] != '/') throw "cutover dates are written MM/DD/YYYY";
    }

    std::string_view View() const noexcept { return {Normalized, Length}; }
};

// Before every cutover: the period that blank, malformed and early dates select.
inline constexpr Cutover kEarliest{};

inline bool OnOrAfter(const EngineState& state, const Cutover& cutover) noexcept {
    return !(state.NormalizedDate.View() < cutover.View());
}

template <class T>
struct Dated {
    Cutover From;
    T Value;
};

// The value in force on the effective date; periods run from the newest down.
template <class T, std::size_t N>
const T& InForce(const EngineState& state, const Dated<T> (&periods)[N]) noexcept {
    static_assert(N >= 1);
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (OnOrAfter(state, periods[i].From)) return periods[i].Value;
    return periods[N - 1].Value;
}

}  // namespace levycalc
