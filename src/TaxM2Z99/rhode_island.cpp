// Rhode Island ("RI"): the year's exemption amount per exemption comes off the
// annual wages, then the annual percentage-method table of the year (married
// for the status letter M, single for every other letter) gives the tax. The
// period's result is rounded to cents.
#include <cstddef>
#include <iterator>
#include <span>

#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// The federal annual percentage-method rates of 2000 and of early 2001, over
// the same thresholds as the Rhode Island tables of those years.
constexpr Extended kFederalRates2000[] = {0.0L, 0.15L, 0.28L, 0.31L, 0.36L, 0.396L};

// Each BaseTax is within a cent of the share of the federal base (the federal
// rates carried over the set's own thresholds), and each Rate is the share of
// the federal rate of its row to a tenth of a point.
consteval bool ShareOfFederal(BracketSet rows, Extended share) {
    if (rows.size() > std::size(kFederalRates2000)) return false;
    Extended federalBase = 0.0L;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k > 0) federalBase += kFederalRates2000[k - 1] * (rows[k].Threshold - rows[k - 1].Threshold);
        const Extended base = share * federalBase;
        const Extended rate = share * kFederalRates2000[k];
        if (base - rows[k].BaseTax > kCent || rows[k].BaseTax - base > kCent) return false;
        if (rate - rows[k].Rate > 0.0005L || rows[k].Rate - rate > 0.0005L) return false;
    }
    return true;
}

// The rates of every table from 2002, row 0 first. Every Rhode Island table
// starts taxing at 2,650 single and 6,450 married; row 0 has no rate.
constexpr Extended kRatesFrom2002[] = {0.0L, 0.0375L, 0.07L, 0.0775L, 0.09L, 0.099L};

// Six rows, taxing from `start` (row 1), at the rates of every table from 2002.
consteval bool RatesFrom2002(BracketSet rows, Extended start) {
    if (rows.size() != std::size(kRatesFrom2002) || rows[1].Threshold != Real6(start)) return false;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].Rate != Real6(kRatesFrom2002[k])) return false;
    return true;
}

// Rhode Island withholding tables, 2007 (also in force in 2008).
// clang-format off
constexpr BracketRow kRhodeIslandSingle2007[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.0375L},
    {33520.0L, 1157.63L, 0.07L},
    {77075.0L, 4206.48L, 0.0775L},
    {162800.0L, 10850.17L, 0.09L},
    {351650.0L, 27846.67L, 0.099L},
};
constexpr BracketRow kRhodeIslandMarried2007[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.0375L},
    {58700.0L, 1959.38L, 0.07L},
    {124900.0L, 6593.38L, 0.0775L},
    {201300.0L, 12514.38L, 0.09L},
    {355200.0L, 26365.38L, 0.099L},
};
static_assert(BaseTaxCarries(kRhodeIslandSingle2007, kCent) && BaseTaxCarries(kRhodeIslandMarried2007, kCent));
static_assert(RatesFrom2002(kRhodeIslandSingle2007, 2650.0L) && RatesFrom2002(kRhodeIslandMarried2007, 6450.0L));

// A payroll vendor's coding of Rhode Island's 2006 table, checked against a
// second vendor's.
constexpr BracketRow kRhodeIslandSingle2006[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.0375L},
    {32240.0L, 1109.63L, 0.07L},
    {73250.0L, 3980.33L, 0.0775L},
    {156650.0L, 10443.83L, 0.09L},
    {338400.0L, 26801.33L, 0.099L},
};
constexpr BracketRow kRhodeIslandMarried2006[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.0375L},
    {56500.0L, 1876.88L, 0.07L},
    {120200.0L, 6335.88L, 0.0775L},
    {193750.0L, 12036.01L, 0.09L},
    {341850.0L, 25365.01L, 0.099L},
};
static_assert(BaseTaxCarries(kRhodeIslandSingle2006, kCent) && BaseTaxCarries(kRhodeIslandMarried2006, kCent));
static_assert(RatesFrom2002(kRhodeIslandSingle2006, 2650.0L) && RatesFrom2002(kRhodeIslandMarried2006, 6450.0L));

