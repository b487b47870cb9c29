// Kentucky ("KY"): the standard deduction of the year, the annual withholding
// table, then a credit of 20 per exemption. One table for every status. The
// table changed on 09/01/2005, in the middle of a deduction year, so the
// deduction and the table are dated separately. The period's result is rounded
// to cents.
#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Kentucky Department of Revenue, 42A003(T) withholding tax tables computer
// formula of each year: the annual standard deduction.
// clang-format off
constexpr Dated<Extended> kKentuckyDeduction[] = {
    {"01/01/2007", "Kentucky Department of Revenue, 42A003(T) (2007)", 2050.0L},
    {"01/01/2006", "Kentucky Department of Revenue, 42A003(T) (2006)", 1970.0L},
    {"01/01/2005", "Kentucky Department of Revenue, 42A003(T) (2005)", 1910.0L},
    {"01/01/2004", "Kentucky Department of Revenue, 42A003(T) (2004)", 1870.0L},
    {"01/01/2001", "Kentucky Department of Revenue, 42A003(T) (2001)", 1750.0L},
    {kEarliest, "Kentucky Department of Revenue, 42A003(T) (2000)", 1500.0L},
};

// The published deduction where it departs: the rules keep 2007's 2,050 for
// 2008; the 2008 standard deduction is 2,100 (Form 740-EZ, 2008, line 2), and
// the withholding tables reflect the standard deduction of the year (KRS
// 141.370).
constexpr Published<Extended> kKentuckyDeductionPublished[] = {
    {"01/01/2008", "Kentucky Department of Revenue, Form 740-EZ (2008), standard deduction 2,100; Kentucky Revised "
                   "Statutes, KRS 141.370",
     2100.0L},
    {kEarliest, kNoPublishedDeparture, kAsCompatible},
};

// Kentucky 42A003(T) computer formula, revised 2005 tables (in force from
// 09/01/2005): a 5.8 percent bracket from 8,000 to 75,000 and 6 percent above.
constexpr BracketRow kKentuckyRows2005[] = {
    {0.0L, 0.0L, 0.02L},       {3000.0L, 60.0L, 0.03L},     {4000.0L, 90.0L, 0.04L},
    {5000.0L, 130.0L, 0.05L},  {8000.0L, 280.0L, 0.058L},   {75000.0L, 4166.0L, 0.06L},
};
static_assert(BaseTaxCarries(kKentuckyRows2005, kCent));

// Kentucky 42A003(T) computer formula, the table in force before 09/01/2005:
// 6 percent above 8,000.
constexpr BracketRow kKentuckyRowsBefore2005[] = {
    {0.0L, 0.0L, 0.02L},       {3000.0L, 60.0L, 0.03L},     {4000.0L, 90.0L, 0.04L},
    {5000.0L, 130.0L, 0.05L},  {8000.0L, 280.0L, 0.06L},
};
static_assert(BaseTaxCarries(kKentuckyRowsBefore2005, kCent));

constexpr Dated<BracketSet> kKentuckyRows[] = {
    {"09/01/2005", "Kentucky Department of Revenue, 42A003(T) (September 2005)", kKentuckyRows2005},
    {kEarliest, "Kentucky Department of Revenue, 42A003(T) in force before September 2005", kKentuckyRowsBefore2005},
};
// clang-format on

// The Department of Revenue announced the revised 2005 tables for 06/20/2005;
// the date employers had to use them from was not found. From that date to the
// rules' 09/01/2005, the 6 percent row of the earlier table, above 8,000, is
// taken where the revised table has 5.8 percent.
constexpr Cutover kRevised2005Announced{"06/20/2005"};
constexpr const BracketRow& kSixPercentRowBefore2005 = kKentuckyRowsBefore2005[4];

}  // namespace

void Kentucky(A2LFrame& f) noexcept {
    const Extended& deduction = InForceByRules<kKentuckyDeduction, kKentuckyDeductionPublished>(f.Engine);
    f.A = f.A - deduction;
    Departing(f.Engine, [&] {
        if (const Extended* published = CorrectionNotApplied<kKentuckyDeductionPublished>(f.Engine))
            NoteDeparture(f.Engine, DepartureCode::KentuckyStandardDeduction2008, deduction, *published,
                          ValueForm::Cents);
    });
    if (f.A < 1.0L) return;
    const BracketSet rows = InForce<kKentuckyRows>(f.Engine);
    f.Tax = f.BracketTaxOfA(rows);
    Departing(f.Engine, [&] {
        if (OnOrAfter(f.Engine, kRevised2005Announced) && &f.RowOf(rows) == &kSixPercentRowBefore2005)
            NoteDeparture(f.Engine, DepartureCode::KentuckyTables2005Date);
    });
    f.Tax = f.Tax - f.PerExemption(20.0L);
}

}  // namespace levycalc::a2l
