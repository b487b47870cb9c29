#include "taxcfunc/payroll.h"

#include "taxtypes/rounding.h"

namespace levycalc {

namespace {
constexpr long double kSocialSecurityRate = 0.062L;
constexpr long double kMedicareRate = 0.0145L;
}  // namespace

long double CalculateFicaTax(const EngineState& state, const FicaTaxRecord& rec) noexcept {
    const long double base = state.SsWageBase;
    const long double ytd = rec.YtdWages;
    Real6 tax = 0.0L;
    if (ytd < base) {
        const long double net = rec.GrossWages - rec.PretaxDeductions;
        if (ytd + net < base)
            tax = net * kSocialSecurityRate;
        else  // the period crosses the base: only the part of net below it is taxed
            tax = (net - ((ytd + net) - base)) * kSocialSecurityRate;
    }
    if (tax < 0.0L) tax = 0.0L;
    return CentsValue(tax);
}

long double CalculateMedTax(const MedTaxRecord& rec) noexcept {
    Real6 tax = (rec.GrossWages - rec.PretaxDeductions) * kMedicareRate;
    if (tax < 0.0L) tax = 0.0L;
    return CentsValue(tax);
}

}  // namespace levycalc