// A payroll vendor's coding of Rhode Island's 2005 table, checked against a
// second vendor's.
constexpr BracketRow kRhodeIslandSingle2005[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.0375L},
    {31500.0L, 1081.88L, 0.07L},
    {69750.0L, 3759.38L, 0.0775L},
    {151950.0L, 10129.88L, 0.09L},
    {328250.0L, 25996.88L, 0.099L},
};
constexpr BracketRow kRhodeIslandMarried2005[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.0375L},
    {54750.0L, 1811.25L, 0.07L},
    {116600.0L, 6140.75L, 0.0775L},
    {187900.0L, 11666.50L, 0.09L},
    {331500.0L, 24590.50L, 0.099L},
};
static_assert(BaseTaxCarries(kRhodeIslandSingle2005, kCent) && BaseTaxCarries(kRhodeIslandMarried2005, kCent));
static_assert(RatesFrom2002(kRhodeIslandSingle2005, 2650.0L) && RatesFrom2002(kRhodeIslandMarried2005, 6450.0L));

// A payroll vendor's coding of Rhode Island's 2004 table.
constexpr BracketRow kRhodeIslandSingle2004[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.0375L},
    {30800.0L, 1055.63L, 0.07L},
    {68500.0L, 3694.63L, 0.0775L},
    {148700.0L, 9910.13L, 0.09L},
    {321200.0L, 25435.13L, 0.099L},
};
constexpr BracketRow kRhodeIslandMarried2004[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.0375L},
    {53550.0L, 1766.25L, 0.07L},
    {113950.0L, 5994.25L, 0.0775L},
    {183700.0L, 11399.88L, 0.09L},
    {324050.0L, 24031.38L, 0.099L},
};
static_assert(BaseTaxCarries(kRhodeIslandSingle2004, kCent) && BaseTaxCarries(kRhodeIslandMarried2004, kCent));
static_assert(RatesFrom2002(kRhodeIslandSingle2004, 2650.0L) && RatesFrom2002(kRhodeIslandMarried2004, 6450.0L));

// A payroll vendor's coding of Rhode Island's 2003 table.
constexpr BracketRow kRhodeIslandSingle2003[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.0375L},
    {30100.0L, 1029.38L, 0.07L},
    {65920.0L, 3536.78L, 0.0775L},
    {145200.0L, 9680.98L, 0.09L},
    {313650.0L, 24841.48L, 0.099L},
};
constexpr BracketRow kRhodeIslandMarried2003[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.0375L},
    {52350.0L, 1721.25L, 0.07L},
    {111800.0L, 5882.75L, 0.0775L},
    {179600.0L, 11137.25L, 0.09L},
    {316850.0L, 23489.75L, 0.099L},
};
static_assert(BaseTaxCarries(kRhodeIslandSingle2003, kCent) && BaseTaxCarries(kRhodeIslandMarried2003, kCent));
static_assert(RatesFrom2002(kRhodeIslandSingle2003, 2650.0L) && RatesFrom2002(kRhodeIslandMarried2003, 6450.0L));

// A payroll vendor's coding of Rhode Island's 2002 table.
constexpr BracketRow kRhodeIslandSingle2002[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.0375L},
    {29650.0L, 1012.50L, 0.07L},
    {64820.0L, 3474.40L, 0.0775L},
    {142950.0L, 9529.48L, 0.09L},
    {308750.0L, 24451.48L, 0.099L},
};
constexpr BracketRow kRhodeIslandMarried2002[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.0375L},
    {51550.0L, 1691.25L, 0.07L},
    {109700.0L, 5761.75L, 0.0775L},
    {176800.0L, 10962.0L, 0.09L},
    {311900.0L, 23121.0L, 0.099L},
};
static_assert(BaseTaxCarries(kRhodeIslandSingle2002, kCent) && BaseTaxCarries(kRhodeIslandMarried2002, kCent));
static_assert(RatesFrom2002(kRhodeIslandSingle2002, 2650.0L) && RatesFrom2002(kRhodeIslandMarried2002, 6450.0L));

