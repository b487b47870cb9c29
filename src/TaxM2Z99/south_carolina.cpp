// South Carolina ("SC"): a standard deduction of 10 percent of the annual wages
// (at most 2,600, and only with at least one exemption) and 2,300 per exemption
// come off, then the row of the annual formula that holds the rest gives a rate
// on the whole amount less the row's adjustment. The period's result is rounded
// to cents.
#include <cstddef>
#include <span>

#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// South Carolina annual withholding formula, one set for every date and status.
// The table is of the whole-amount form: the tax of an amount x in its row is
// BaseTax + Rate x x, the BaseTax cell holding the (negative) adjustment and the
// Threshold only choosing the row.
//
// Row 5 is kept as given: its 7 percent with 300 off starts at 15,000, where
// row 4 gives 700.00 and row 5 750.00, so the tax steps up by 50 there. Rows 0
// to 4 meet at each of their thresholds.
// clang-format off
constexpr BracketRow kSouthCarolina[] = {
    {0.0L, 0.0L, 0.02L},
    {2000.0L, -20.0L, 0.03L},
    {4000.0L, -60.0L, 0.04L},
    {6000.0L, -120.0L, 0.05L},
    {8000.0L, -200.0L, 0.06L},
    {15000.0L, -300.0L, 0.07L},
};

static_assert(WholeAmountRowsMeet(std::span(kSouthCarolina).first(5), kCent));
static_assert(!WholeAmountRowsMeet(kSouthCarolina, kCent), "the step at 15,000 is part of the set as given");

constexpr Dated<BracketSet> kSouthCarolinaRows[] = {
    {kEarliest, "South Carolina Department of Revenue, annual withholding formula, one set for every date",
     kSouthCarolina},
};

// The published formula (in force from early 1998: "10,000 and over, 400 plus
// 7 percent of the excess") taxes at 7 percent less 300 from 10,000, where row
// 4 reaches 400.00; its rows meet at every threshold. One set for every date,
// as the rules' own.
constexpr BracketRow kSouthCarolinaPublished[] = {
    {0.0L, 0.0L, 0.02L},
    {2000.0L, -20.0L, 0.03L},
    {4000.0L, -60.0L, 0.04L},
    {6000.0L, -120.0L, 0.05L},
    {8000.0L, -200.0L, 0.06L},
    {10000.0L, -300.0L, 0.07L},
};
static_assert(WholeAmountRowsMeet(kSouthCarolinaPublished, kCent));

constexpr Published<BracketSet> kSouthCarolinaRowsPublished[] = {
    {kEarliest, "USDA National Finance Center, South Carolina State Income Tax Information, withholding formula "
                "effective pay period 4, 1998",
     kSouthCarolinaPublished},
};
// clang-format on

constexpr Extended kDeductionRate = 0.10L;
constexpr Extended kDeductionLimit = 2600.0L;
constexpr Extended kExemption = 2300.0L;

}  // namespace

void SouthCarolina(M2ZFrame& f) noexcept {
    // The standard deduction is figured where it is subtracted: extended
    // precision, not stored.
    Extended deduction = 0.0L;
    if (f.E() >= 1) {
        deduction = f.W * kDeductionRate;
        if (!(deduction < kDeductionLimit)) deduction = kDeductionLimit;
    }
    f.A = f.W - deduction - f.PerExemption(kExemption);
    if (f.A < 1.0L) return;
    const BracketSet rows = InForceByRules<kSouthCarolinaRows, kSouthCarolinaRowsPublished>(f.Engine);
    const BracketRow& row = f.BracketRowOfA(rows);
    f.Tax = row.BaseTax + row.Rate * f.A;
    // The row of these rules differs from the published row holding the same
    // amount only from 10,000 to 15,000 (6 percent less 200 against 7 percent
    // less 300); from 15,000 both take 7 percent less 300.
    Departing(f.Engine, [&] {
        if (const BracketSet* published = CorrectionNotApplied<kSouthCarolinaRowsPublished>(f.Engine)) {
            const BracketRow& publishedRow = f.RowOf(*published);
            if (row.Rate != publishedRow.Rate || row.BaseTax != publishedRow.BaseTax)
                NoteDeparture(f.Engine, DepartureCode::SouthCarolinaSevenPercentRow, row.Rate, publishedRow.Rate,
                              ValueForm::Rate);
        }
    });
}

}  // namespace levycalc::m2z
