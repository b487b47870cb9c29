#include "taxcfunc/payroll.h"

#include "taxtypes/rounding.h"

namespace levycalc {

namespace {
constexpr Extended kSocialSecurityRate = 0.062L;
constexpr Extended kMedicareRate = 0.0145L;
}  // namespace

Extended CalculateFicaTax(const EngineState& state, const FicaTaxRecord& rec) noexcept {
    const Extended base = state.SsWageBase;
    const Extended ytd = rec.YtdWages;
    // The tax stored as a Real6, kept as its integers for the rounding.
    Real6Parts tax = {0, 0, false};
    if (ytd < base) {
        const Extended net = rec.GrossWages - rec.PretaxDeductions;
        if (ytd + net < base)
            tax = StoreAsParts(net * kSocialSecurityRate);
        else  // the period crosses the base: only the part of net below it is taxed
            tax = StoreAsParts((net - ((ytd + net) - base)) * kSocialSecurityRate);
    }
    if (tax.Negative) tax = {0, 0, false};  // below 0: 0
    return CentsValue(tax);
}

Extended CalculateMedTax(const MedTaxRecord& rec) noexcept {
    // The tax stored as a Real6, kept as its integers for the rounding.
    Real6Parts tax = StoreAsParts((rec.GrossWages - rec.PretaxDeductions) * kMedicareRate);
    if (tax.Negative) tax = {0, 0, false};  // below 0: 0
    return CentsValue(tax);
}

}  // namespace levycalc