// A payroll vendor's coding of Rhode Island's 2001 table. Until 2002 Rhode
// Island tax was a share of the federal tax: these bases are 25.5 percent of
// the federal annual table's bases (cut to the cent), and the rates that share
// of the federal rates rounded to a tenth of a point, so no base from row 2 up
// is the carried sum of the rounded rates. Only rows 0 and 1 chain; the share
// is checked instead.
constexpr BracketRow kRhodeIslandSingle2001[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.038L},
    {28700.0L, 996.41L, 0.071L},
    {62200.0L, 3388.31L, 0.079L},
    {138400.0L, 9411.92L, 0.092L},
    {299000.0L, 24155.0L, 0.101L},
};
constexpr BracketRow kRhodeIslandMarried2001[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.038L},
    {49900.0L, 1661.96L, 0.071L},
    {105200.0L, 5610.38L, 0.079L},
    {171200.0L, 10827.68L, 0.092L},
    {302050.0L, 22839.71L, 0.101L},
};
static_assert(BaseTaxCarries(std::span(kRhodeIslandSingle2001).first(2), kCent) &&
              BaseTaxCarries(std::span(kRhodeIslandMarried2001).first(2), kCent));
// clang-format on
static_assert(ShareOfFederal(kRhodeIslandSingle2001, 0.255L) && ShareOfFederal(kRhodeIslandMarried2001, 0.255L));

// A payroll vendor's coding of Rhode Island's 2000 table, in force for every
// earlier date. Its bases are 26 percent of the federal annual table's bases:
// rows 0 to 2 chain, the bases from row 3 up are below the carried sums, and
// the share is checked instead.
// clang-format off
constexpr BracketRow kRhodeIslandSingle2000[] = {
    {0.0L, 0.0L, 0.0L},
    {2650.0L, 0.0L, 0.039L},
    {27850.0L, 982.80L, 0.073L},
    {59900.0L, 3316.04L, 0.081L},
    {134200.0L, 9304.62L, 0.094L},
    {289950.0L, 23882.82L, 0.103L},
};
constexpr BracketRow kRhodeIslandMarried2000[] = {
    {0.0L, 0.0L, 0.0L},
    {6450.0L, 0.0L, 0.039L},
    {48400.0L, 1636.05L, 0.073L},
    {101000.0L, 5465.33L, 0.081L},
    {166000.0L, 10704.33L, 0.094L},
    {292900.0L, 22582.17L, 0.103L},
};
static_assert(BaseTaxCarries(std::span(kRhodeIslandSingle2000).first(3), kCent) &&
              BaseTaxCarries(std::span(kRhodeIslandMarried2000).first(3), kCent));
// clang-format on
static_assert(ShareOfFederal(kRhodeIslandSingle2000, 0.26L) && ShareOfFederal(kRhodeIslandMarried2000, 0.26L));

struct RhodeIslandYear {
    Extended Exemption;  // annual amount per exemption
    MarriedOrSingle Tables;
};

