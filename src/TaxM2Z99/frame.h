// State income tax formulas for the state codes beginning with M to Z.
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"
#include "taxtypes/state_frame.h"

namespace levycalc {

// The M to Z frame differs from the A to L frame in two things only: its
// bracket table has 11 rows (Oklahoma writes all of them), and a block may mark
// the amount it leaves as already that of one period (North Dakota's percentage
// of the federal tax before 2002), which the frame then neither divides nor
// rounds. The rounding of each code is on its registry row (blocks.cpp); a
// formula that rounds otherwise sets the frame's Rounding.
struct M2ZFrame : StateFrame<11> {
    using StateFrame::StateFrame;
    bool PerPeriodResult = false;
};

// Computes the state tax of one pay period into rec.StateTax: annualizes the
// wages, runs the block of rec.StateCode, divides back to the period and rounds.
// A blank code is written back as "CA", which is no code of this family: the
// result is then 0.
// Writes the period's state tax to rec.StateTax and returns the value written.
Extended CalculateStateM2Z(const EngineState& engine, AllTaxRecord& rec) noexcept;

}  // namespace levycalc
