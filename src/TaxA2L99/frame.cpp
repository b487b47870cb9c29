#include "TaxA2L99/frame.h"

#include "TaxA2L99/blocks.h"
#include "TaxShared/state_calculation.h"

namespace levycalc {

// Every A to L block leaves an annual tax: without a positive count of pay
// periods nothing is computed.
static_assert(!LeavesPeriodAmounts<A2LFrame>);

Extended CalculateStateA2L(const EngineState& engine, AllTaxRecord& rec) noexcept {
    return CalculateStateOfFamily<A2LFrame, a2l::FindEntry>(engine, rec);
}

}  // namespace levycalc
