// State income tax: the entry every state code goes through.
#pragma once

#include <string_view>

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"

namespace levycalc {

// Sets the date from rec.TaxDate and remembers rec.StateCode for the local
// taxes, then: exempt (99) or no wages gives 0; a fixed amount, else a fixed
// percent of GrossWages, overrides the formula; otherwise the formula of the
// code's family runs and the extra amount, else the extra percent, is added.
// The result, never negative, is left in rec.StateTax and returned.
Extended CalculateStateTax(EngineState& engine, AllTaxRecord& rec) noexcept;

// How the state entry takes a code: the family of its first character, then
// the code's row in that family's registry (compared exactly).
enum class StateCodeKind {
    NoFormula,    // no row (or no family): only an extra amount or percent is withheld
    Formula,      // a row with its block
    NoIncomeTax,  // a row without a block: accepted, no state income tax
};
StateCodeKind KindOfStateCode(const CountedString<2>& code) noexcept;

// The filing status letters the formula of a code tells apart (its registry
// row's StatusesRead, found as the state entry finds the row), or the empty
// text for a code whose formula reads no status or that has no formula.
std::string_view StatusesRead(const CountedString<2>& code) noexcept;

}  // namespace levycalc
