// Social Security and Medicare: flat-rate taxes on the period's wages after
// pre-tax deductions, rounded to cents.
#pragma once

#include "taxtypes/engine_state.h"
#include "taxtypes/records.h"

namespace levycalc {

// 6.2 percent of the period's net wages, limited to the part below the Social
// Security wage base of the effective date (YtdWages are the wages paid earlier
// in the year). Never negative.
Extended CalculateFicaTax(const EngineState& state, const FicaTaxRecord& rec) noexcept;

// 1.45 percent of the period's net wages; no wage base. Never negative.
Extended CalculateMedTax(const MedTaxRecord& rec) noexcept;
// The same on an engine, which notes the steps in its statement when it keeps
// one (the Medicare tax depends on nothing else of the engine).
Extended CalculateMedTax(const EngineState& state, const MedTaxRecord& rec) noexcept;

}  // namespace levycalc
