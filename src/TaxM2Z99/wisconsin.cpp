// Wisconsin ("WI"): the annual wages go through the table of the period
// (married, or single for every other status letter); annual wages up to 3,900
// (5,100 married) are taxed at 2.55 percent when no exemption is claimed and not
// at all otherwise. A credit of 22 per exemption, for every date, comes off the
// tax. The period's result is rounded to cents.
#include <span>

#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Wisconsin withholding tables effective 07/01/2000, annual payroll period. The
// standard deduction and its phase-out are folded into the brackets; the base
// amounts are printed in whole dollars.
// clang-format off
constexpr BracketRow kWisconsinSingle2000[] = {
    {0.0L, 0.0L, 0.0L},
    {4000.0L, 0.0L, 0.046L},
    {10620.0L, 305.0L, 0.05154L},
    {11825.0L, 367.0L, 0.06888L},
    {18629.0L, 836.0L, 0.0728L},
    {43953.0L, 2680.0L, 0.065L},
    {115140.0L, 7307.0L, 0.0675L},
};
static_assert(BaseTaxCarries(kWisconsinSingle2000, kDollar));

// Row 2's base of 382 is kept as printed, although row 1 carries only 377.98 to
// it (0.046 x 8,217); the rows from row 2 up carry from 382 within a dollar.
constexpr BracketRow kWisconsinMarried2000[] = {
    {0.0L, 0.0L, 0.0L},
    {5500.0L, 0.0L, 0.046L},
    {13717.0L, 382.0L, 0.0615L},
    {14950.0L, 458.0L, 0.0738L},
    {20067.0L, 836.0L, 0.078L},
    {42450.0L, 2582.0L, 0.065L},
    {115140.0L, 7307.0L, 0.0675L},
};
static_assert(BaseTaxCarries(std::span(kWisconsinMarried2000).first(2), kDollar) &&
              BaseTaxCarries(std::span(kWisconsinMarried2000).subspan(2), kDollar));
// clang-format on

// Before 07/01/2000: Wisconsin's withholding formula of 1998 (method A) as a
// payroll vendor coded it, folded into annual brackets here the way the later
// tables fold theirs, not a printed table. Single: a standard deduction of 3,900
// falling by 12 percent of the wages above 7,500, then 4.9 percent of taxable
// wages to 7,500, 6.55 percent to 15,000 and 6.93 percent above. Married: 5,100
// falling by 20 percent of the wages above 10,000, the same rates. The rates
// inside the phase-out are 1.12 (single) and 1.2 (married) times the formula's;
// thresholds are kept to the cent, bases to the cent.
// clang-format off
constexpr BracketRow kWisconsinSingleBefore2000[] = {
    {0.0L, 0.0L, 0.0L},
    {3900.0L, 0.0L, 0.049L},
    {7500.0L, 176.40L, 0.05488L},
    {10982.14L, 367.50L, 0.07336L},
    {17678.57L, 858.75L, 0.077616L},
    {40000.0L, 2591.25L, 0.0693L},
};
constexpr BracketRow kWisconsinMarriedBefore2000[] = {
    {0.0L, 0.0L, 0.0L},
    {5100.0L, 0.0L, 0.049L},
    {10000.0L, 240.10L, 0.0588L},
    {12166.67L, 367.50L, 0.0786L},
    {18416.67L, 858.75L, 0.08316L},
    {35500.0L, 2279.40L, 0.0693L},
};
static_assert(BaseTaxCarries(kWisconsinSingleBefore2000, kCent) &&
              BaseTaxCarries(kWisconsinMarriedBefore2000, kCent));
// clang-format on

// clang-format off
constexpr Dated<MarriedOrSingle> kWisconsinTables[] = {
    {"07/01/2000", "Wisconsin Department of Revenue, withholding tables, 07/01/2000",
     {kWisconsinMarried2000, kWisconsinSingle2000}},
    {kEarliest, "payroll vendor's coding (Viewpoint), Wisconsin, 1998 withholding formula, folded into brackets",
     {kWisconsinMarriedBefore2000, kWisconsinSingleBefore2000}},
};
// clang-format on

// The formula the married table of 07/01/2000 folds starts its second bracket
// at 13,470 (base 366.62), where the table's row 2 starts at 13,717 with 382:
// from 13,470 to 14,950 the married tax departs from the formula.
constexpr Extended kMarriedFormulaRow2From = 13470.0L;

bool InMarriedRow2Departure(const M2ZFrame& f, BracketSet rows) noexcept {
    const BracketRow& row = f.RowOf(rows);
    return &row == &kWisconsinMarried2000[2] || (&row == &kWisconsinMarried2000[1] && f.A > kMarriedFormulaRow2From);
}

}  // namespace

void Wisconsin(M2ZFrame& f) noexcept {
    if (f.W < 1.0L) return;
    // The low-wage limit follows the status as a whole text; the table, as
    // every table, follows the letter stored in it.
    const Extended lowWageLimit = f.StatusIs("M") ? Extended(5100.0L) : 3900.0L;
    if (f.W <= lowWageLimit) {
        f.Tax = f.E() == 0 ? f.W * 0.0255L : 0.0L;
        // The 2.55 percent belongs to the formula before 07/01/2000; the
        // tables from that date have no such rule.
        Departing(f.Engine, [&] {
            if (f.E() == 0 && OnOrAfter(f.Engine, kWisconsinTables[0].From))
                NoteDeparture(f.Engine, DepartureCode::WisconsinSmallWages);
        });
    } else {
        // A is still the annual wages: Wisconsin takes no deduction before its table.
        const BracketSet rows = InForce<kWisconsinTables>(f.Engine).For(f.StatusLetter());
        f.Tax = f.BracketTaxOfA(rows);
        Departing(f.Engine, [&] {
            if (InMarriedRow2Departure(f, rows)) NoteDeparture(f.Engine, DepartureCode::WisconsinMarriedRow2);
        });
    }
    f.Tax = f.Tax - f.PerExemption(22.0L);
}

}  // namespace levycalc::m2z
