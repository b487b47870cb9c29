// North Dakota ("ND"): from 2002 an allowance per exemption comes off the annual
// wages, then the annual withholding table of the filing status (married, or
// single for every other letter) gives the tax, and the period's result is
// rounded to cents. Before 2002 the state withholds 14 percent of the period's
// federal income tax, which is already the period's amount and is kept to
// every digit, neither divided nor rounded.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Every North Dakota table has the same rates (untaxed, then 2.1, 3.92, 4.34,
// 5.04 and 5.54 percent); the thresholds and bases change each year.

// North Dakota income tax withholding rates and instructions, 2008.
// clang-format off
constexpr BracketRow kNorthDakotaMarried2008[] = {
    {0.0L, 0.0L, 0.0L},                {9000.0L, 0.0L, 0.021L},          {61600.0L, 1104.60L, 0.0392L},
    {116900.0L, 3272.36L, 0.0434L},    {208200.0L, 7234.78L, 0.0504L},   {364700.0L, 15122.38L, 0.0554L},
};
constexpr BracketRow kNorthDakotaSingle2008[] = {
    {0.0L, 0.0L, 0.0L},                {3700.0L, 0.0L, 0.021L},          {34600.0L, 648.90L, 0.0392L},
    {72800.0L, 2146.34L, 0.0434L},     {166300.0L, 6204.24L, 0.0504L},   {359200.0L, 15926.40L, 0.0554L},
};
static_assert(BaseTaxCarries(kNorthDakotaMarried2008, kCent) && BaseTaxCarries(kNorthDakotaSingle2008, kCent));

// North Dakota income tax withholding rates and instructions, 2007.
constexpr BracketRow kNorthDakotaMarried2007[] = {
    {0.0L, 0.0L, 0.0L},                {8800.0L, 0.0L, 0.021L},          {60200.0L, 1079.40L, 0.0392L},
    {114300.0L, 3200.12L, 0.0434L},    {203600.0L, 7075.74L, 0.0504L},   {356600.0L, 14786.94L, 0.0554L},
};
constexpr BracketRow kNorthDakotaSingle2007[] = {
    {0.0L, 0.0L, 0.0L},                {3600.0L, 0.0L, 0.021L},          {33800.0L, 634.20L, 0.0392L},
    {71200.0L, 2100.28L, 0.0434L},     {162600.0L, 6067.04L, 0.0504L},   {351200.0L, 15572.48L, 0.0554L},
};
static_assert(BaseTaxCarries(kNorthDakotaMarried2007, kCent) && BaseTaxCarries(kNorthDakotaSingle2007, kCent));

// A payroll vendor's coding of North Dakota's 2006 table. Another vendor's
// single rows 3 and 4 start at 156,000 and 338,100 with the same bases; the
// thresholds here are the ones those bases carry to.
constexpr BracketRow kNorthDakotaMarried2006[] = {
    {0.0L, 0.0L, 0.0L},                {8500.0L, 0.0L, 0.021L},          {57900.0L, 1037.40L, 0.0392L},
    {110000.0L, 3079.72L, 0.0434L},    {196000.0L, 6812.12L, 0.0504L},   {343200.0L, 14231.0L, 0.0554L},
};
constexpr BracketRow kNorthDakotaSingle2006[] = {
    {0.0L, 0.0L, 0.0L},                {3500.0L, 0.0L, 0.021L},          {32500.0L, 609.0L, 0.0392L},
    {68500.0L, 2020.20L, 0.0434L},     {156500.0L, 5839.40L, 0.0504L},   {338000.0L, 14987.0L, 0.0554L},
};
static_assert(BaseTaxCarries(kNorthDakotaMarried2006, kCent) && BaseTaxCarries(kNorthDakotaSingle2006, kCent));

// A payroll vendor's coding of North Dakota's 2005 table.
constexpr BracketRow kNorthDakotaMarried2005[] = {
    {0.0L, 0.0L, 0.0L},                {8200.0L, 0.0L, 0.021L},          {56200.0L, 1008.0L, 0.0392L},
    {106800.0L, 2991.52L, 0.0434L},    {190000.0L, 6602.40L, 0.0504L},   {333200.0L, 13819.68L, 0.0554L},
};
constexpr BracketRow kNorthDakotaSingle2005[] = {
    {0.0L, 0.0L, 0.0L},                {3400.0L, 0.0L, 0.021L},          {31500.0L, 590.10L, 0.0392L},
    {66500.0L, 1962.10L, 0.0434L},     {152000.0L, 5672.80L, 0.0504L},   {328100.0L, 14548.24L, 0.0554L},
};
static_assert(BaseTaxCarries(kNorthDakotaMarried2005, kCent) && BaseTaxCarries(kNorthDakotaSingle2005, kCent));

// A payroll vendor's coding of North Dakota's 2004 table.
constexpr BracketRow kNorthDakotaMarried2004[] = {
    {0.0L, 0.0L, 0.0L},                {8050.0L, 0.0L, 0.021L},          {55000.0L, 985.95L, 0.0392L},
    {104500.0L, 2926.35L, 0.0434L},    {185550.0L, 6443.92L, 0.0504L},   {326000.0L, 13522.60L, 0.0554L},
};
constexpr BracketRow kNorthDakotaSingle2004[] = {
    {0.0L, 0.0L, 0.0L},                {3300.0L, 0.0L, 0.021L},          {30800.0L, 577.50L, 0.0392L},
    {65000.0L, 1918.14L, 0.0434L},     {148700.0L, 5550.72L, 0.0504L},   {321000.0L, 14234.64L, 0.0554L},
};
static_assert(BaseTaxCarries(kNorthDakotaMarried2004, kCent) && BaseTaxCarries(kNorthDakotaSingle2004, kCent));

