// State disability insurance (and, where a state collects it the same way, the
// employee share of unemployment insurance).
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"

namespace levycalc {

// The employee contribution of one pay period for the state in SdiStateCode,
// rounded to cents, never negative. A blank StateCode becomes "CA" and a blank
// SdiStateCode becomes StateCode, both written into the record. States with a
// yearly wage base stop at it (YtdWages tests the base, YtdSdiWages measures
// the crossing period); New York and Hawaii cap each period's contribution
// instead, and with no pay periods (0 or fewer) their contribution is 0.
Extended CalculateSdiTax(const EngineState& state, SdiTaxRecord& rec) noexcept;

}  // namespace levycalc
