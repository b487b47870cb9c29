// T1SetDate on dates of any length byte and content, one after another.
//
// T1SetDate returns nothing and writes nothing into its argument; the guards
// catch any read past the 11 bytes of the date. Beside the export, the same
// date goes through the library's own date routine, whose yearly amounts must
// all come from one published period: whatever the text, the wage base, the
// allowance and the two standard deductions belong to the same year.
#include "harness.h"
#include "taxcfunc/effective_date.h"

namespace {

using levyfuzz::Fail;

constexpr const char* kName = "T1SetDate";

struct Period {
    long double SsWageBase, Allowance, StdSingle, StdMarried;
};

// Social Security wage base, federal allowance, standard deductions, by period.
constexpr Period kPeriods[] = {
    {80400.00L, 2900.00L, 4550.00L, 7600.00L},  // before 2002
    {84900.00L, 3000.00L, 4700.00L, 7850.00L},  // 2002
    {87000.00L, 3050.00L, 4700.00L, 7850.00L},  // 2003, first half
    {87000.00L, 3100.00L, 4700.00L, 7850.00L},  // from 07/01/2003
    {87900.00L, 3100.00L, 4700.00L, 7850.00L},  // 2004
    {90000.00L, 3200.00L, 4700.00L, 7850.00L},  // 2005
    {94200.00L, 3300.00L, 4700.00L, 7850.00L},  // 2006
    {97500.00L, 3400.00L, 4700.00L, 7850.00L},  // 2007
    {97500.00L, 3500.00L, 4700.00L, 7850.00L},  // from 2008
};

void RunDate(const std::uint8_t* bytes) {
    levyfuzz::RunSetDate(bytes);

    LevyString10 date;
    std::memcpy(&date, bytes, sizeof date);
    levycalc::EngineState state{};
    levycalc::SetDate(state, levyfuzz::View(date));
    const std::size_t normalized = state.NormalizedDate.Length;
    if (normalized != 0 && normalized != 10) Fail(kName, "normalized date of %zu characters", normalized);
    const long double base = levycalc::LongDoubleOf(state.SsWageBase),
                      allowance = levycalc::LongDoubleOf(state.AllowanceAmount),
                      single = levycalc::LongDoubleOf(state.StdDeductionSingle),
                      married = levycalc::LongDoubleOf(state.StdDeductionMarried);
    for (const Period& p : kPeriods)
        if (base == p.SsWageBase && allowance == p.Allowance && single == p.StdSingle && married == p.StdMarried)
            return;
    Fail(kName, "amounts %.2Lf, %.2Lf, %.2Lf, %.2Lf are not those of one period", base, allowance, single, married);
}

constexpr levyfuzz::Step kSteps[] = {{kName, sizeof(LevyString10), RunDate}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
