// Vermont ("VT"): an amount per withholding allowance comes off the annual
// wages, then the annual percentage-method table of the year (married, or single
// for every other status letter) gives the tax. Both the allowance and the
// tables change every 01/01 from 2001 to 2008. The period's result is rounded to
// cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Annual payroll period, percentage method. The first 2,650 (single) or the
// first 8,000 (married; 6,450 before 2004) of the wages after allowances is
// untaxed. Every base amount is printed to the cent and carries from the row
// below; 2008 single row 4 prints 11,798.12 for the 11,798.115 of its rows.

// Vermont income tax withholding tables, 2008.
// clang-format off
constexpr BracketRow kVermontSingle2008[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {33960.0L, 1127.16L, 0.072L},
    {79725.0L, 4422.24L, 0.085L},
    {166500.0L, 11798.12L, 0.09L},
    {359650.0L, 29181.62L, 0.095L},
};
constexpr BracketRow kVermontMarried2008[] = {
    {0.0L, 0.0L, 0.0L},
    {8000.0L, 0.0L, 0.036L},
    {60200.0L, 1879.20L, 0.072L},
    {137850.0L, 7470.0L, 0.085L},
    {207700.0L, 13407.25L, 0.09L},
    {365100.0L, 27573.25L, 0.095L},
};

// Vermont income tax withholding tables, 2007.
constexpr BracketRow kVermontSingle2007[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {33520.0L, 1111.32L, 0.072L},
    {77075.0L, 4247.28L, 0.085L},
    {162800.0L, 11533.91L, 0.09L},
    {351650.0L, 28530.41L, 0.095L},
};
constexpr BracketRow kVermontMarried2007[] = {
    {0.0L, 0.0L, 0.0L},
    {8000.0L, 0.0L, 0.036L},
    {58900.0L, 1832.40L, 0.072L},
    {133800.0L, 7225.20L, 0.085L},
    {203150.0L, 13119.95L, 0.09L},
    {357000.0L, 26966.45L, 0.095L},
};

// A payroll vendor's coding of Vermont's 2006 table. Single row 3 is 4,017.96,
// what its rows carry to (a second vendor's coding prints 4,017.97).
constexpr BracketRow kVermontSingle2006[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {32240.0L, 1065.24L, 0.072L},
    {73250.0L, 4017.96L, 0.085L},
    {156650.0L, 11106.96L, 0.09L},
    {338400.0L, 27464.46L, 0.095L},
};
constexpr BracketRow kVermontMarried2006[] = {
    {0.0L, 0.0L, 0.0L},
    {8000.0L, 0.0L, 0.036L},
    {56800.0L, 1756.80L, 0.072L},
    {126900.0L, 6804.0L, 0.085L},
    {195450.0L, 12630.75L, 0.09L},
    {343550.0L, 25959.75L, 0.095L},
};

// A payroll vendor's coding of Vermont's 2005 table.
constexpr BracketRow kVermontSingle2005[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {31500.0L, 1038.60L, 0.072L},
    {69750.0L, 3792.60L, 0.085L},
    {151950.0L, 10779.60L, 0.09L},
    {328250.0L, 26646.60L, 0.095L},
};
constexpr BracketRow kVermontMarried2005[] = {
    {0.0L, 0.0L, 0.0L},
    {8000.0L, 0.0L, 0.036L},
    {55300.0L, 1702.80L, 0.072L},
    {120750.0L, 6415.20L, 0.085L},
    {189600.0L, 12267.45L, 0.09L},
    {333250.0L, 25195.95L, 0.095L},
};

// A payroll vendor's coding of Vermont's 2004 table: the married untaxed amount
// rises to 8,000.
constexpr BracketRow kVermontSingle2004[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {30800.0L, 1013.40L, 0.072L},
    {68500.0L, 3727.80L, 0.085L},
    {148700.0L, 10544.80L, 0.09L},
    {321200.0L, 26069.80L, 0.095L},
};
constexpr BracketRow kVermontMarried2004[] = {
    {0.0L, 0.0L, 0.0L},
    {8000.0L, 0.0L, 0.036L},
    {53550.0L, 1639.80L, 0.072L},
    {118050.0L, 6283.80L, 0.085L},
    {185550.0L, 12021.30L, 0.09L},
    {326100.0L, 24670.80L, 0.095L},
};

// A payroll vendor's coding of Vermont's 2003 table: the rates above the first
// become 7.2, 8.5 and 9 percent.
constexpr BracketRow kVermontSingle2003[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {30100.0L, 988.20L, 0.072L},
    {65920.0L, 3567.24L, 0.085L},
    {145200.0L, 10306.04L, 0.09L},
    {313650.0L, 25466.54L, 0.095L},
};
constexpr BracketRow kVermontMarried2003[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.036L},
    {52350.0L, 1652.40L, 0.072L},
    {111800.0L, 5932.80L, 0.085L},
    {179600.0L, 11695.80L, 0.09L},
    {316850.0L, 24048.30L, 0.095L},
};

