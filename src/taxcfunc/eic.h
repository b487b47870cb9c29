// Advance earned income credit: the payment an employer adds to the pay of an
// employee who has filed a certificate for it.
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"

namespace levycalc {

// The advance credit of one pay period, rounded to cents, never negative. The
// period's wages are annualized and read against the phase-in, plateau and
// phase-out of the schedule for the effective date and the status: "S" single,
// "H" head of household (from 2004), "M" married with both spouses filing a
// certificate, "W" married without the spouse filing one (from 2002). Any other
// status, or no pay periods (0 or fewer), gives 0.
Extended CalculateEicTax(const EngineState& state, const EicRecord& rec) noexcept;

// True when the schedules in force on the effective date have a row for the
// status (compared exactly).
bool IsEicStatus(const EngineState& state, const CountedString<1>& status) noexcept;

}  // namespace levycalc
