#include "TaxM2Z99/frame.h"

#include "taxtypes/period_rounding.h"
#include "STRunit/strunit.h"
#include "TaxM2Z99/blocks.h"
#include "taxtypes/rounding.h"

namespace levycalc {

Extended CalculateStateM2Z(const EngineState& engine, AllTaxRecord& rec) noexcept {
    rec.StateTax = 0.0L;
    if (IsBlank(rec.StateCode.View())) rec.StateCode.Assign("CA");
    const std::int32_t periods = rec.PayPeriods;

    const Real6Local annual = (rec.GrossWages - rec.PretaxDeductions) * periods - rec.IncomeTaxDeductions * periods;
    if (annual < 0.0L) return 0.0L;

    const m2z::Entry* entry = m2z::FindEntry(rec.StateCode);
    M2ZFrame frame(engine, rec, annual);
    if (entry) frame.Rounding = entry->Rounding;
    if (entry && entry->Run) entry->Run(frame);

    const Real6Local annualTax = frame.Tax;
    if (!(annualTax > 0.0L)) return 0.0L;  // StateTax stays 0
    if (frame.PerPeriodResult) {  // already the period's amount, kept as it is
        rec.StateTax = annualTax;
        return annualTax;
    }
    // The annual tax is divided back by the pay periods: without a positive
    // count there is no period to withhold for.
    if (periods <= 0) return 0.0L;
    const Real6Parts periodTax = StoreAsParts(annualTax / periods);  // stored as a Real6
    return StoreRoundedPeriodAmount(frame.Rounding, periodTax, rec.StateTax);
}

}  // namespace levycalc
