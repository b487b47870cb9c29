// The one test every dated rule uses: is the effective date on or after a
// cutover? Both sides are compared in their normalized YYYY/MM/DD form, as
// unsigned bytes. Rules that change over time are kept as lists of
// (cutover, value) from the newest period down; InForce picks the value of the
// newest cutover the date is on or after, and the last entry (from kEarliest)
// serves every earlier, blank or unreadable date.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "taxtypes/engine_state.h"

namespace levycalc {

struct Cutover {
    char Normalized[10];
    unsigned char Length;
    DateKey Key;  // of Normalized, for the comparison with the effective date

    // The empty date, which every date is on or after.
    constexpr Cutover() : Normalized{}, Length(0), Key{} {}

    // A cutover written MM/DD/YYYY, as the published tables give it.
    consteval Cutover(const char (&mmddyyyy)[11])
        : Normalized{mmddyyyy[6], mmddyyyy[7], mmddyyyy[8], mmddyyyy[9], '/', mmddyyyy[0],
                     mmddyyyy[1], '/',         mmddyyyy[3], mmddyyyy[4]},
          Length(10),
          Key(KeyOfDate({Normalized, 10})) {
        if (mmddyyyy[2] != '/' || mmddyyyy[5] != '/') throw "cutover dates are written MM/DD/YYYY";
    }

    constexpr std::string_view View() const noexcept { return {Normalized, Length}; }
};

// Before every cutover: the period that blank, malformed and early dates select.
inline constexpr Cutover kEarliest{};

// The normalized effective date against the cutover, by their keys: the same
// answer as comparing the two texts.
inline bool OnOrAfter(const EngineState& state, const Cutover& cutover) noexcept {
    return !(state.NormalizedKey < cutover.Key);
}

template <class T>
struct Dated {
    Cutover From;
    const char* Source;  // the publication this period's values are taken from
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

// True when the periods run from the newest cutover down, each cutover once,
// the last entry is kEarliest (it serves every earlier, blank or unreadable
// date), and every period names the publication it comes from.
template <class T, std::size_t N>
consteval bool NewestFirst(const Dated<T> (&periods)[N]) {
    if (periods[N - 1].From.Length != 0) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (periods[i].Source == nullptr || periods[i].Source[0] == '\0') return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (periods[i].From.Length == 0 || !(periods[i + 1].From.View() < periods[i].From.View()))
            return false;
    return true;
}

// The value in force on the effective date. A list out of order, or a period
// without its source, does not compile.
template <const auto& Periods>
const auto& InForce(const EngineState& state) noexcept {
    static_assert(NewestFirst(Periods), "periods run from the newest cutover down to kEarliest, each with its source");
    return InForce(state, Periods);
}

// The whole period in force (cutover, source and value), for the rules that
// report which publication they used.
template <const auto& Periods>
const auto& PeriodInForce(const EngineState& state) noexcept {
    static_assert(NewestFirst(Periods), "periods run from the newest cutover down to kEarliest, each with its source");
    constexpr std::size_t n = std::size(Periods);
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (OnOrAfter(state, Periods[i].From)) return Periods[i];
    return Periods[n - 1];
}

}  // namespace levycalc
