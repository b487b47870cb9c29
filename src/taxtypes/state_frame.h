// What a state block works on, in both state families (codes A to L, codes M to
// Z). The notation is the withholding formulas' own: W the annual wages as the
// frame leaves them, A the working annual amount (a Real6: every assignment is
// the store the rules make), E the exemptions, P the pay periods, F the annual
// federal tax. A block leaves its annual tax in Tax (a Real6, stored as the
// record's StateTax would store it); the calculation both families share
// (TaxShared/state_calculation.h) divides it back to the period, rounds it as the
// state's registry row says and writes it to the record.
#pragma once

#include "taxtypes/compile_check.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "taxtypes/bracket_table.h"
#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"
#include "taxtypes/state_index.h"
#include "taxtypes/trail.h"

namespace levycalc {

// Unused rows of either state table hold this threshold.
inline constexpr Extended kStateSentinel = 999999999.99L;

// How a family's frame turns the period's share of the annual tax into the
// amount withheld.
enum class PeriodRounding {
    Cents,         // RoundToCents
    WholeDollars,  // RoundToWhole, taken as a 32-bit integer
    HalfAway,      // RoundHalfAway (a 32-bit integer): whole dollars by the other routine
};

template <std::size_t Rows>
struct StateFrame {
    static constexpr std::size_t kRows = Rows;

    // W and A start as the annual wages.
    StateFrame(const EngineState& engine, AllTaxRecord& rec, Real6Local annualWages) noexcept
        : Engine(engine),
          Rec(rec),
          W(annualWages),
          A(engine.Notes, "A", annualWages),
          Tax(engine.Notes, "Tax", Extended(0)) {}

    const EngineState& Engine;
    AllTaxRecord& Rec;
    const Real6Local W;  // AnnualWages as the frame computed it
    NotedAmount A;       // AnnualWages as the block changes it
    NotedAmount Tax;     // the annual tax the block leaves
    // How the frame rounds the period's result: the rounding of the code's
    // registry row, unless the formula in force rounds otherwise (a formula
    // the published rules apply for some dates says so here).
    PeriodRounding Rounding = PeriodRounding::Cents;

    std::int32_t E() const noexcept { return Rec.StateExemptions; }
    std::int32_t P() const noexcept { return Rec.PayPeriods; }
    // The annual federal income tax: the period's FedTax times the pay periods.
    Extended F() const noexcept {
        const Extended annual = Rec.FedTax * static_cast<Extended>(Rec.PayPeriods);
        NoteStep(Engine, StepKind::Amount, "F (the annual federal tax)", annual, ValueForm::Full);
        return annual;
    }

    // The status as the branches compare it: the whole text, exactly ("S", "M", "H").
    bool StatusIs(std::string_view status) const noexcept { return Rec.StateStatus == status; }
    // The letter stored in it, whatever its length byte says: what chooses a table.
    char StatusLetter() const noexcept { return Rec.StateStatus.FirstChar(); }

    // E x amount in extended precision (exact for every 32-bit count), not stored.
    Extended PerExemption(Extended amount) const noexcept { return PerExemptionNoted(Engine, E(), amount); }

    // The row of the published rows in force whose bracket holds A, as the
    // family's table of Rows rows (unused rows at the sentinel) gives it.
    const BracketRow& BracketRowOfA(BracketSet rows) const noexcept {
        const BracketRow& row = RowOf(rows);
        NoteStep(Engine, StepKind::Row, "row holding A", A, ValueForm::Cents, row.Threshold, row.BaseTax, row.Rate, 3);
        return row;
    }

    // BaseTax + Rate x (A - Threshold) of that row, in extended precision, for
    // the caller to store.
    Extended BracketTaxOfA(BracketSet rows) const noexcept {
        const BracketRow& row = RowOf(rows);
        const Extended tax = TaxInRow(row, A);
        NoteStep(Engine, StepKind::Row, "bracket tax on A", tax, ValueForm::Full, row.Threshold, row.BaseTax, row.Rate,
                 3);
        return tax;
    }

    static Extended TaxInRow(const BracketRow& row, const Real6Local& x) noexcept {
        return row.BaseTax + row.Rate * (x - row.Threshold);
    }

    // The row BracketRowOfA and BracketTaxOfA take (a row of the set, row 0 or
    // the sentinel), not noted: what a departure's condition looks at.
    const BracketRow& RowOf(BracketSet rows) const noexcept {
        static constexpr BracketRow kSentinelRow = {kStateSentinel, 0.0L, 0.0L};
        return RowHolding<Rows>(rows, kSentinelRow, A);
    }
};

// One row of a family's registry: the code, its block (null: the code is
// accepted and owes no state income tax), the filing statuses the block tells
// apart and the rounding of its result.
//
// StatusesRead lists each status letter the block's formula (in any year,
// under either rule set) compares the status with: "S" and "M" wherever the
// status plays a part, "H" where the formula has a rule of its own for a head
// of household. Every other status is figured as the formula takes any status
// it does not name, and a paycheck warns about it; a block that reads no
// status leaves the text empty.
template <class Frame>
struct StateEntry {
    std::string_view Code;
    void (*Run)(Frame&) noexcept;
    std::string_view StatusesRead = {};
    PeriodRounding Rounding = PeriodRounding::Cents;
};

// A family's registry is indexed by its codes with StateIndex
// (state_index.h): each call looks its code up once and the block then passes
// its own rows.

}  // namespace levycalc
