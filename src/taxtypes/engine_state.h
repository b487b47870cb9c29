// The values that persist from one call to the next: the effective pay date,
// the federal amounts that T1SetDate derives from it, and the state code of the
// last state calculation (read by the local taxes). One plain record, passed
// explicitly to every calculation; the exported entry points bind a single
// library-wide instance that starts zero-filled.
#pragma once

#include <cstddef>

#include "taxtypes/counted_string.h"
#include "taxtypes/date_position.h"
#include "taxtypes/real6.h"

namespace levy_trail {
struct Trail;  // trail.h
}  // namespace levy_trail

namespace levycalc {

// Which rules an engine withholds by. Compatible, the zero value and the only
// rule set of the exported entry points, is the contract with existing hosts,
// bit for bit. Published applies, for each pay date, the rule as the state or
// the government published it, wherever these rules are known to depart from
// it.
enum class RuleSet : unsigned char { Compatible = 0, Published = 1 };

struct EngineState {
    CountedString<10> EffectiveDate;  // the date as the caller wrote it
    // EffectiveDate normalized to YYYY/MM/DD, computed once when the date is
    // set. Zero-filled it is the empty text, which sorts before every cutover
    // exactly as the normalized empty date does.
    CountedString<10> NormalizedDate;
    // Where NormalizedDate stands among the cutover dates, set with it: every
    // dated rule compares it with the position of its cutover.
    DatePosition NormalizedPosition;
    Real6Cell SsWageBase;
    Real6Cell AllowanceAmount;
    Real6Cell StdDeductionSingle;
    Real6Cell StdDeductionMarried;
    // The normalized date, its key and the four amounts above follow from
    // EffectiveDate; false in a zero-filled state, before any date is set.
    bool DateSet;
    CountedString<2> CurrentStateCode;
    RuleSet Rules;
    // The statement the calculations note their steps in (trail.h); null on
    // an engine that keeps none, as the zero-filled state is. An engine with
    // one runs the build of the calculations that notes.
    levy_trail::Trail* Notes;
    // Where the departures from the published rules a calculation takes are
    // kept, with the tax each is taken in (trail.h): the statement, when
    // steps are noted; null where nothing is kept.
    levy_trail::Trail* Taken;
};

// The size both builds of the calculations give the state (trail.h): an
// engine's state goes from one to the other as its bytes.
inline constexpr std::size_t kEngineStateSize = sizeof(EngineState);

}  // namespace levycalc
