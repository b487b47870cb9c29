#include "taxcfunc/effective_date.h"

#include "STRunit/dates.h"
#include "STRunit/strunit.h"

namespace levycalc {

namespace {

// Social Security wage base. The rules end with 2007's base: 2008 dates keep
// 97,500.00 (the published 2008 base of 102,000.00 is not applied).
constexpr Dated<Real6> kSsWageBase[] = {
    {"01/01/2007", "Social Security wage base, 2007, kept for 2008 (published 2008: 102,000.00)", 97500.00L}, {"01/01/2006", "Social Security wage base, 2006", 94200.00L}, {"01/01/2005", "Social Security wage base, 2005", 90000.00L},
    {"01/01/2004", "Social Security wage base, 2004", 87900.00L}, {"01/01/2003", "Social Security wage base, 2003", 87000.00L}, {"01/01/2002", "Social Security wage base, 2002", 84900.00L},
    {kEarliest, "Social Security wage base, 2001", 80400.00L},
};

// Federal withholding amount of one allowance. The 3,100.00 step came with the
// mid-2003 withholding tables and held through 2004.
constexpr Dated<Real6> kAllowanceAmount[] = {
    {"01/01/2008", "IRS Publication 15 (Circular E), 2008: withholding allowance", 3500.00L}, {"01/01/2007", "IRS Publication 15 (Circular E), 2007: withholding allowance", 3400.00L}, {"01/01/2006", "IRS Publication 15 (Circular E), 2006: withholding allowance", 3300.00L},
    {"01/01/2005", "IRS Publication 15 (Circular E), 2005: withholding allowance", 3200.00L}, {"07/01/2003", "IRS Notice 1036 (2003): withholding allowance from July 2003", 3100.00L}, {"01/01/2003", "IRS Publication 15 (Circular E), 2003: withholding allowance", 3050.00L},
    {"01/01/2002", "IRS Publication 15 (Circular E), 2002: withholding allowance", 3000.00L}, {kEarliest, "IRS Publication 15 (Circular E), 2001: withholding allowance", 2900.00L},
};

struct StandardDeductions {
    Real6 Single;
    Real6 Married;
};

constexpr Dated<StandardDeductions> kStandardDeductions[] = {
    {"01/01/2002", "Federal standard deduction, 2002", {4700.00L, 7850.00L}},
    {kEarliest, "Federal standard deduction, 2001", {4550.00L, 7600.00L}},
};

}  // namespace

void SetDate(EngineState& state, std::string_view date) noexcept {
    date = date.substr(0, 10);
    // The state and combined calculations set the date of their own record,
    // mostly the one already in force: then all that follows from it stands.
    if (state.DateSet && state.EffectiveDate == date) return;
    state.EffectiveDate.Assign(date);
    state.NormalizedDate = NormalizeDate(state.EffectiveDate.View());
    state.NormalizedPosition = PositionOfDate(state.NormalizedDate.View());
    state.SsWageBase = InForce<kSsWageBase>(state);
    state.AllowanceAmount = InForce<kAllowanceAmount>(state);
    const StandardDeductions& deductions = InForce<kStandardDeductions>(state);
    state.StdDeductionSingle = deductions.Single;
    state.StdDeductionMarried = deductions.Married;
    state.DateSet = true;
}

void SetStateCode(EngineState& state, std::string_view code) noexcept {
    state.CurrentStateCode.Assign(code.substr(0, 2));
}

}  // namespace levycalc
