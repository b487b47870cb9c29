// State income tax: the entry every state code goes through.
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"

namespace levycalc {

// Sets the date from rec.TaxDate and remembers rec.StateCode for the local
// taxes, then: exempt (99) or no wages gives 0; a fixed amount, else a fixed
// percent of GrossWages, overrides the formula; otherwise the formula of the
// code's family runs and the extra amount, else the extra percent, is added.
// The result, never negative, is left in rec.StateTax and returned.
long double CalculateStateTax(EngineState& engine, AllTaxRecord& rec) noexcept;

}  // namespace levycalc