// A payroll vendor's coding of North Dakota's 2003 table.
constexpr BracketRow kNorthDakotaMarried2003[] = {
    {0.0L, 0.0L, 0.0L},                {7850.0L, 0.0L, 0.021L},          {52300.0L, 933.45L, 0.0392L},
    {104500.0L, 2979.69L, 0.0434L},    {179550.0L, 6236.86L, 0.0504L},   {316800.0L, 13154.26L, 0.0554L},
};
constexpr BracketRow kNorthDakotaSingle2003[] = {
    {0.0L, 0.0L, 0.0L},                {3200.0L, 0.0L, 0.021L},          {30100.0L, 564.90L, 0.0392L},
    {63000.0L, 1854.58L, 0.0434L},     {145200.0L, 5422.06L, 0.0504L},   {313650.0L, 13911.94L, 0.0554L},
};
static_assert(BaseTaxCarries(kNorthDakotaMarried2003, kCent) && BaseTaxCarries(kNorthDakotaSingle2003, kCent));

// A payroll vendor's coding of North Dakota's 2002 table, the first of the
// annual tables.
constexpr BracketRow kNorthDakotaMarried2002[] = {
    {0.0L, 0.0L, 0.0L},                {7850.0L, 0.0L, 0.021L},          {51550.0L, 917.70L, 0.0392L},
    {102700.0L, 2922.78L, 0.0434L},    {176800.0L, 6138.72L, 0.0504L},   {311900.0L, 12947.76L, 0.0554L},
};
constexpr BracketRow kNorthDakotaSingle2002[] = {
    {0.0L, 0.0L, 0.0L},                {3200.0L, 0.0L, 0.021L},          {29650.0L, 555.45L, 0.0392L},
    {61900.0L, 1819.65L, 0.0434L},     {142950.0L, 5337.22L, 0.0504L},   {308750.0L, 13693.54L, 0.0554L},
};
static_assert(BaseTaxCarries(kNorthDakotaMarried2002, kCent) && BaseTaxCarries(kNorthDakotaSingle2002, kCent));
// clang-format on

struct NorthDakotaPeriod {
    // The annual allowance per exemption; in 2006 the federal allowance amount
    // in force on the pay date takes its place.
    Extended Allowance;
    bool FederalAllowance;
    MarriedOrSingle Tables;
};

// The tables in force from 2002; the earliest entry serves 2002 itself, since
// before 2002 no table is used.
// clang-format off
constexpr Dated<NorthDakotaPeriod> kNorthDakotaPeriods[] = {
    {"01/01/2008", "North Dakota Office of State Tax Commissioner, income tax withholding rates and instructions, 2008",
     {3500.0L, false, {kNorthDakotaMarried2008, kNorthDakotaSingle2008}}},
    {"01/01/2007", "North Dakota Office of State Tax Commissioner, income tax withholding rates and instructions, 2007",
     {3400.0L, false, {kNorthDakotaMarried2007, kNorthDakotaSingle2007}}},
    {"01/01/2006", "payroll vendor's coding (Viewpoint), North Dakota, 2006 table; allowance: the federal allowance "
                   "amount",
     {0.0L, true, {kNorthDakotaMarried2006, kNorthDakotaSingle2006}}},
    {"01/01/2005", "payroll vendor's coding (Viewpoint), North Dakota, 2005 table",
     {3200.0L, false, {kNorthDakotaMarried2005, kNorthDakotaSingle2005}}},
    {"01/01/2004", "payroll vendor's coding (Viewpoint), North Dakota, 2004 table",
     {3100.0L, false, {kNorthDakotaMarried2004, kNorthDakotaSingle2004}}},
    {"01/01/2003", "payroll vendor's coding (Viewpoint), North Dakota, 2003 table",
     {3050.0L, false, {kNorthDakotaMarried2003, kNorthDakotaSingle2003}}},
    {kEarliest, "payroll vendor's coding (Viewpoint), North Dakota, 2002 table",
     {3000.0L, false, {kNorthDakotaMarried2002, kNorthDakotaSingle2002}}},
};
// clang-format on

// North Dakota withholding from 2002: the annual table.
void NorthDakotaFrom2002(M2ZFrame& f) noexcept {
    const NorthDakotaPeriod& p = InForce<kNorthDakotaPeriods>(f.Engine);
    const Extended allowance = p.FederalAllowance ? static_cast<Extended>(f.Engine.AllowanceAmount) : p.Allowance;
    f.A = f.W - f.PerExemption(allowance);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(p.Tables.For(f.StatusLetter()));
}

// North Dakota withholding before 2002: 14 percent of the period's federal
// income tax, the amount of one period already.
void NorthDakotaBefore2002(M2ZFrame& f) noexcept {
    f.Tax = f.Rec.FedTax * 0.14L;
    f.PerPeriodResult = true;
}

// clang-format off
constexpr Dated<Block> kNorthDakotaFormulas[] = {
    {"01/01/2002", "North Dakota Office of State Tax Commissioner, income tax withholding tables, 2002 on",
     NorthDakotaFrom2002},
    {kEarliest, "North Dakota Office of State Tax Commissioner, withholding before 2002, 14 percent of the federal "
                "withholding",
     NorthDakotaBefore2002},
};
// clang-format on

}  // namespace

void NorthDakota(M2ZFrame& f) noexcept { InForce<kNorthDakotaFormulas>(f.Engine)(f); }

}  // namespace levycalc::m2z
