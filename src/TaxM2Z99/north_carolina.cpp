// North Carolina ("NC"): an allowance per exemption (2,000 above a wage level of
// the filing status, 2,500 below it) and the standard deduction of the filing
// status come off the annual wages, then the annual withholding table of the
// filing status (married, head of household, or single for every other
// letter) gives the tax. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// North Carolina income tax withholding tables and instructions for employers
// (NC-30), 2008: three brackets, the top one at 7.75 percent. The same three
// rows were in force before 2002.
// clang-format off
constexpr BracketRow kNorthCarolinaMarried2008[] = {
    {0.0L, 0.0L, 0.06L}, {10625.0L, 637.50L, 0.07L}, {50000.0L, 3393.75L, 0.0775L},
};
constexpr BracketRow kNorthCarolinaHead2008[] = {
    {0.0L, 0.0L, 0.06L}, {17000.0L, 1020.0L, 0.07L}, {80000.0L, 5430.0L, 0.0775L},
};
constexpr BracketRow kNorthCarolinaSingle2008[] = {
    {0.0L, 0.0L, 0.06L}, {12750.0L, 765.0L, 0.07L}, {60000.0L, 4072.50L, 0.0775L},
};
static_assert(BaseTaxCarries(kNorthCarolinaMarried2008, kCent) && BaseTaxCarries(kNorthCarolinaHead2008, kCent) &&
              BaseTaxCarries(kNorthCarolinaSingle2008, kCent));
// clang-format on

// North Carolina withholding tables (NC-30), 2007: a fourth bracket at 8 percent.
// clang-format off
constexpr BracketRow kNorthCarolinaMarried2007[] = {
    {0.0L, 0.0L, 0.06L},           {10625.0L, 637.50L, 0.07L},
    {50000.0L, 3393.75L, 0.0775L}, {100000.0L, 7268.75L, 0.08L},
};
constexpr BracketRow kNorthCarolinaHead2007[] = {
    {0.0L, 0.0L, 0.06L},           {17000.0L, 1020.0L, 0.07L},
    {80000.0L, 5430.0L, 0.0775L},  {160000.0L, 11630.0L, 0.08L},
};
constexpr BracketRow kNorthCarolinaSingle2007[] = {
    {0.0L, 0.0L, 0.06L},           {12750.0L, 765.0L, 0.07L},
    {60000.0L, 4072.50L, 0.0775L}, {120000.0L, 8722.50L, 0.08L},
};
static_assert(BaseTaxCarries(kNorthCarolinaMarried2007, kCent) && BaseTaxCarries(kNorthCarolinaHead2007, kCent) &&
              BaseTaxCarries(kNorthCarolinaSingle2007, kCent));
// clang-format on

// North Carolina withholding tables (NC-30), 2002 to 2006: the fourth bracket
// at 8.25 percent.
// clang-format off
constexpr BracketRow kNorthCarolinaMarried2002[] = {
    {0.0L, 0.0L, 0.06L},           {10625.0L, 637.50L, 0.07L},
    {50000.0L, 3393.75L, 0.0775L}, {100000.0L, 7268.75L, 0.0825L},
};
constexpr BracketRow kNorthCarolinaHead2002[] = {
    {0.0L, 0.0L, 0.06L},           {17000.0L, 1020.0L, 0.07L},
    {80000.0L, 5430.0L, 0.0775L},  {160000.0L, 11630.0L, 0.0825L},
};
constexpr BracketRow kNorthCarolinaSingle2002[] = {
    {0.0L, 0.0L, 0.06L},           {12750.0L, 765.0L, 0.07L},
    {60000.0L, 4072.50L, 0.0775L}, {120000.0L, 8722.50L, 0.0825L},
};
static_assert(BaseTaxCarries(kNorthCarolinaMarried2002, kCent) && BaseTaxCarries(kNorthCarolinaHead2002, kCent) &&
              BaseTaxCarries(kNorthCarolinaSingle2002, kCent));
// clang-format on

struct NorthCarolinaPeriod {
    // Standard deductions by filing status; "S" and every status other than
    // "M" and "H" take Other.
    Extended MarriedDeduction, HeadDeduction, OtherDeduction;
    MarriedHeadOrSingle Tables;
};

// clang-format off
constexpr Dated<NorthCarolinaPeriod> kNorthCarolinaPeriods[] = {
    {"01/01/2008", "North Carolina Department of Revenue, withholding tables (NC-30), 2008",
     {3000.0L, 4400.0L, 3000.0L, {kNorthCarolinaMarried2008, kNorthCarolinaHead2008, kNorthCarolinaSingle2008}}},
    {"01/01/2007", "North Carolina Department of Revenue, withholding tables (NC-30), 2007",
     {3000.0L, 4400.0L, 3000.0L, {kNorthCarolinaMarried2007, kNorthCarolinaHead2007, kNorthCarolinaSingle2007}}},
    {"01/01/2004", "North Carolina Department of Revenue, withholding tables (NC-30), 2004 to 2006",
     {3000.0L, 4400.0L, 3000.0L, {kNorthCarolinaMarried2002, kNorthCarolinaHead2002, kNorthCarolinaSingle2002}}},
    {"01/01/2002", "North Carolina Department of Revenue, withholding tables (NC-30), 2002 and 2003",
     {2750.0L, 4400.0L, 3000.0L, {kNorthCarolinaMarried2002, kNorthCarolinaHead2002, kNorthCarolinaSingle2002}}},
    {kEarliest, "North Carolina Department of Revenue, withholding tables (NC-30) in force before 2002",
     {2500.0L, 4400.0L, 3000.0L, {kNorthCarolinaMarried2008, kNorthCarolinaHead2008, kNorthCarolinaSingle2008}}},
};
// clang-format on

// The allowance per exemption: 2,000 from a wage level of the filing status
// on, 2,500 below it and for every status other than "S", "M" and "H".
Extended AllowancePerExemption(const M2ZFrame& f) noexcept {
    const bool reduced = (f.StatusIs("S") && f.W >= 60000.0L) || (f.StatusIs("M") && f.W >= 50000.0L) ||
                         (f.StatusIs("H") && f.W >= 80000.0L);
    return reduced ? Extended(2000.0L) : 2500.0L;
}

}  // namespace

void NorthCarolina(M2ZFrame& f) noexcept {
    const NorthCarolinaPeriod& p = InForce<kNorthCarolinaPeriods>(f.Engine);
    f.A = f.W - f.PerExemption(AllowancePerExemption(f));
    const Extended deduction = f.StatusIs("M")   ? p.MarriedDeduction
                               : f.StatusIs("H") ? p.HeadDeduction
                                                 : p.OtherDeduction;
    f.A = f.A - deduction;
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(p.Tables.For(f.StatusLetter()));
    // The 2008 tax is rounded to cents, where a payroll vendor rounds it to
    // whole dollars: taken when there is a tax to round.
    Departing(f.Engine, [&] {
        if (&p == &kNorthCarolinaPeriods[0].Value && f.Tax > 0.0L)
            NoteDeparture(f.Engine, DepartureCode::NorthCarolinaRounding2008);
    });
}

}  // namespace levycalc::m2z
