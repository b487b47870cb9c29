#include "taxcfunc/disability.h"

#include <string_view>

#include "STRunit/dates.h"
#include "taxtypes/trail.h"
#include "STRunit/strunit.h"
#include "taxtypes/real6_parts.h"
#include "taxtypes/rounding.h"

namespace levycalc {

namespace {

// No wage base and no rate: what a state without a contribution keeps.
constexpr Extended kNoWageBase = 999999999.00L;

// Each term stored as a Real6 when the library is compiled (as the
// calculation stores them), and kept as its exact value.
struct SdiTerms {
    Real6Cell WageBase;
    Real6Cell Rate;  // decimal fraction of net wages
};

// Alaska: employee unemployment insurance contribution.
constexpr Dated<SdiTerms> kAlaska[] = {
    {kEarliest,
     "Alaska Department of Labor and Workforce Development, employee unemployment insurance contribution, "
     "one set for every date",
     {23200.00L, 0.005L}},
};

// California: State Disability Insurance, EDD yearly rates and taxable wage limits.
constexpr Dated<SdiTerms> kCalifornia[] = {
    {"01/01/2008",
     "California Employment Development Department, State Disability Insurance rate and wage limit, 2008",
     {86698.00L, 0.008L}},
    {"01/01/2007",
     "California Employment Development Department, State Disability Insurance rate and wage limit, 2007",
     {83389.00L, 0.006L}},
    {"01/01/2006",
     "California Employment Development Department, State Disability Insurance rate and wage limit, 2006",
     {79418.00L, 0.008L}},
    {"01/01/2005",
     "California Employment Development Department, State Disability Insurance rate and wage limit, 2005",
     {79418.00L, 0.0108L}},
    {"01/01/2004",
     "California Employment Development Department, State Disability Insurance rate and wage limit, 2004",
     {68829.00L, 0.0118L}},
    {"01/01/2003",
     "California Employment Development Department, State Disability Insurance rate and wage limit, 2003",
     {56916.00L, 0.009L}},
    {kEarliest,
     "California Employment Development Department, State Disability Insurance rate and wage limit in "
     "force before 2003",
     {46327.00L, 0.009L}},
};

// New Jersey: employee disability and unemployment contributions together.
constexpr Dated<SdiTerms> kNewJersey[] = {
    {"01/01/2007",
     "New Jersey Department of Labor and Workforce Development, employee disability and unemployment "
     "contributions, 2007",
     {26600.00L, 0.00925L}},
    {"01/01/2006",
     "New Jersey Department of Labor and Workforce Development, employee disability and unemployment "
     "contributions, 2006",
     {25800.00L, 0.00925L}},
    {"01/01/2005",
     "New Jersey Department of Labor and Workforce Development, employee disability and unemployment "
     "contributions, 2005",
     {24900.00L, 0.00925L}},
    {"01/01/2004",
     "New Jersey Department of Labor and Workforce Development, employee disability and unemployment "
     "contributions, 2004",
     {24300.00L, 0.00925L}},
    {"01/01/2003",
     "New Jersey Department of Labor and Workforce Development, employee disability and unemployment "
     "contributions, 2003",
     {23900.00L, 0.00925L}},
    {"01/01/2002",
     "New Jersey Department of Labor and Workforce Development, employee disability and unemployment "
     "contributions, 2002",
     {23500.00L, 0.00925L}},
    {kEarliest,
     "New Jersey Department of Labor and Workforce Development, employee disability and unemployment "
     "contributions in force before 2002",
     {22100.00L, 0.00925L}},
};

// Rhode Island: Temporary Disability Insurance.
constexpr Dated<SdiTerms> kRhodeIsland[] = {
    {"01/01/2007",
     "Rhode Island Department of Labor and Training, Temporary Disability Insurance, 2007",
     {52100.00L, 0.013L}},
    {"01/01/2006",
     "Rhode Island Department of Labor and Training, Temporary Disability Insurance, 2006",
     {50600.00L, 0.014L}},
    {"01/01/2005",
     "Rhode Island Department of Labor and Training, Temporary Disability Insurance, 2005",
     {49000.00L, 0.015L}},
    {kEarliest,
     "Rhode Island Department of Labor and Training, Temporary Disability Insurance in force before 2005",
     {38000.00L, 0.012L}},
};

// Pennsylvania: employee unemployment contribution, on all wages.
constexpr Dated<SdiTerms> kPennsylvania[] = {
    {"01/01/2004",
     "Pennsylvania Department of Labor and Industry, employee unemployment contribution, 2004",
     {kNoWageBase, 0.0009L}},
    {"01/01/2003",
     "Pennsylvania Department of Labor and Industry, employee unemployment contribution, 2003",
     {kNoWageBase, 0.0002L}},
    {kEarliest,
     "Pennsylvania Department of Labor and Industry, no employee unemployment contribution before 2003",
     {kNoWageBase, 0.0L}},
};

// Puerto Rico: disability insurance.
constexpr Dated<SdiTerms> kPuertoRico[] = {
    {kEarliest,
     "Puerto Rico Department of Labor and Human Resources, disability insurance, one set for every date",
     {9000.00L, 0.003L}},
};

// Hawaii: Temporary Disability Insurance. The contribution is capped per
// period (below); the yearly base only ends it.
constexpr Dated<SdiTerms> kHawaii[] = {
    {kEarliest,
     "Hawaii Department of Labor and Industrial Relations, Temporary Disability Insurance, one set for "
     "every date",
     {31500.00L, 0.0L}},
};

// New York and Hawaii: half a percent of the period's wages, at most a yearly
// maximum spread evenly over the pay periods (New York 0.60 a week).
constexpr Extended kCappedRate = 0.005L;
constexpr Extended kNewYorkYearlyCap = 31.20L;
constexpr Extended kHawaiiYearlyCap = 157.56L;

SdiTerms TermsOf(const EngineState& state, const CountedString<2>& code) noexcept {
    if (code == "AK") return InForce<kAlaska>(state);
    if (code == "CA") return InForce<kCalifornia>(state);
    if (code == "NJ") return InForce<kNewJersey>(state);
    if (code == "RI") return InForce<kRhodeIsland>(state);
    if (code == "PA") return InForce<kPennsylvania>(state);
    if (code == "PR") return InForce<kPuertoRico>(state);
    if (code == "HI") return InForce<kHawaii>(state);
    return {kNoWageBase, 0.0L};
}

bool HasWageBase(const CountedString<2>& code) noexcept {
    return code == "AK" || code == "CA" || code == "NJ" || code == "PA" || code == "PR" || code == "RI";
}

// net x 0.005, or the period's share of the yearly cap when that is less.
Extended Capped(Extended net, Extended yearlyCap, std::int32_t periods) noexcept {
    const Extended cap = yearlyCap / periods;
    return net * kCappedRate < cap ? net * kCappedRate : cap;
}

}  // namespace

Extended CalculateSdiTax(const EngineState& state, SdiTaxRecord& rec) noexcept {
    if (IsBlank(rec.StateCode.View())) rec.StateCode.Assign("CA");
    if (IsBlank(rec.SdiStateCode.View())) rec.SdiStateCode.Assign(rec.StateCode.View());
    const CountedString<2>& code = rec.SdiStateCode;
    const TrailSection section(state, TaxOf::Disability);

    const SdiTerms terms = TermsOf(state, code);
    const Real6Cell wageBase = terms.WageBase;
    const Real6Cell rate = terms.Rate;
    const Extended net = rec.GrossWages - rec.PretaxDeductions;
    // What the contribution rests on: the wage base, the rate or its yearly
    // maximum, noted in the branch that takes them.
    const auto noteTerms = [&](bool withBase, Extended yearlyCap) {
        Noting(state, [&](Trail&) {
            if (withBase) NoteStep(state, StepKind::Amount, "yearly wage base", wageBase, ValueForm::Cents);
            if (yearlyCap.IsZero()) NoteStep(state, StepKind::Amount, "rate", rate, ValueForm::Rate);
            else
                NoteStep(state, StepKind::Amount, "rate, up to the yearly maximum / pay periods", kCappedRate,
                         ValueForm::Rate, yearlyCap, Extended(0), Extended(0), 1);
            NoteStep(state, StepKind::Amount, "wages after pre-tax deductions", net, ValueForm::Cents);
        });
    };

    const std::int32_t periods = rec.PayPeriods;
    // Each contribution is stored as a Real6 (StoreAsParts) and rounded to cents.
    Real6 contribution = 0.0L;
    if (HasWageBase(code)) {
        noteTerms(true, Extended(0));
        // The amounts and the wage base are Real6 values; as whole multiples
        // of one unit (InWholeUnits) the sums and comparisons below are exact
        // in extended arithmetic and are worked on the integers, bit for bit
        // the same. Only the taxable amount is multiplied as an extended value.
        const Real6Parts amounts[5] = {SplitReal6(rec.YtdWages), SplitReal6(rec.GrossWages),
                                       SplitReal6(rec.PretaxDeductions), SplitReal6(rec.YtdSdiWages),
                                       Real6ValueParts(wageBase)};
        std::int64_t whole[5];
        int unit;
        if (InWholeUnits(amounts, whole, unit)) [[likely]] {
            const std::int64_t ytd = whole[0], wholeNet = whole[1] - whole[2], ytdSdi = whole[3], base = whole[4];
            if (ytd < base) {
                const std::int64_t taxable =
                    wholeNet + ytdSdi < base ? wholeNet : wholeNet - ((wholeNet + ytdSdi) - base);
                contribution = RoundToCents(StoreAsParts(WholeUnitsValue(taxable, unit) * rate));
            }
        } else if (rec.YtdWages < wageBase) {
            if (net + rec.YtdSdiWages < wageBase) contribution = RoundToCents(StoreAsParts(net * rate));
            else  // the period crosses the base: only the part of net below it
                contribution = RoundToCents(StoreAsParts((net - ((net + rec.YtdSdiWages) - wageBase)) * rate));
        }
    } else if (code == "NY") {
        noteTerms(false, kNewYorkYearlyCap);
        if (periods > 0) {
            contribution = RoundToCents(StoreAsParts(Capped(net, kNewYorkYearlyCap, periods)));
        }
    } else if (code == "HI") {
        noteTerms(true, kHawaiiYearlyCap);
        // No partial period at the base: below it the full capped amount applies.
        if (rec.YtdWages < wageBase && periods > 0) {
            contribution = RoundToCents(StoreAsParts(Capped(net, kHawaiiYearlyCap, periods)));
        }
    } else {
        NoteRule(state, "no disability insurance for the state code");
        NoteStep(state, StepKind::Amount, "wages after pre-tax deductions", net, ValueForm::Cents);
    }
    if (contribution < 0.0L) contribution = 0.0L;
    NoteStep(state, StepKind::Round, "the contribution, stored and rounded to cents", Extended(contribution),
             ValueForm::Cents);
    NoteResult(state, contribution);
    return contribution;
}

}  // namespace levycalc
