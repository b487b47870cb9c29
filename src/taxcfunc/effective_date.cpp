#include "taxcfunc/effective_date.h"

#include "STRunit/dates.h"
#include "STRunit/strunit.h"

namespace levycalc {

namespace {

// Social Security wage base. The rules end with 2007's base: 2008 dates keep
// 97,500.00 (the published 2008 base of 102,000.00 is not applied).
constexpr Dated<Real6> kSsWageBase[] = {
    {"01/01/2007", nullptr, 97500.00L}, {"01/01/2006", nullptr, 94200.00L}, {"01/01/2005", nullptr, 90000.00L},
    {"01/01/2004", nullptr, 87900.00L}, {"01/01/2003", nullptr, 87000.00L}, {"01/01/2002", nullptr, 84900.00L},
    {kEarliest, nullptr, 80400.00L},
};

// Federal withholding amount of one allowance. The 3,100.00 step came with the
// mid-2003 withholding tables and held through 2004.
constexpr Dated<Real6> kAllowanceAmount[] = {
    {"01/01/2008", nullptr, 3500.00L}, {"01/01/2007", nullptr, 3400.00L}, {"01/01/2006", nullptr, 3300.00L},
    {"01/01/2005", nullptr, 3200.00L}, {"07/01/2003", nullptr, 3100.00L}, {"01/01/2003", nullptr, 3050.00L},
    {"01/01/2002", nullptr, 3000.00L}, {kEarliest, nullptr, 2900.00L},
};

struct StandardDeductions {
    Real6 Single;
    Real6 Married;
};

constexpr Dated<StandardDeductions> kStandardDeductions[] = {
    {"01/01/2002", nullptr, {4700.00L, 7850.00L}},
    {kEarliest, nullptr, {4550.00L, 7600.00L}},
};

}  // namespace

void SetDate(EngineState& state, std::string_view date) noexcept {
    state.EffectiveDate.Assign(date.substr(0, 10));
    state.NormalizedDate = NormalizeDate(state.EffectiveDate.View());
    state.SsWageBase = InForce(state, kSsWageBase);
    state.AllowanceAmount = InForce(state, kAllowanceAmount);
    const StandardDeductions& deductions = InForce(state, kStandardDeductions);
    state.StdDeductionSingle = deductions.Single;
    state.StdDeductionMarried = deductions.Married;
}

void SetStateCode(EngineState& state, std::string_view code) noexcept {
    state.CurrentStateCode.Assign(code.substr(0, 2));
}

}  // namespace levycalc
