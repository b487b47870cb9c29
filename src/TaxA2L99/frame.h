// State income tax formulas for the state codes beginning with A to L.
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"
#include "taxtypes/state_frame.h"

namespace levycalc {

// The A to L frame: a 10-row bracket table, unused rows at 999,999,999.99.
using A2LFrame = StateFrame<10>;

// Computes the state tax of one pay period into rec.StateTax: annualizes the
// wages, runs the block of rec.StateCode (a blank code is written back as "CA"
// and computed as California), divides back to the period and rounds.
// Writes the period's state tax to rec.StateTax and returns the value written.
Extended CalculateStateA2L(const EngineState& engine, AllTaxRecord& rec) noexcept;

}  // namespace levycalc
