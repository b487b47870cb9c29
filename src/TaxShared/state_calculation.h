// The calculation each state family makes around its blocks: a blank code is
// written back as "CA", the wages are annualized, the block of the code's
// registry row works out the annual tax, and the frame divides it back to the
// pay period and rounds it as the row (or the formula in force) says. A
// family's frame.cpp gives its frame type and its registry lookup; what else
// is the family's own is in its frame type (state_frame.h).
#pragma once

#include <concepts>
#include <cstdint>

#include "taxtypes/period_rounding.h"
#include "STRunit/strunit.h"
#include "taxtypes/counted_string.h"
#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"
#include "taxtypes/rounding.h"
#include "taxtypes/state_frame.h"

namespace levycalc {

// A frame whose blocks may leave the amount of one period (marked by
// PerPeriodResult) rather than an annual tax.
template <class Frame>
concept LeavesPeriodAmounts = requires(const Frame& f) {
    { f.PerPeriodResult } -> std::convertible_to<bool>;
};

// Computes the state tax of one pay period into rec.StateTax and returns the
// value written: 0 for a negative annual amount, a code without a block or a
// tax that is not above 0. Annual amounts are divided back by the pay
// periods, so without a positive count nothing is withheld; a family whose
// blocks may leave a period's amount runs the block first and keeps that
// amount as it is, pay periods or not.
template <class Frame, const StateEntry<Frame>* (*FindEntry)(const CountedString<2>&) noexcept>
Extended CalculateStateOfFamily(const EngineState& engine, AllTaxRecord& rec) noexcept {
    // What the block notes (the departures it takes among them) is the state
    // tax's.
    const TrailSection section(engine, TaxOf::State);
    rec.StateTax = 0.0L;
    if (IsBlank(rec.StateCode.View())) rec.StateCode.Assign("CA");
    const std::int32_t periods = rec.PayPeriods;
    if constexpr (!LeavesPeriodAmounts<Frame>) {
        if (periods <= 0) return 0.0L;
    }

    const Real6Local annual = (rec.GrossWages - rec.PretaxDeductions) * periods - rec.IncomeTaxDeductions * periods;
    if (annual < 0.0L) return 0.0L;

    const StateEntry<Frame>* entry = FindEntry(rec.StateCode);
    Frame frame(engine, rec, annual);
    if (entry) frame.Rounding = entry->Rounding;
    if (entry && entry->Run) entry->Run(frame);

    const Real6Local annualTax = frame.Tax;
    if (!(annualTax > 0.0L)) return 0.0L;  // StateTax stays 0
    if constexpr (LeavesPeriodAmounts<Frame>) {
        if (frame.PerPeriodResult) {  // already the period's amount, kept as it is
            rec.StateTax = annualTax;
            return annualTax;
        }
        if (periods <= 0) return 0.0L;
    }
    const Real6Parts periodTax = StoredQuotientByCount(annualTax, periods);  // stored as a Real6
    return StoreRoundedPeriodAmount(frame.Rounding, periodTax, rec.StateTax);
}

}  // namespace levycalc
