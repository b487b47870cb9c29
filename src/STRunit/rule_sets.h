// The published rules beside the compatible ones. Where the rule a state or the
// government published for a date is known to differ from these rules, the
// correction is kept beside the value it corrects, as a list of its own: the
// periods in which the published rule departs, each with its source. A period
// without a value is one in which the published rule is the compatible one.
//
//   constexpr Dated<Extended> kDeduction[] = {...};  // the compatible periods
//   constexpr Published<Extended> kDeductionPublished[] = {
//       {"01/01/2008", "Kentucky Department of Revenue, Form 740-EZ (2008)", 2100.0L},
//       {kEarliest, kNoPublishedDeparture, kAsCompatible},
//   };
//   InForceByRules<kDeduction, kDeductionPublished>(engine)
//
// An engine withholding by the compatible rules (the zero value, and always the
// exported entry points) reads the compatible periods alone, exactly as InForce
// does; the published list is consulted only under RuleSet::Published.
#pragma once

#include <optional>
#include <type_traits>

#include "STRunit/dates.h"
#include "taxtypes/engine_state.h"

namespace levycalc {

// The value of one period of a published list: a departure from the
// compatible rule, or none (kAsCompatible). Like std::optional, with a
// constructor from the rules' long double constants as well, so that a list
// of amounts is written as the other lists are.
template <class T>
struct Departure {
    bool Present = false;
    T Value{};

    // NOLINTNEXTLINE(google-explicit-constructor): kAsCompatible
    constexpr Departure(std::nullopt_t) noexcept {}
    // NOLINTNEXTLINE(google-explicit-constructor): the published value
    constexpr Departure(const T& value) noexcept : Present(true), Value(value) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a published table for a set of rows
    template <class U>
    requires(!std::is_floating_point_v<U> && !std::is_same_v<U, T> &&
             std::is_convertible_v<const U&, T>) constexpr Departure(const U& value) noexcept
        : Present(true), Value(value) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a published constant
    consteval Departure(long double constant) noexcept requires std::is_constructible_v<T, long double>
        : Present(true), Value(constant) {}

    constexpr explicit operator bool() const noexcept { return Present; }
    constexpr const T& operator*() const noexcept { return Value; }
};

// One period of a published list: the published value, or kAsCompatible.
template <class T>
using Published = Dated<Departure<T>>;

// A published period that withholds as the compatible rules do.
inline constexpr std::nullopt_t kAsCompatible = std::nullopt;

// The published value in force on the effective date when the engine withholds
// by the published rules and a departure is in force then; compatible otherwise.
// compatible is a period's value of a static list (the reference is returned).
template <const auto& PublishedPeriods, class T>
const T& PublishedOr(const EngineState& state, const T& compatible) noexcept {
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(PublishedPeriods[0].Value)>, Departure<T>>,
                  "a published list holds optional values of the compatible rule's type");
    if (state.Rules == RuleSet::Published) {
        const Departure<T>& departure = InForce<PublishedPeriods>(state);
        if (departure) return *departure;
    }
    return compatible;
}
template <const auto& PublishedPeriods, class T>
const T& PublishedOr(const EngineState& state, const T&& compatible) noexcept = delete;

// The published value of the date where the engine withholds by the compatible
// rules and the published list departs on the effective date: the correction
// the calculation did not apply, for the departure it notes (trail.h). Null
// under the published rules and where the list is kAsCompatible. The lookup is
// not noted as a period in force: the calculation does not use the value.
template <const auto& PublishedPeriods>
auto CorrectionNotApplied(const EngineState& state) noexcept {
    const auto& departure = PublishedPeriods[dates_detail::IndexInForce(state, PublishedPeriods)].Value;
    using T = std::remove_cvref_t<decltype(*departure)>;
    return state.Rules == RuleSet::Compatible && departure ? &*departure : static_cast<const T*>(nullptr);
}

// The value in force on the effective date under the engine's rule set.
template <const auto& CompatiblePeriods, const auto& PublishedPeriods>
const auto& InForceByRules(const EngineState& state) noexcept {
    return PublishedOr<PublishedPeriods>(state, InForce<CompatiblePeriods>(state));
}

}  // namespace levycalc
