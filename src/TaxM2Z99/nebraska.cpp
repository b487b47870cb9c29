// Nebraska ("NE"): an allowance per exemption comes off the annual wages, then
// the annual table of the period and status (married for M, single for every
// other letter) gives the tax. The period's result is rounded to cents.
#include <span>

#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Nebraska withholding tables, annual percentage method: married, and single
// (every other status). The first bracket of each is taxed at 0.

// Nebraska withholding tables, 2008.
// clang-format off
constexpr BracketRow kNebraskaMarried2008[] = {
    {0.0L, 0.0L, 0.0L},           {6450.0L, 0.0L, 0.0235L},     {9450.0L, 70.50L, 0.0327L},
    {23750.0L, 538.11L, 0.0502L}, {37000.0L, 1203.26L, 0.062L}, {46000.0L, 1761.26L, 0.0659L},
    {61000.0L, 2749.76L, 0.0695L},
};
static_assert(BaseTaxCarries(kNebraskaMarried2008, kCent));
// Row 2's base is kept as the table gives it, 51.76, although 0.0235 x 2,200 is
// 51.70; row 3's 414.67 and the rows above carry on from 51.70. So the chain is
// checked below row 2 and from row 3 up.
constexpr BracketRow kNebraskaSingle2008[] = {
    {0.0L, 0.0L, 0.0L},           {2200.0L, 0.0L, 0.0235L},     {4400.0L, 51.76L, 0.0327L},
    {15500.0L, 414.67L, 0.0502L}, {22750.0L, 778.62L, 0.062L},  {29000.0L, 1166.12L, 0.0659L},
    {55000.0L, 2879.52L, 0.0695L},
};
static_assert(BaseTaxCarries(std::span(kNebraskaSingle2008).first(2), kCent) &&
              BaseTaxCarries(std::span(kNebraskaSingle2008).subspan(3), kCent));
// clang-format on

// Nebraska withholding tables, 2007. The base amounts of the single table are
// those of a payroll vendor's coding of the state's 2007 table.
// clang-format off
constexpr BracketRow kNebraskaMarried2007[] = {
    {0.0L, 0.0L, 0.0L},           {5250.0L, 0.0L, 0.0243L},     {8250.0L, 72.90L, 0.0338L},
    {22400.0L, 551.17L, 0.0519L}, {35400.0L, 1225.87L, 0.0641L}, {42950.0L, 1709.83L, 0.0681L},
    {58250.0L, 2751.76L, 0.0704L}, {75250.0L, 3948.56L, 0.0718L},
};
static_assert(BaseTaxCarries(kNebraskaMarried2007, kCent));
constexpr BracketRow kNebraskaSingle2007[] = {
    {0.0L, 0.0L, 0.0L},           {2200.0L, 0.0L, 0.0243L},     {4400.0L, 53.46L, 0.0338L},
    {15500.0L, 428.64L, 0.0519L}, {22750.0L, 804.92L, 0.0641L}, {28100.0L, 1147.86L, 0.0681L},
    {54100.0L, 2918.46L, 0.0704L}, {75100.0L, 4396.86L, 0.0718L},
};
static_assert(BaseTaxCarries(kNebraskaSingle2007, kCent));

// Nebraska withholding tables in force before 2007: the brackets of 2007 at
// the older rates. The base amounts are those of a payroll vendor's coding of
// the state's 1998 table, which was not revised until 2007.
constexpr BracketRow kNebraskaMarriedBefore2007[] = {
    {0.0L, 0.0L, 0.0L},           {5250.0L, 0.0L, 0.0249L},     {8250.0L, 74.70L, 0.0347L},
    {22400.0L, 565.71L, 0.0532L}, {35400.0L, 1257.31L, 0.0657L}, {42950.0L, 1753.35L, 0.0698L},
    {58250.0L, 2821.29L, 0.0722L}, {75250.0L, 4048.69L, 0.0736L},
};
static_assert(BaseTaxCarries(kNebraskaMarriedBefore2007, kCent));
constexpr BracketRow kNebraskaSingleBefore2007[] = {
    {0.0L, 0.0L, 0.0L},           {2200.0L, 0.0L, 0.0249L},     {4400.0L, 54.78L, 0.0347L},
    {15500.0L, 439.95L, 0.0532L}, {22750.0L, 825.65L, 0.0657L}, {28100.0L, 1177.15L, 0.0698L},
    {54100.0L, 2991.95L, 0.0722L}, {75100.0L, 4508.15L, 0.0736L},
};
static_assert(BaseTaxCarries(kNebraskaSingleBefore2007, kCent));
// clang-format on

struct NebraskaPeriod {
    Extended Allowance;  // annual amount per withholding exemption
    MarriedOrSingle Tables;
};

// clang-format off
constexpr Dated<NebraskaPeriod> kNebraskaPeriods[] = {
    {"01/01/2008", "Nebraska Department of Revenue, withholding tables, 2008",
     {1700.0L, {kNebraskaMarried2008, kNebraskaSingle2008}}},
    {"01/01/2007",
     "Nebraska Department of Revenue, withholding tables, 2007; single base amounts: payroll vendor's coding "
     "(Viewpoint), Nebraska, 2007 table",
     {1530.0L, {kNebraskaMarried2007, kNebraskaSingle2007}}},
    {kEarliest,
     "Nebraska Department of Revenue, withholding tables in force before 2007; base amounts: payroll vendor's coding "
     "(Viewpoint), Nebraska, 1998 table",
     {1490.0L, {kNebraskaMarriedBefore2007, kNebraskaSingleBefore2007}}},
};
// clang-format on

}  // namespace

void Nebraska(M2ZFrame& f) noexcept {
    const NebraskaPeriod& period = InForce<kNebraskaPeriods>(f.Engine);
    f.A = f.W - f.PerExemption(period.Allowance);
    if (f.A < 1.0L) return;
    const BracketSet rows = period.Tables.For(f.StatusLetter());
    f.Tax = f.BracketTaxOfA(rows);
    // The 2008 single row over 4,400 and its base of 51.76 (above).
    Departing(f.Engine, [&] {
        if (&f.RowOf(rows) == &kNebraskaSingle2008[2]) NoteDeparture(f.Engine, DepartureCode::NebraskaSingleRow2008);
    });
}

}  // namespace levycalc::m2z
