// Maine ("ME"): 2,850 per exemption comes off the annual wages; below 2,000 of
// taxable wages nothing is withheld; the annual withholding table (married, or
// single for every other status) gives the tax, and a small tax at the bottom
// of the first bracket is not withheld. The period's result is rounded to whole
// dollars.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Maine withholding tables for individual income tax, annual payroll period.
// Every period has the rates 2, 4.5, 7 and 8.5 percent; the base amounts are
// printed in whole dollars.

// Maine withholding tables, 2008.
// clang-format off
constexpr BracketRow kMaineMarried2008[] = {
    {0.0L, 0.0L, 0.0L},        {6250.0L, 0.0L, 0.02L},     {16000.0L, 195.0L, 0.045L},
    {25700.0L, 632.0L, 0.07L}, {45150.0L, 1993.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2008[] = {
    {0.0L, 0.0L, 0.0L},        {2600.0L, 0.0L, 0.02L},     {7450.0L, 97.0L, 0.045L},
    {12300.0L, 315.0L, 0.07L}, {22050.0L, 998.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2008, kDollar) && BaseTaxCarries(kMaineSingle2008, kDollar));

// Maine withholding tables, 2007.
constexpr BracketRow kMaineMarried2007[] = {
    {0.0L, 0.0L, 0.0L},        {6050.0L, 0.0L, 0.02L},     {15550.0L, 190.0L, 0.045L},
    {25000.0L, 615.0L, 0.07L}, {44000.0L, 1945.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2007[] = {
    {0.0L, 0.0L, 0.0L},        {2500.0L, 0.0L, 0.02L},     {7250.0L, 95.0L, 0.045L},
    {11950.0L, 307.0L, 0.07L}, {21450.0L, 972.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2007, kDollar) && BaseTaxCarries(kMaineSingle2007, kDollar));

// A payroll vendor's coding of Maine's 2006 table (a second vendor's coding of
// it agrees).
constexpr BracketRow kMaineMarried2006[] = {
    {0.0L, 0.0L, 0.0L},        {5750.0L, 0.0L, 0.02L},     {14900.0L, 183.0L, 0.045L},
    {24000.0L, 593.0L, 0.07L}, {42300.0L, 1874.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2006[] = {
    {0.0L, 0.0L, 0.0L},        {2300.0L, 0.0L, 0.02L},     {6850.0L, 91.0L, 0.045L},
    {11400.0L, 296.0L, 0.07L}, {20550.0L, 936.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2006, kDollar) && BaseTaxCarries(kMaineSingle2006, kDollar));

// A payroll vendor's coding of Maine's 2005 table.
constexpr BracketRow kMaineMarried2005[] = {
    {0.0L, 0.0L, 0.0L},        {5450.0L, 0.0L, 0.02L},     {14350.0L, 178.0L, 0.045L},
    {23150.0L, 574.0L, 0.07L}, {40900.0L, 1817.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2005[] = {
    {0.0L, 0.0L, 0.0L},        {2150.0L, 0.0L, 0.02L},     {6600.0L, 89.0L, 0.045L},
    {11000.0L, 287.0L, 0.07L}, {19850.0L, 907.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2005, kDollar) && BaseTaxCarries(kMaineSingle2005, kDollar));

// A payroll vendor's coding of Maine's 2004 table.
constexpr BracketRow kMaineMarried2004[] = {
    {0.0L, 0.0L, 0.0L},        {5300.0L, 0.0L, 0.02L},     {14000.0L, 174.0L, 0.045L},
    {22650.0L, 563.0L, 0.07L}, {40000.0L, 1778.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2004[] = {
    {0.0L, 0.0L, 0.0L},        {2000.0L, 0.0L, 0.02L},     {6350.0L, 87.0L, 0.045L},
    {10650.0L, 281.0L, 0.07L}, {19350.0L, 890.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2004, kDollar) && BaseTaxCarries(kMaineSingle2004, kDollar));

// A payroll vendor's coding of Maine's 2003 table.
constexpr BracketRow kMaineMarried2003[] = {
    {0.0L, 0.0L, 0.0L},        {5100.0L, 0.0L, 0.02L},     {13600.0L, 170.0L, 0.045L},
    {22050.0L, 550.0L, 0.07L}, {39050.0L, 1740.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2003[] = {
    {0.0L, 0.0L, 0.0L},        {1900.0L, 0.0L, 0.02L},     {6150.0L, 85.0L, 0.045L},
    {10350.0L, 274.0L, 0.07L}, {18850.0L, 869.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2003, kDollar) && BaseTaxCarries(kMaineSingle2003, kDollar));

// A payroll vendor's coding of Maine's 2002 table.
constexpr BracketRow kMaineMarried2002[] = {
    {0.0L, 0.0L, 0.0L},        {5000.0L, 0.0L, 0.02L},     {13400.0L, 168.0L, 0.045L},
    {21700.0L, 542.0L, 0.07L}, {38400.0L, 1711.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2002[] = {
    {0.0L, 0.0L, 0.0L},        {1850.0L, 0.0L, 0.02L},     {6050.0L, 84.0L, 0.045L},
    {10200.0L, 271.0L, 0.07L}, {18550.0L, 856.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2002, kDollar) && BaseTaxCarries(kMaineSingle2002, kDollar));

// A payroll vendor's coding of Maine's 2001 table.
constexpr BracketRow kMaineMarried2001[] = {
    {0.0L, 0.0L, 0.0L},        {4750.0L, 0.0L, 0.02L},     {13000.0L, 165.0L, 0.045L},
    {21250.0L, 536.0L, 0.07L}, {37750.0L, 1691.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2001[] = {
    {0.0L, 0.0L, 0.0L},        {1700.0L, 0.0L, 0.02L},     {5850.0L, 83.0L, 0.045L},
    {9950.0L, 268.0L, 0.07L},  {18200.0L, 846.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2001, kDollar) && BaseTaxCarries(kMaineSingle2001, kDollar));

// Maine withholding tables, 2000: in force for every earlier date.
constexpr BracketRow kMaineMarried2000[] = {
    {0.0L, 0.0L, 0.0L},        {4350.0L, 0.0L, 0.02L},     {12600.0L, 165.0L, 0.045L},
    {20850.0L, 536.0L, 0.07L}, {37350.0L, 1691.0L, 0.085L},
};
constexpr BracketRow kMaineSingle2000[] = {
    {0.0L, 0.0L, 0.0L},        {1450.0L, 0.0L, 0.02L},     {5600.0L, 83.0L, 0.045L},
    {9700.0L, 268.0L, 0.07L},  {17950.0L, 846.0L, 0.085L},
};
static_assert(BaseTaxCarries(kMaineMarried2000, kDollar) && BaseTaxCarries(kMaineSingle2000, kDollar));
// clang-format on

// Which taxable amount the small-tax rule measures: a tax of 40 or less is
// not withheld when that amount is 2,000 or less.
enum class SmallTaxRule {
    None,            // every tax is withheld
    TaxableAmount,   // the annual taxable wages themselves
    AboveThreshold,  // the part of them above the threshold of their bracket
};

struct MainePeriod {
    MarriedOrSingle Tables;
    SmallTaxRule SmallTax;
};

// clang-format off
constexpr Dated<MainePeriod> kMainePeriods[] = {
    {"01/01/2008", "Maine Revenue Services, withholding tables, 2008",
     {{kMaineMarried2008, kMaineSingle2008}, SmallTaxRule::AboveThreshold}},
    {"01/01/2007", "Maine Revenue Services, withholding tables, 2007",
     {{kMaineMarried2007, kMaineSingle2007}, SmallTaxRule::AboveThreshold}},
    {"01/01/2006", "payroll vendor's coding (Viewpoint), Maine, 2006 table",
     {{kMaineMarried2006, kMaineSingle2006}, SmallTaxRule::AboveThreshold}},
    {"01/01/2005", "payroll vendor's coding (Viewpoint), Maine, 2005 table",
     {{kMaineMarried2005, kMaineSingle2005}, SmallTaxRule::AboveThreshold}},
    {"01/01/2004", "payroll vendor's coding (Viewpoint), Maine, 2004 table",
     {{kMaineMarried2004, kMaineSingle2004}, SmallTaxRule::AboveThreshold}},
    {"01/01/2003", "payroll vendor's coding (Viewpoint), Maine, 2003 table",
     {{kMaineMarried2003, kMaineSingle2003}, SmallTaxRule::AboveThreshold}},
    {"01/01/2002", "payroll vendor's coding (Viewpoint), Maine, 2002 table",
     {{kMaineMarried2002, kMaineSingle2002}, SmallTaxRule::TaxableAmount}},
    {"01/01/2001", "payroll vendor's coding (Viewpoint), Maine, 2001 table",
     {{kMaineMarried2001, kMaineSingle2001}, SmallTaxRule::TaxableAmount}},
    {kEarliest, "Maine Revenue Services, withholding tables, 2000",
     {{kMaineMarried2000, kMaineSingle2000}, SmallTaxRule::None}},
};
// clang-format on

// The annual exemption amount, the same in every period.
constexpr Extended kMaineExemption = 2850.0L;

}  // namespace

void Maine(M2ZFrame& f) noexcept {
    const MainePeriod& period = InForce<kMainePeriods>(f.Engine);
    f.A = f.A - f.PerExemption(kMaineExemption);
    if (f.A < 2000.0L) return;

    const BracketRow& row = f.BracketRowOfA(period.Tables.For(f.StatusLetter()));
    f.Tax = M2ZFrame::TaxInRow(row, f.A);

    bool smallAmount = false;
    switch (period.SmallTax) {
        case SmallTaxRule::None: break;
        case SmallTaxRule::TaxableAmount: smallAmount = f.A <= 2000.0L; break;
        case SmallTaxRule::AboveThreshold: smallAmount = f.A - row.Threshold <= 2000.0L; break;
    }
    if (smallAmount && f.Tax <= 40.0L) f.Tax = 0.0L;
}

}  // namespace levycalc::m2z
