#include "taxcfunc/payroll.h"

#include "STRunit/dates.h"
#include "taxtypes/rounding.h"
#include "taxtypes/trail.h"

namespace levycalc {

namespace {
constexpr Extended kSocialSecurityRate = 0.062L;
constexpr Extended kMedicareRate = 0.0145L;

// The 2008 wage base these rules keep is 2007's 97,500.00; the published one
// is 102,000.00 (IRS Publication 15, 2008). The departure is taken where the
// year's wages with this period's pass 97,500.00 while the year to date is
// still below 102,000.00: the published rules tax wages there that these do
// not.
constexpr Extended kKeptWageBase2008 = 97500.0L;
[[gnu::cold]] void NoteSsWageBaseDeparture(const EngineState& state, Extended ytd, Extended net) noexcept {
    constexpr Extended kPublished = 102000.0L;
    if (!OnOrAfter(state, "01/01/2008") || OnOrAfter(state, "01/01/2009")) return;
    if (ytd + net > kKeptWageBase2008 && ytd < kPublished)
        NoteDeparture(state, DepartureCode::SsWageBase2008, kKeptWageBase2008, kPublished, ValueForm::Cents);
}

// The statement of the Social Security tax: the wage base and the year to
// date it is tested against, the taxable part of the period's wages (taxed:
// the year to date lay below the base), the tax stored and its rounding.
[[gnu::cold]] void NoteFica(const EngineState& state, const FicaTaxRecord& rec, bool taxed, Extended taxable,
                            Real6Parts tax, Extended result) noexcept {
    NoteStep(state, StepKind::Amount, "Social Security wage base", state.SsWageBase, ValueForm::Cents);
    NoteStep(state, StepKind::Amount, "year-to-date wages", rec.YtdWages, ValueForm::Cents);
    if (!taxed) {
        NoteRule(state, "the year to date has reached the wage base: nothing taxed");
    } else {
        NoteStep(state, StepKind::Amount, "wages taxed (after pre-tax deductions, up to the base)", taxable,
                 ValueForm::Cents);
        NoteStep(state, StepKind::Store, "wages taxed x 6.2%", Real6PartsValue(tax), ValueForm::Cents, taxable,
                 kSocialSecurityRate, Extended(0), 2);
    }
    NoteStep(state, StepKind::Round, "to cents", result, ValueForm::Cents);
    NoteResult(state, result);
}

}  // namespace

Extended CalculateFicaTax(const EngineState& state, const FicaTaxRecord& rec) noexcept {
    const TrailSection section(state, TaxOf::SocialSecurity);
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
        const std::int64_t ytd = whole[0], base = whole[3], net = whole[1] - whole[2];
        Real6Parts tax = {0, 0, false};
        std::int64_t taxable = 0;
        if (ytd < base) {
            taxable = ytd + net < base ? net : net - ((ytd + net) - base);
            tax = StoreAsParts(WholeUnitsValue(taxable, unit) * kSocialSecurityRate);
        }
        if (state.Taken && state.SsWageBase == kKeptWageBase2008) [[unlikely]]
            NoteSsWageBaseDeparture(state, WholeUnitsValue(ytd, unit), WholeUnitsValue(net, unit));
        if (tax.Negative) tax = {0, 0, false};  // below 0: 0
        const Extended result = CentsValue(tax);
        Noting(state, [&](Trail&) { NoteFica(state, rec, ytd < base, WholeUnitsValue(taxable, unit), tax, result); });
        return result;
    }
    const Extended base = state.SsWageBase;
    const Extended ytd = rec.YtdWages;
    // The tax stored as a Real6, kept as its integers for the rounding.
    const Extended net = rec.GrossWages - rec.PretaxDeductions;
    Real6Parts tax = {0, 0, false};
    Extended taxable = 0;
    if (ytd < base) {
        if (ytd + net < base) taxable = net;
        else  // the period crosses the base: only the part of net below it is taxed
            taxable = net - ((ytd + net) - base);
        tax = StoreAsParts(taxable * kSocialSecurityRate);
    }
    if (state.Taken && state.SsWageBase == kKeptWageBase2008) [[unlikely]]
        NoteSsWageBaseDeparture(state, ytd, net);
    if (tax.Negative) tax = {0, 0, false};  // below 0: 0
    const Extended result = CentsValue(tax);
    Noting(state, [&](Trail&) { NoteFica(state, rec, ytd < base, taxable, tax, result); });
    return result;
}

// The engine of a Medicare tax figured without one: it keeps no statement.
const EngineState kNoStatement{};

Extended CalculateMedTax(const MedTaxRecord& rec) noexcept { return CalculateMedTax(kNoStatement, rec); }

Extended CalculateMedTax(const EngineState& state, const MedTaxRecord& rec) noexcept {
    const TrailSection section(state, TaxOf::Medicare);
    // The tax stored as a Real6, kept as its integers for the rounding.
    const Extended wages = rec.GrossWages - rec.PretaxDeductions;
    Real6Parts tax = StoreAsParts(wages * kMedicareRate);
    if (tax.Negative) tax = {0, 0, false};  // below 0: 0
    const Extended result = CentsValue(tax);
    Noting(state, [&](Trail&) {
        NoteStep(state, StepKind::Amount, "wages after pre-tax deductions", wages, ValueForm::Cents);
        NoteStep(state, StepKind::Store, "wages x 1.45%", Real6PartsValue(tax), ValueForm::Cents, wages, kMedicareRate,
                 Extended(0), 2);
        NoteStep(state, StepKind::Round, "to cents", result, ValueForm::Cents);
        NoteResult(state, result);
    });
    return result;
}

}  // namespace levycalc
