#include "TaxM2Z99/frame.h"

#include "TaxM2Z99/blocks.h"
#include "TaxShared/state_calculation.h"

namespace levycalc {

// A block may leave the period's amount itself (M2ZFrame::PerPeriodResult):
// the blocks run whatever the count of pay periods, and only an annual tax
// needs a positive count to be divided by.
static_assert(LeavesPeriodAmounts<M2ZFrame>);

Extended CalculateStateM2Z(const EngineState& engine, AllTaxRecord& rec) noexcept {
    return CalculateStateOfFamily<M2ZFrame, m2z::FindEntry>(engine, rec);
}

}  // namespace levycalc
