#include "TaxA2L99/frame.h"

#include "taxtypes/period_rounding.h"
#include "STRunit/strunit.h"
#include "TaxA2L99/blocks.h"
#include "taxtypes/rounding.h"

namespace levycalc {

Extended CalculateStateA2L(const EngineState& engine, AllTaxRecord& rec) noexcept {
    rec.StateTax = 0.0L;
    if (IsBlank(rec.StateCode.View())) rec.StateCode.Assign("CA");
    const std::int32_t periods = rec.PayPeriods;
    // Annual amounts are divided back by the pay periods: without a positive
    // count there is no period to withhold for.
    if (periods <= 0) return 0.0L;

    const Real6Local annual = (rec.GrossWages - rec.PretaxDeductions) * periods - rec.IncomeTaxDeductions * periods;
    if (annual < 0.0L) return 0.0L;

    const a2l::Entry* entry = a2l::FindEntry(rec.StateCode);
    A2LFrame frame(engine, rec, annual);
    if (entry) frame.Rounding = entry->Rounding;
    if (entry && entry->Run) entry->Run(frame);

    const Real6Local annualTax = frame.Tax;
    if (!(annualTax > 0.0L)) return 0.0L;  // StateTax stays 0
    const Real6Parts periodTax = StoreAsParts(annualTax / periods);  // stored as a Real6
    return StoreRoundedPeriodAmount(frame.Rounding, periodTax, rec.StateTax);
}

}  // namespace levycalc
