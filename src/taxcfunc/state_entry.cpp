#include "taxcfunc/state_entry.h"

#include "TaxA2L99/blocks.h"
#include "TaxA2L99/frame.h"
#include "TaxM2Z99/blocks.h"
#include "TaxM2Z99/frame.h"
#include "taxcfunc/effective_date.h"
#include "STRunit/strunit.h"
#include "taxtypes/rounding.h"

namespace levycalc {

namespace {

// The family of state formulas a code goes to: codes A to L or codes M to Z,
// by the first character whatever the length byte says; lowercase letters,
// digits and blanks go to none. The one place that knows the split.
enum class StateFamily { None, A2L, M2Z };

StateFamily FamilyOf(const CountedString<2>& code) noexcept {
    const char first = code.FirstChar();
    if (first >= 'A' && first <= 'L') return StateFamily::A2L;
    if (first >= 'M' && first <= 'Z') return StateFamily::M2Z;
    return StateFamily::None;
}

}  // namespace

Extended CalculateStateTax(EngineState& engine, AllTaxRecord& rec) noexcept {
    SetDate(engine, rec.TaxDate.View());
    SetStateCode(engine, rec.StateCode.View());  // as the host gave it, before any "CA"
    const TrailSection section(engine, TaxOf::State);
    rec.StateTax = 0.0L;

    if (rec.StateExemptions != 99 && rec.GrossWages > 0.0L) {
        if (rec.StateFixedAmount > 0.0L) {
            rec.StateTax = rec.StateFixedAmount;
            NoteStep(engine, StepKind::Override, "state fixed amount", rec.StateTax, ValueForm::Cents);
        } else if (rec.StateFixedPercent > 0.0L) {
            rec.StateTax = rec.GrossWages * (rec.StateFixedPercent / 100.0L);
            NoteStep(engine, StepKind::Override, "gross wages x state fixed percent / 100", Extended(rec.StateTax),
                     ValueForm::Cents, rec.GrossWages, rec.StateFixedPercent, Extended(0), 2);
            rec.StateTax = RoundToCents(rec.StateTax);
            NoteStep(engine, StepKind::Round, "to cents", Extended(rec.StateTax), ValueForm::Cents);
        } else {
            Extended stateTax = 0.0L;  // as the family wrote it to StateTax
            switch (FamilyOf(rec.StateCode)) {
                case StateFamily::A2L: stateTax = CalculateStateA2L(engine, rec); break;
                case StateFamily::M2Z: stateTax = CalculateStateM2Z(engine, rec); break;
                case StateFamily::None: break;
            }

            if (rec.StateExtraAmount > 0.0L) {
                rec.StateTax = rec.StateTax + rec.StateExtraAmount;
                NoteStep(engine, StepKind::Extra, "plus the state extra amount", Extended(rec.StateTax),
                         ValueForm::Cents, rec.StateExtraAmount, Extended(0), Extended(0), 1);
            } else if (rec.StateExtraPercent > 0.0L) {
                rec.StateTax = rec.StateTax + rec.GrossWages * rec.StateExtraPercent / 100.0L;
                NoteStep(engine, StepKind::Extra, "plus gross wages x state extra percent / 100",
                         Extended(rec.StateTax), ValueForm::Cents, rec.GrossWages, rec.StateExtraPercent, Extended(0),
                         2);
                rec.StateTax = RoundToCents(rec.StateTax);
                NoteStep(engine, StepKind::Round, "to cents", Extended(rec.StateTax), ValueForm::Cents);
            } else if (!(stateTax < 0.0L)) {
                NoteResult(engine, stateTax);
                return stateTax;  // no extras: the family's amount, as written
            }
        }
    } else {
        NoteRule(engine, rec.StateExemptions == 99 ? "exempt (99 exemptions)" : "no gross wages");
    }
    if (rec.StateTax < 0.0L) rec.StateTax = 0.0L;
    NoteResult(engine, rec.StateTax);
    return rec.StateTax;
}

namespace {

// What the state entry knows of a code from its registry row.
struct RowFacts {
    StateCodeKind Kind = StateCodeKind::NoFormula;
    std::string_view StatusesRead;
};

// The row of a code as the family's frame looks it up: a blank code as "CA".
template <class Entry>
RowFacts FactsIn(const Entry* (*find)(const CountedString<2>&) noexcept, CountedString<2> code) noexcept {
    if (IsBlank(code.View())) code.Assign("CA");
    const Entry* entry = find(code);
    if (!entry) return {};
    if (!entry->Run) return {StateCodeKind::NoIncomeTax, {}};
    return {StateCodeKind::Formula, entry->StatusesRead};
}

RowFacts FactsOf(const CountedString<2>& code) noexcept {
    switch (FamilyOf(code)) {
        case StateFamily::A2L: return FactsIn(a2l::FindEntry, code);
        case StateFamily::M2Z: return FactsIn(m2z::FindEntry, code);
        case StateFamily::None: break;
    }
    return {};
}

}  // namespace

StateCodeKind KindOfStateCode(const CountedString<2>& code) noexcept { return FactsOf(code).Kind; }

std::string_view StatusesRead(const CountedString<2>& code) noexcept { return FactsOf(code).StatusesRead; }

}  // namespace levycalc
