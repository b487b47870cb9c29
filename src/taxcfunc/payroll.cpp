#include "taxcfunc/payroll.h"

#include "taxtypes/rounding.h"

namespace levycalc {

namespace {
constexpr Extended kSocialSecurityRate = 0.062L;
constexpr Extended kMedicareRate = 0.0145L;
}  // namespace

Extended CalculateFicaTax(const EngineState& state, const FicaTaxRecord& rec) noexcept {
    // The year to date, the wages, the deductions and the wage base are Real6
    // values; as whole multiples of one unit (InWholeUnits), which takes every
    // set of amounts within 2^20 of each other, the sums and comparisons of the
    // rule below are exact in extended arithmetic and are worked on the
    // integers, bit for bit the same. Only the taxable amount becomes an
    // extended value, for the product with the rate, which rounds.
    const Real6Parts amounts[4] = {SplitReal6(rec.YtdWages), SplitReal6(rec.GrossWages),
                                   SplitReal6(rec.PretaxDeductions), Real6ValueParts(state.SsWageBase)};
    std::int64_t whole[4];
    int unit;
    if (InWholeUnits(amounts, whole, unit)) [[likely]] {
        const std::int64_t ytd = whole[0], base = whole[3];
        Real6Parts tax = {0, 0, false};
        if (ytd < base) {
            const std::int64_t net = whole[1] - whole[2];
            const std::int64_t taxable = ytd + net < base ? net : net - ((ytd + net) - base);
            tax = StoreAsParts(WholeUnitsValue(taxable, unit) * kSocialSecurityRate);
        }
        if (tax.Negative) tax = {0, 0, false};  // below 0: 0
        return CentsValue(tax);
    }
    const Extended base = state.SsWageBase;
    const Extended ytd = rec.YtdWages;
    // The tax stored as a Real6, kept as its integers for the rounding.
    Real6Parts tax = {0, 0, false};
    if (ytd < base) {
        const Extended net = rec.GrossWages - rec.PretaxDeductions;
        if (ytd + net < base) tax = StoreAsParts(net * kSocialSecurityRate);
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
