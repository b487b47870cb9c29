// The effective date and the federal amounts that change with it.
#pragma once

#include <string_view>

#include "taxtypes/engine_state.h"

namespace levycalc {

// Makes the first 10 characters of date the effective date, and sets the Social
// Security wage base, the federal allowance amount and the two standard
// deductions in force on it.
void SetDate(EngineState& state, std::string_view date) noexcept;

// Makes rules the rule set the engine withholds by. When a date has been set,
// the amounts derived from it (the Social Security wage base among them) are
// derived again under the new rule set.
void SetRules(EngineState& state, RuleSet rules) noexcept;

// Remembers the first two characters of a state code for the local taxes.
void SetStateCode(EngineState& state, std::string_view code) noexcept;

}  // namespace levycalc
