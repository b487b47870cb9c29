#include "taxcfunc/effective_date.h"

#include <cstdint>
#include <cstring>

#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "STRunit/strunit.h"

namespace levycalc {

namespace {

// Social Security wage base. The rules end with 2007's base: 2008 dates keep
// 97,500.00 (the published 2008 base of 102,000.00 is not applied).
constexpr Dated<Real6Cell> kSsWageBase[] = {
    {"01/01/2007",
     "Social Security Administration, Social Security wage base, 2007, kept for 2008 (published 2008: "
     "102,000.00)",
     97500.00L},
    {"01/01/2006", "Social Security Administration, Social Security wage base, 2006", 94200.00L},
    {"01/01/2005", "Social Security Administration, Social Security wage base, 2005", 90000.00L},
    {"01/01/2004", "Social Security Administration, Social Security wage base, 2004", 87900.00L},
    {"01/01/2003", "Social Security Administration, Social Security wage base, 2003", 87000.00L},
    {"01/01/2002", "Social Security Administration, Social Security wage base, 2002", 84900.00L},
    {kEarliest, "Social Security Administration, Social Security wage base, 2001", 80400.00L},
};

// The published base where it departs: 102,000.00 for 2008.
constexpr Published<Real6Cell> kSsWageBasePublished[] = {
    {"01/01/2008", "Internal Revenue Service, Publication 15 (Circular E), 2008, social security wage base 102,000",
     102000.00L},
    {kEarliest, kNoPublishedDeparture, kAsCompatible},
};

// Federal withholding amount of one allowance. The 3,100.00 step came with the
// mid-2003 withholding tables and held through 2004.
constexpr Dated<Real6Cell> kAllowanceAmount[] = {
    {"01/01/2008", "Internal Revenue Service, Publication 15 (Circular E), 2008, withholding allowance", 3500.00L},
    {"01/01/2007", "Internal Revenue Service, Publication 15 (Circular E), 2007, withholding allowance", 3400.00L},
    {"01/01/2006", "Internal Revenue Service, Publication 15 (Circular E), 2006, withholding allowance", 3300.00L},
    {"01/01/2005", "Internal Revenue Service, Publication 15 (Circular E), 2005, withholding allowance", 3200.00L},
    {"07/01/2003", "Internal Revenue Service, Notice 1036 (2003), withholding allowance from July 2003", 3100.00L},
    {"01/01/2003", "Internal Revenue Service, Publication 15 (Circular E), 2003, withholding allowance", 3050.00L},
    {"01/01/2002", "Internal Revenue Service, Publication 15 (Circular E), 2002, withholding allowance", 3000.00L},
    {kEarliest, "Internal Revenue Service, Publication 15 (Circular E), 2001, withholding allowance", 2900.00L},
};

struct StandardDeductions {
    Real6Cell Single;
    Real6Cell Married;
};

// clang-format off
constexpr Dated<StandardDeductions> kStandardDeductions[] = {
    {"01/01/2002", "Internal Revenue Service, federal standard deduction, 2002", {4700.00L, 7850.00L}},
    {kEarliest, "Internal Revenue Service, federal standard deduction, 2001", {4550.00L, 7600.00L}},
};
// clang-format on

// MM/DD/YYYY in digits, the form hosts send, other than 00/00/0000: its
// normalized text and its position, worked out from two loads, as
// NormalizeDate and PositionOfDate give them. False for any other text.
bool NormalizeUsualDate(std::string_view d, EngineState& state) noexcept {
    if (d.size() != 10) return false;
    std::uint64_t a;  // MM/DD/YY
    std::uint16_t b;  // YY
    std::memcpy(&a, d.data(), 8);
    std::memcpy(&b, d.data() + 8, 2);
    constexpr std::uint64_t kDigits = 0xFFFF00FFFF00FFFFu;    // bytes 0, 1, 3, 4, 6, 7
    constexpr std::uint64_t kSlashes = 0x00002F00002F0000u;   // '/' in bytes 2 and 5
    constexpr std::uint64_t kZeroDate = 0x30302F30302F3030u;  // "00/00/00"
    if ((a & ~kDigits) != kSlashes || !DigitBytes(a, kDigits) || !DigitBytes(b, 0xFFFFu)) return false;
    if (a == kZeroDate && b == 0x3030u) return false;
    // YYYY/MM/DD: YY YY from bytes 6, 7 and b, MM from bytes 0, 1, DD from bytes 3, 4.
    const std::uint64_t year = a >> 48 | std::uint64_t{b} << 16, month = a & 0xFFFFu, day = (a >> 24) & 0xFFFFu;
    const std::uint64_t head = year | std::uint64_t{'/'} << 32 | month << 40 | std::uint64_t{'/'} << 56;
    const auto tail = static_cast<std::uint16_t>(day);
    state.NormalizedDate.Length = 10;
    std::memcpy(state.NormalizedDate.Chars, &head, 8);
    std::memcpy(state.NormalizedDate.Chars + 8, &tail, 2);
    state.NormalizedPosition = __builtin_bswap64(year | month << 32 | day << 48);
    return true;
}

}  // namespace

void SetDate(EngineState& state, std::string_view date) noexcept {
    date = date.substr(0, 10);
    // The state and combined calculations set the date of their own record,
    // mostly the one already in force: then all that follows from it stands.
    if (state.DateSet && state.EffectiveDate == date) return;
    state.EffectiveDate.Assign(date);
    if (!NormalizeUsualDate(date, state)) {
        state.NormalizedDate = NormalizeDate(state.EffectiveDate.View());
        state.NormalizedPosition = PositionOfDate(state.NormalizedDate.View());
    }
    const TrailSection section(state, TaxOf::PayDate);
    state.SsWageBase = InForceByRules<kSsWageBase, kSsWageBasePublished>(state);
    NoteStep(state, StepKind::Store, "Social Security wage base", state.SsWageBase, ValueForm::Cents);
    state.AllowanceAmount = InForce<kAllowanceAmount>(state);
    NoteStep(state, StepKind::Store, "federal allowance amount", state.AllowanceAmount, ValueForm::Cents);
    const StandardDeductions& deductions = InForce<kStandardDeductions>(state);
    state.StdDeductionSingle = deductions.Single;
    state.StdDeductionMarried = deductions.Married;
    NoteStep(state, StepKind::Store, "standard deduction, single", state.StdDeductionSingle, ValueForm::Cents);
    NoteStep(state, StepKind::Store, "standard deduction, married", state.StdDeductionMarried, ValueForm::Cents);
    state.DateSet = true;
}

void SetRules(EngineState& state, RuleSet rules) noexcept {
    state.Rules = rules;
    // A date already set has derived its amounts under the former rule set:
    // derive them again. Until a date is set every amount is 0 and stays so.
    if (state.SsWageBase == 0.0L && state.AllowanceAmount == 0.0L) return;
    const CountedString<10> date = state.EffectiveDate;
    state.DateSet = false;  // the same date, derived again under the new rules
    SetDate(state, date.View());
}

void SetStateCode(EngineState& state, std::string_view code) noexcept {
    state.CurrentStateCode.Assign(code.substr(0, 2));
}

}  // namespace levycalc
