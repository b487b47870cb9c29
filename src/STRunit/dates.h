// The one test every dated rule uses: is the effective date on or after a
// cutover? Both sides are compared in their normalized YYYY/MM/DD form, as
// unsigned bytes. Rules that change over time are kept as lists of
// (cutover, value) from the newest period down; InForce picks the value of the
// newest cutover the date is on or after, and the last entry (from kEarliest)
// serves every earlier, blank or unreadable date.
#pragma once

#include "taxtypes/compile_check.h"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "STRunit/sources.h"
#include "taxtypes/engine_state.h"
#include "taxtypes/trail.h"

namespace levycalc {

struct Cutover {
    char Normalized[10];
    unsigned char Length;
    DatePosition Position;  // of Normalized, compared with the effective date's

    // The empty date, which every date is on or after.
    constexpr Cutover() : Normalized{}, Length(0), Position(0) {}

    // A cutover written MM/DD/YYYY in digits, as the published tables give it.
    consteval Cutover(const char (&mmddyyyy)[11])
        : Normalized{mmddyyyy[6], mmddyyyy[7], mmddyyyy[8], mmddyyyy[9], '/',
                     mmddyyyy[0], mmddyyyy[1], '/',         mmddyyyy[3], mmddyyyy[4]},
          Length(10),
          Position(PositionOfDate({Normalized, 10})) {
        if (mmddyyyy[2] != '/' || mmddyyyy[5] != '/') TableCheckFails("cutover dates are written MM/DD/YYYY");
        for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
            if (mmddyyyy[i] < '0' || mmddyyyy[i] > '9') TableCheckFails("cutover dates are written in digits");
    }

    constexpr std::string_view View() const noexcept { return {Normalized, Length}; }
};

// Before every cutover: the period that blank, malformed and early dates select.
inline constexpr Cutover kEarliest{};

// The normalized effective date is on or after the cutover: compared by their
// positions, which gives what comparing the two texts gives.
inline bool OnOrAfter(const EngineState& state, const Cutover& cutover) noexcept {
    return state.NormalizedPosition >= cutover.Position;
}

template <class T>
struct Dated {
    Cutover From;
    const char* Source;  // the publication this period's values are taken from
    T Value;
};

namespace dates_detail {
// The index of the period in force in a list whose cutovers strictly descend:
// the number of cutovers after the date, counted without a branch (the date
// changes from call to call in a mixed payroll).
template <class T, std::size_t N>
std::size_t IndexInForce(const EngineState& state, const Dated<T> (&periods)[N]) noexcept {
    std::size_t index = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) index += state.NormalizedPosition < periods[i].From.Position;
    return index;
}

// The period names its source as a citation (STRunit/sources.h). A period of a
// published list without a value (kAsCompatible) has no source of its own and
// carries the one fixed note instead.
template <class T>
consteval bool CitesItsSource(const Dated<T>& period) {
    if constexpr (requires { period.Value.Present; })
        if (!period.Value.Present) return std::string_view(period.Source) == kNoPublishedDeparture;
    return IsCitation(period.Source);
}
}  // namespace dates_detail

// True when the periods run from the newest cutover down, each cutover once,
// the last entry is kEarliest (it serves every earlier, blank or unreadable
// date), and every period names the publication it comes from, cited in the
// one shape of STRunit/sources.h.
template <class T, std::size_t N>
consteval bool NewestFirst(const Dated<T> (&periods)[N]) {
    if (periods[N - 1].From.Length != 0) return false;
    for (std::size_t i = 0; i < N; ++i)
        // A null source is no constant to read: the list does not compile.
        if (periods[i].Source[0] == '\0' || !dates_detail::CitesItsSource(periods[i])) return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (periods[i].From.Length == 0 || !(periods[i + 1].From.View() < periods[i].From.View())) return false;
    return true;
}

// The value in force on the effective date. A list out of order, or a period
// without its source, does not compile.
template <const auto& Periods>
const auto& InForce(const EngineState& state) noexcept {
    static_assert(NewestFirst(Periods), "periods run from the newest cutover down to kEarliest, each with its source");
    const auto& period = Periods[dates_detail::IndexInForce(state, Periods)];
    Noting(state, [&](Trail& t) {
        if (TrailStep* s = t.Add(StepKind::Period, "period in force", BitsOf(Extended(0)), ValueForm::None)) {
            s->Source = period.Source;
            s->From = period.From.Length == 10 ? period.From.Normalized : nullptr;
        }
    });
    return period.Value;
}

}  // namespace levycalc