// A payroll vendor's coding of Vermont's 2002 table.
constexpr BracketRow kVermontSingle2002[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {29650.0L, 972.0L, 0.0672L},
    {64820.0L, 3335.42L, 0.0744L},
    {142950.0L, 9148.30L, 0.0864L},
    {308750.0L, 23473.42L, 0.095L},
};
constexpr BracketRow kVermontMarried2002[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.036L},
    {51550.0L, 1623.60L, 0.0672L},
    {109700.0L, 5531.28L, 0.0744L},
    {176800.0L, 10523.52L, 0.0864L},
    {311900.0L, 22196.16L, 0.095L},
};

// A payroll vendor's coding of Vermont's 2001 table.
constexpr BracketRow kVermontSingle2001[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {28700.0L, 937.80L, 0.0672L},
    {62200.0L, 3189.0L, 0.0744L},
    {138400.0L, 8858.28L, 0.0864L},
    {299000.0L, 22734.12L, 0.095L},
};
constexpr BracketRow kVermontMarried2001[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.036L},
    {49900.0L, 1564.20L, 0.0672L},
    {105200.0L, 5280.36L, 0.0744L},
    {171200.0L, 10190.76L, 0.0864L},
    {302050.0L, 21496.20L, 0.095L},
};

// A payroll vendor's coding of Vermont's 2000 table, in force for every
// earlier date.
constexpr BracketRow kVermontSingle2000[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.036L},
    {27850.0L, 907.20L, 0.0672L},
    {59900.0L, 3060.96L, 0.0744L},
    {134200.0L, 8588.88L, 0.0864L},
    {289950.0L, 22045.68L, 0.095L},
};
constexpr BracketRow kVermontMarried2000[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.036L},
    {48400.0L, 1510.20L, 0.0672L},
    {101000.0L, 5044.92L, 0.0744L},
    {166000.0L, 9880.92L, 0.0864L},
    {292900.0L, 20845.08L, 0.095L},
};
// clang-format on

static_assert(BaseTaxCarries(kVermontSingle2008, kCent) && BaseTaxCarries(kVermontMarried2008, kCent));
static_assert(BaseTaxCarries(kVermontSingle2007, kCent) && BaseTaxCarries(kVermontMarried2007, kCent));
static_assert(BaseTaxCarries(kVermontSingle2006, kCent) && BaseTaxCarries(kVermontMarried2006, kCent));
static_assert(BaseTaxCarries(kVermontSingle2005, kCent) && BaseTaxCarries(kVermontMarried2005, kCent));
static_assert(BaseTaxCarries(kVermontSingle2004, kCent) && BaseTaxCarries(kVermontMarried2004, kCent));
static_assert(BaseTaxCarries(kVermontSingle2003, kCent) && BaseTaxCarries(kVermontMarried2003, kCent));
static_assert(BaseTaxCarries(kVermontSingle2002, kCent) && BaseTaxCarries(kVermontMarried2002, kCent));
static_assert(BaseTaxCarries(kVermontSingle2001, kCent) && BaseTaxCarries(kVermontMarried2001, kCent));
static_assert(BaseTaxCarries(kVermontSingle2000, kCent) && BaseTaxCarries(kVermontMarried2000, kCent));

struct VermontYear {
    Extended Allowance;  // annual amount per withholding allowance
    MarriedOrSingle Tables;
};

// clang-format off
constexpr Dated<VermontYear> kVermontYears[] = {
    {"01/01/2008", "Vermont Department of Taxes, income tax withholding tables, 2008",
     {3500.0L, {kVermontMarried2008, kVermontSingle2008}}},
    {"01/01/2007", "Vermont Department of Taxes, income tax withholding tables, 2007",
     {3400.0L, {kVermontMarried2007, kVermontSingle2007}}},
    {"01/01/2006", "payroll vendor's coding (Viewpoint), Vermont, 2006 table",
     {3300.0L, {kVermontMarried2006, kVermontSingle2006}}},
    {"01/01/2005", "payroll vendor's coding (Viewpoint), Vermont, 2005 table",
     {3200.0L, {kVermontMarried2005, kVermontSingle2005}}},
    {"01/01/2004", "payroll vendor's coding (Viewpoint), Vermont, 2004 table",
     {3100.0L, {kVermontMarried2004, kVermontSingle2004}}},
    {"01/01/2003", "payroll vendor's coding (Viewpoint), Vermont, 2003 table",
     {3050.0L, {kVermontMarried2003, kVermontSingle2003}}},
    {"01/01/2002", "payroll vendor's coding (Viewpoint), Vermont, 2002 table",
     {3000.0L, {kVermontMarried2002, kVermontSingle2002}}},
    {"01/01/2001", "payroll vendor's coding (Viewpoint), Vermont, 2001 table",
     {2900.0L, {kVermontMarried2001, kVermontSingle2001}}},
    {kEarliest, "payroll vendor's coding (Viewpoint), Vermont, 2000 table",
     {2800.0L, {kVermontMarried2000, kVermontSingle2000}}},
};
// clang-format on

}  // namespace

void Vermont(M2ZFrame& f) noexcept {
    const VermontYear& year = InForce<kVermontYears>(f.Engine);
    f.A = f.W - f.PerExemption(year.Allowance);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(year.Tables.For(f.StatusLetter()));
}

}  // namespace levycalc::m2z
