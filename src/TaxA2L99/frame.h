// State income tax formulas for the state codes beginning with A to L.
#pragma once

#include "taxtypes/bracket_table.h"
#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"

namespace levycalc {

// The A to L table: 10 rows, unused rows at 999,999,999.99.
using A2LTable = BracketTable<10>;
inline constexpr Real6 kA2LSentinel = 999999999.99L;

// Computes the state tax of one pay period into rec.StateTax: annualizes the
// wages, runs the block of rec.StateCode (a blank code is written back as "CA"
// and computed as California), divides back to the period and rounds.
void CalculateStateA2L(const EngineState& engine, AllTaxRecord& rec) noexcept;

// What a state block works on. A is the working annual amount (stored as a Real6
// after every change); the block leaves the annual tax in Rec.StateTax.
struct A2LFrame {
    const EngineState& Engine;
    AllTaxRecord& Rec;
    A2LTable& Table;
    Real6 A;  // AnnualWages

    std::int32_t E() const noexcept { return Rec.StateExemptions; }
    std::int32_t P() const noexcept { return Rec.PayPeriods; }
    // The annual federal income tax: the period's FedTax times the pay periods.
    long double F() const noexcept { return Rec.FedTax * static_cast<long double>(Rec.PayPeriods); }

    // Resets the table and writes the rows of the state code, status letter and
    // effective date; a code without a table leaves the reset table.
    void FillBrackets() noexcept;

    // The bracket tax of A from the state's rows in force: FillBrackets, then
    // BaseTax + Rate x (A - Threshold) of the row that holds A, for the caller
    // to store.
    long double BracketTaxOfA() noexcept {
        FillBrackets();
        return Table.BracketTax(A);
    }
};

}  // namespace levycalc
