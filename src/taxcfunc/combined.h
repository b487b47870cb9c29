// The combined calculation: every withholding of one pay period in one call.
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"

namespace levycalc {

// Sets the date from rec.TaxDate, then computes Social Security, Medicare,
// federal income tax, state income tax, disability insurance and the two
// local taxes, in that order, and writes each into its result field. Every
// calculation but the state one works on a record of its own built from rec,
// so nothing it writes back reaches rec; the state calculation works on rec
// itself (a blank StateCode becomes "CA", Maryland's local codes are trimmed),
// and reads the federal, Social Security and Medicare amounts just written.
void CalculateAllTax(EngineState& engine, AllTaxRecord& rec) noexcept;

}  // namespace levycalc
