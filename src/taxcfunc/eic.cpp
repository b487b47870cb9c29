#include "taxcfunc/eic.h"

#include <optional>

#include "STRunit/dates.h"
#include "taxtypes/rounding.h"

namespace levycalc {

namespace {

// Advance payments are 60 percent of the credit: 20.4 percent of annual wages
// up to the phase-in limit, the maximum on the plateau, then 9.588 percent less
// for every dollar above the phase-out start.
constexpr Extended kPhaseInRate = 0.204L;
constexpr Extended kPhaseOutRate = 0.09588L;

struct EicRow {
    Extended PhaseInLimit;
    Extended PhaseOutStart;
    Extended MaximumCredit;
};

// Annual amounts by status; a status the period's tables do not list has none.
struct EicSchedules {
    std::optional<EicRow> Single;           // "S"
    std::optional<EicRow> HeadOfHousehold;  // "H"
    std::optional<EicRow> MarriedBoth;      // "M": both spouses filed a certificate
    std::optional<EicRow> MarriedWithout;   // "W": the spouse filed none
};

// IRS Publication 15 (Circular E) of each year: tables for the percentage
// method of advance EIC payments, annual payroll period.
constexpr Dated<EicSchedules> kEicSchedules[] = {
    {"01/01/2008",
     "Internal Revenue Service, Publication 15 (Circular E), 2008, advance EIC payment tables",
     {EicRow{8580.0L, 15740.0L, 1750.0L}, EicRow{8580.0L, 15740.0L, 1750.0L}, EicRow{4290.0L, 9370.0L, 875.0L},
      EicRow{8580.0L, 18740.0L, 1750.0L}}},
    {"01/01/2007",
     "Internal Revenue Service, Publication 15 (Circular E), 2007, advance EIC payment tables",
     {EicRow{8390.0L, 15390.0L, 1712.0L}, EicRow{8390.0L, 15390.0L, 1712.0L}, EicRow{4195.0L, 8695.0L, 856.0L},
      EicRow{8390.0L, 17390.0L, 1712.0L}}},
    {"01/01/2006",
     "Internal Revenue Service, Publication 15 (Circular E), 2006, advance EIC payment tables",
     {EicRow{8080.0L, 14810.0L, 1648.0L}, EicRow{8080.0L, 14810.0L, 1648.0L}, EicRow{4040.0L, 8405.0L, 824.0L},
      EicRow{8080.0L, 16810.0L, 1648.0L}}},
    {"01/01/2005",
     "Internal Revenue Service, Publication 15 (Circular E), 2005, advance EIC payment tables",
     {EicRow{7830.0L, 14370.0L, 1597.0L}, EicRow{7830.0L, 14370.0L, 1597.0L}, EicRow{3915.0L, 8185.0L, 799.0L},
      EicRow{7830.0L, 16370.0L, 1597.0L}}},
    {"01/01/2004",
     "Internal Revenue Service, Publication 15 (Circular E), 2004, advance EIC payment tables",
     {EicRow{7660.0L, 14040.0L, 1563.0L}, EicRow{7660.0L, 14040.0L, 1563.0L}, EicRow{3830.0L, 7520.0L, 781.0L},
      EicRow{7660.0L, 15040.0L, 1563.0L}}},
    // Until 2004 the tables list no separate head-of-household row.
    {"01/01/2003",
     "Internal Revenue Service, Publication 15 (Circular E), 2003, advance EIC payment tables",
     {EicRow{7490.0L, 13730.0L, 1528.0L}, std::nullopt, EicRow{3745.0L, 7365.0L, 764.0L},
      EicRow{7490.0L, 14730.0L, 1528.0L}}},
    {"01/01/2002",
     "Internal Revenue Service, Publication 15 (Circular E), 2002, advance EIC payment tables",
     {EicRow{7370.0L, 13520.0L, 1503.0L}, std::nullopt, EicRow{3685.0L, 7260.0L, 752.0L},
      EicRow{7370.0L, 14520.0L, 1503.0L}}},
    // Until 2002 married employees whose spouse filed no certificate used the
    // single row: there is no "W" row.
    {kEarliest,
     "Internal Revenue Service, Publication 15 (Circular E), 2001, advance EIC payment tables",
     {EicRow{7140.0L, 13090.0L, 1457.0L}, std::nullopt, EicRow{3570.0L, 6545.0L, 728.0L}, std::nullopt}},
};

const std::optional<EicRow>* RowOf(const EicSchedules& schedules, const CountedString<1>& status) noexcept {
    if (status == "S") return &schedules.Single;
    if (status == "H") return &schedules.HeadOfHousehold;
    if (status == "M") return &schedules.MarriedBoth;
    if (status == "W") return &schedules.MarriedWithout;
    return nullptr;
}

}  // namespace

Extended CalculateEicTax(const EngineState& state, const EicRecord& rec) noexcept {
    // The annual credit is divided back by the pay periods: without any there
    // is no credit of a period.
    const TrailSection section(state, TaxOf::EarnedIncomeCredit);
    const std::int32_t periods = rec.PayPeriods;
    if (periods <= 0) {
        NoteRule(state, "no pay periods: no credit");
        NoteResult(state, Extended(0));
        return 0.0L;
    }

    Real6 credit = 0.0L;
    const Real6 annual = rec.GrossWages * periods;  // no deductions are taken off
    NoteStep(state, StepKind::Store, "annual wages (no deductions taken off)", Extended(annual), ValueForm::Cents);
    if (annual > 0.0L) {
        const std::optional<EicRow>* row = RowOf(InForce<kEicSchedules>(state), rec.FilingStatus);
        if (row && *row) {
            const EicRow& r = **row;
            if (annual <= r.PhaseInLimit) {
                credit = annual * kPhaseInRate;
                NoteStep(state, StepKind::Row, "phase-in: annual wages x 20.4%", Extended(credit), ValueForm::Cents,
                         r.PhaseInLimit, r.MaximumCredit, kPhaseInRate, 3);
            } else if (annual <= r.PhaseOutStart) {
                credit = r.MaximumCredit;
                NoteStep(state, StepKind::Row, "the maximum credit", Extended(credit), ValueForm::Cents,
                         r.PhaseOutStart, r.MaximumCredit, Extended(0), 3);
            } else {  // negative for high wages; the period's credit is then 0
                credit = r.MaximumCredit - (annual - r.PhaseOutStart) * kPhaseOutRate;
                NoteStep(state, StepKind::Row, "phase-out: maximum - (annual wages - phase-out start) x 9.588%",
                         Extended(credit), ValueForm::Cents, r.PhaseOutStart, r.MaximumCredit, kPhaseOutRate, 3);
            }
        } else {
            NoteRule(state, "no schedule for the status on this date: no credit");
        }
    }
    const Real6Parts periodCredit = StoreAsParts(credit / periods);  // stored as a Real6
    NoteStep(state, StepKind::Divide, "annual credit / pay periods", Real6PartsValue(periodCredit), ValueForm::Cents,
             credit, Extended(periods), Extended(0), 2);
    credit = RoundToCents(periodCredit);
    NoteStep(state, StepKind::Round, "to cents", Extended(credit), ValueForm::Cents);
    if (credit < 0.0L) credit = 0.0L;
    NoteResult(state, credit);
    return credit;
}

bool IsEicStatus(const EngineState& state, const CountedString<1>& status) noexcept {
    const std::optional<EicRow>* row = RowOf(InForce<kEicSchedules>(state), status);
    return row && *row;
}

}  // namespace levycalc
