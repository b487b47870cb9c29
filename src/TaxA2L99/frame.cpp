#include "TaxA2L99/frame.h"

#include <string_view>

#include "STRunit/strunit.h"
#include "TaxA2L99/blocks.h"
#include "taxtypes/rounding.h"

namespace levycalc {

namespace {

const a2l::StateEntry* FindState(const CountedString<2>& code) noexcept {
    // Compared exactly, length byte included.
    for (const a2l::StateEntry& entry : a2l::StateEntries())
        if (code == std::string_view(entry.Code, 2)) return &entry;
    return nullptr;
}

}  // namespace

void A2LFrame::FillBrackets() noexcept {
    Table.Reset(kA2LSentinel);
    const a2l::StateEntry* entry = FindState(Rec.StateCode);
    if (entry && entry->Rows) Table.Write(entry->Rows(Engine, Rec.StateStatus.FirstChar()));
}

void CalculateStateA2L(const EngineState& engine, AllTaxRecord& rec) noexcept {
    rec.StateTax = 0.0L;
    if (IsBlank(rec.StateCode.View())) rec.StateCode.Assign("CA");
    const std::int32_t periods = rec.PayPeriods;
    // Annual amounts are divided back by the pay periods: without a positive
    // count there is no period to withhold for.
    if (periods <= 0) return;

    A2LTable table;
    A2LFrame frame{engine, rec, table, 0.0L};
    frame.A = (rec.GrossWages - rec.PretaxDeductions) * periods - rec.IncomeTaxDeductions * periods;
    if (frame.A < 0.0L) return;

    const a2l::StateEntry* entry = FindState(rec.StateCode);
    if (entry && entry->Run) entry->Run(frame);

    if (rec.StateTax > 0.0L) {
        rec.StateTax = rec.StateTax / periods;
        if (entry && entry->WholeDollars)
            rec.StateTax = static_cast<long double>(Low32(RoundToWhole(rec.StateTax)));
        else
            rec.StateTax = RoundToCents(rec.StateTax);
    } else {
        rec.StateTax = 0.0L;
    }
}

}  // namespace levycalc
