#include "TaxLocal/local_tax.h"

#include "STRunit/dates.h"
#include "STRunit/strunit.h"
#include "taxtypes/rounding.h"

namespace levycalc {

namespace {

using Formula = Extended (*)(LocalFrame&) noexcept;

struct LocalCode {
    std::string_view Code;
    Formula Run;
};

// The city codes and their synonyms, in the order they are compared (exactly:
// case and length count). Any other code is tried as a Maryland county name.
// clang-format off
constexpr LocalCode kCityCodes[] = {
    {"NYC", local::NewYorkCityResident},      {"5999", local::NewYorkCityResident},
    {"NYN", local::NewYorkCityNonresident},   {"5998", local::NewYorkCityNonresident},
    {"YONKERS", local::YonkersResident},      {"5996", local::YonkersResident},
    {"YONKERSNR", local::YonkersNonresident}, {"YONKERSN", local::YonkersNonresident},
    {"5997", local::YonkersNonresident},      {"PHR", local::PhiladelphiaResident},
    {"PHL", local::PhiladelphiaResident},     {"3950", local::PhiladelphiaResident},
    {"PHN", local::PhiladelphiaNonresident},  {"3951", local::PhiladelphiaNonresident},
};
// clang-format on

// The name written into LocalCode when the override rate is used.
std::string_view OverrideName(std::int32_t localIndex) noexcept {
    if (localIndex == 1) return "OV LOC 1";
    if (localIndex == 2) return "OV LOC 2";
    return "OV LOCAL";
}

}  // namespace

bool IsCityCode(const CountedString<10>& code) noexcept {
    for (const LocalCode& city : kCityCodes)
        if (code == city.Code) return true;
    return false;
}

const BracketRow& LocalFrame::BracketRowOf(BracketSet rows, Extended x) noexcept {
    static constexpr BracketRow kSentinelRow = {kLocalSentinel, 0.0L, 0.0L};
    return RowHolding<kRows>(rows, kSentinelRow, x);
}

const ExclusionRow& LocalFrame::ExclusionRowOf(ExclusionSet rows, Extended x) noexcept {
    // Thresholds compared by their keys, as the bracket lookup compares them
    // (real6.h): a threshold lies below x exactly when its key is below x's
    // ceiling key. A NaN lies in no bracket: row 0.
    if (x.IsUnordered()) return rows[0];
    const std::int64_t key = Real6CeilingKey(x);
    std::size_t k = 0;
    while (k + 1 < rows.size() && Real6Key(rows[k + 1].Threshold) < key) ++k;
    return rows[k];
}

Extended CalculateLocalTax(const EngineState& engine, const CountedString<10>& code, const CountedString<1>& status,
                           std::int32_t payPeriods, Real6 grossWages, Real6 pretaxDeductions,
                           std::int32_t exemptions) noexcept {
    if (IsBlank(code.View())) return 0.0L;
    const Real6Local annualWages = (grossWages - pretaxDeductions) * payPeriods;
    NoteStep(engine, StepKind::Store, "annual wages", annualWages, ValueForm::Cents);
    // The annual tax is divided back by the pay periods: without a positive
    // count there is no period to withhold for.
    if (!(annualWages > 0.0L) || payPeriods <= 0) {
        NoteRule(engine, "no annual wages or no pay periods: nothing withheld");
        return 0.0L;
    }

    LocalFrame frame{engine, code.View(), status.Length > 0 ? status.FirstChar() : '\0', exemptions, annualWages};
    Formula run = local::MarylandCounty;
    for (const LocalCode& city : kCityCodes)
        if (code == city.Code) {
            run = city.Run;
            break;
        }
    if (run == local::MarylandCounty) NoteRule(engine, "a Maryland county");
    Real6Local annualTax = run(frame);
    NoteStep(engine, StepKind::Store, "annual tax", annualTax, ValueForm::Cents);
    if (!(annualTax > 0.0L)) return 0.0L;
    const Real6Parts periodTax = StoredQuotientByCount(annualTax, payPeriods);  // stored as a Real6
    NoteStep(engine, StepKind::Divide, "annual tax / pay periods", Real6PartsValue(periodTax), ValueForm::Cents,
             annualTax, Extended(payPeriods), Extended(0), 2);
    const Extended cents = CentsValue(periodTax);
    NoteStep(engine, StepKind::Round, "to cents", cents, ValueForm::Cents, Real6PartsValue(periodTax), Extended(0),
             Extended(0), 1);
    return cents;
}

Extended CalculateOneLocalTax(const EngineState& engine, LocalTaxRecord& rec) noexcept {
    // A slot without a code and without an override rate withholds nothing
    // (the blank code has no formula); most employees leave their slots so,
    // and the wages need not be annualized for them.
    if (!(rec.GrossWages > 0.0L && rec.LocalRate > 0.0L) && IsBlank(rec.LocalCode.View())) return 0.0L;
    const TrailSection section(engine, rec.LocalIndex == 2 ? TaxOf::Local2 : TaxOf::Local1);
    const Real6Local annualWages = (rec.GrossWages - rec.PretaxDeductions) * rec.PayPeriods;
    if (!(annualWages > 0.0L)) {
        NoteRule(engine, "no annual wages: nothing withheld");
        NoteResult(engine, Extended(0));
        return 0.0L;
    }

    Real6Local result;
    if (rec.GrossWages > 0.0L && rec.LocalRate > 0.0L) {
        // A percent of the period's gross wages, not rounded.
        result = rec.GrossWages * rec.LocalRate / 100.0L;
        NoteStep(engine, StepKind::Override, "override rate: gross wages x rate / 100", result, ValueForm::Full,
                 rec.GrossWages, rec.LocalRate, Extended(0), 2);
        rec.LocalCode.Assign(OverrideName(rec.LocalIndex));
        NoteResult(engine, result);
        return result;
    }
    result = CalculateLocalTax(engine, rec.LocalCode, rec.FilingStatus, rec.PayPeriods, rec.GrossWages,
                               rec.PretaxDeductions, rec.Exemptions);
    if (result < 0.0L) result = 0.0L;
    // From 2002 a Maryland employee's county tax is part of the state
    // withholding; whatever the code, no local tax is withheld on its own.
    if (engine.CurrentStateCode == "MD" && OnOrAfter(engine, "01/01/2002")) {
        NoteRule(engine, "a Maryland employee from 2002: the county tax is part of the state withholding");
        result = 0.0L;
    }
    NoteResult(engine, result);
    return result;
}

}  // namespace levycalc
