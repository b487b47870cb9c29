// Federal income tax withholding by the annualized percentage method.
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/real6.h"
#include "taxtypes/records.h"

namespace levycalc {

// One row of an annual federal withholding table: above Threshold (annual
// taxable wages) the tax is BaseTax plus Rate percent of the excess. Rate is a
// percent number (25.0 for 25 percent).
struct FedBracketRow {
    Real6Cell Threshold;
    Real6Cell BaseTax;
    Real6Cell Rate;
};

// Row 0 is always 0, 0, 0 (no tax up to the first threshold). The tables in
// force before 01/01/2002 had no 10 percent bracket and use rows 0 to 5 only.
struct FedBracketTable {
    FedBracketRow Rows[7];
};

// Fills the single and the married table in force on the effective date.
void FedTables(const EngineState& state, FedBracketTable& single, FedBracketTable& married) noexcept;

// The row of annual taxable wages x: of the married table for status 'M', of
// the single table otherwise. A row's upper bound is inclusive (x equal to a
// threshold falls in the row below it); x at or below the first threshold,
// negative x included, gives row 0. Of the tables in force on the date (those
// FedTables fills), as federal withholding finds it.
int FedBracketIndex(const EngineState& state, char status, Extended x) noexcept;

// The federal income tax to withhold from one pay period, never negative. An
// exempt employee (99 allowances) or a period without wages owes 0; a fixed
// amount, then a fixed percent, replaces the calculation; otherwise the
// annualized table tax is followed by the extra amount or, without one, the
// extra percent. With no pay periods (0 or fewer) the table tax is 0.
Extended CalculateFedTax(const EngineState& state, const FedTaxRecord& rec) noexcept;

}  // namespace levycalc