// The exemption amount and the tables change together on every 1 January.
// clang-format off
constexpr Dated<RhodeIslandYear> kRhodeIslandYears[] = {
    {"01/01/2007", "Rhode Island Division of Taxation, withholding tables, 2007",
     {3400.0L, {kRhodeIslandMarried2007, kRhodeIslandSingle2007}}},
    {"01/01/2006", "Rhode Island Division of Taxation, exemption amount, 2006; tables: payroll vendor's coding "
                   "(Viewpoint), Rhode Island, 2006 table",
     {3300.0L, {kRhodeIslandMarried2006, kRhodeIslandSingle2006}}},
    {"01/01/2005", "Rhode Island Division of Taxation, exemption amount, 2005; tables: payroll vendor's coding "
                   "(Viewpoint), Rhode Island, 2005 table",
     {3200.0L, {kRhodeIslandMarried2005, kRhodeIslandSingle2005}}},
    {"01/01/2004", "Rhode Island Division of Taxation, exemption amount, 2004; tables: payroll vendor's coding "
                   "(Viewpoint), Rhode Island, 2004 table",
     {3100.0L, {kRhodeIslandMarried2004, kRhodeIslandSingle2004}}},
    {"01/01/2003", "Rhode Island Division of Taxation, exemption amount, 2003; tables: payroll vendor's coding "
                   "(Viewpoint), Rhode Island, 2003 table",
     {3050.0L, {kRhodeIslandMarried2003, kRhodeIslandSingle2003}}},
    {"01/01/2002", "Rhode Island Division of Taxation, exemption amount, 2002; tables: payroll vendor's coding "
                   "(Viewpoint), Rhode Island, 2002 table",
     {3000.0L, {kRhodeIslandMarried2002, kRhodeIslandSingle2002}}},
    {"01/01/2001", "Rhode Island Division of Taxation, exemption amount, 2001; tables: payroll vendor's coding "
                   "(Viewpoint), Rhode Island, 2001 table",
     {2900.0L, {kRhodeIslandMarried2001, kRhodeIslandSingle2001}}},
    // The exemption amount is the one of the years before 2000; the vendor
    // pairs its 2000 table with 2,800.
    {kEarliest, "Rhode Island Division of Taxation, exemption amount of the years before 2000; tables: payroll "
                "vendor's coding (Viewpoint), Rhode Island, 2000 table",
     {2750.0L, {kRhodeIslandMarried2000, kRhodeIslandSingle2000}}},
};

// The published year where it departs: for 2008 the rules keep 2007's
// exemption of 3,400; the state's 2008 exemption is 3,500 (the State
// Controller's withholding tables for wages paid on or after 1/1/08 give a
// biweekly allowance of 134.62, 3,500 / 26, for federal and state purposes).
// The 2008 brackets are not confirmed in a publication: the 2007 tables stay.
constexpr Published<RhodeIslandYear> kRhodeIslandYearsPublished[] = {
    {"01/01/2008", "Rhode Island Office of Accounts and Control, CPO 08-07, withholding tables for 2008 (exemption)",
     RhodeIslandYear{3500.0L, {kRhodeIslandMarried2007, kRhodeIslandSingle2007}}},
    {kEarliest, kNoPublishedDeparture, kAsCompatible},
};
// clang-format on

}  // namespace

void RhodeIsland(M2ZFrame& f) noexcept {
    const RhodeIslandYear& year = InForceByRules<kRhodeIslandYears, kRhodeIslandYearsPublished>(f.Engine);
    f.A = f.A - f.PerExemption(year.Exemption);
    // 2007's exemption kept in 2008: taken when an exemption is claimed.
    Departing(f.Engine, [&] {
        if (f.E() == 0) return;
        if (const RhodeIslandYear* published = CorrectionNotApplied<kRhodeIslandYearsPublished>(f.Engine))
            NoteDeparture(f.Engine, DepartureCode::RhodeIslandExemption2008, year.Exemption, published->Exemption,
                          ValueForm::Cents);
    });
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(year.Tables.For(f.StatusLetter()));
    // Both rule sets keep the 2007 tables in 2008, the year the published
    // list starts from; a payroll vendor codes new 2008 brackets.
    Departing(f.Engine, [&] {
        if (OnOrAfter(f.Engine, kRhodeIslandYearsPublished[0].From))
            NoteDeparture(f.Engine, DepartureCode::RhodeIslandBrackets2008);
    });
}

}  // namespace levycalc::m2z
