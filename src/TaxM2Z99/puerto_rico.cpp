// Puerto Rico ("PR"): an amount per exemption and one for the filing status
// come off the annual wages; the row of the annual table that holds the rest
// gives a rate on the whole amount and a negative adjustment. One table serves
// every status. The period's result is rounded to cents.
#include <cstddef>
#include <span>

#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// In these tables the tax of a row is BaseTax + Rate x A on the whole amount A
// (the Threshold only chooses the row, BaseTax is the negative adjustment);
// each set is checked to be continuous at its thresholds.

// Puerto Rico withholding tables, 2007.
// clang-format off
constexpr BracketRow kPuertoRico2007[] = {
    {0.0L, 0.0L, 0.07L},
    {17000.0L, -1190.0L, 0.14L},
    {30000.0L, -4490.0L, 0.25L},
    {50000.0L, -8490.0L, 0.33L},
};
static_assert(WholeAmountRowsMeet(kPuertoRico2007, kCent));

// Puerto Rico withholding tables, 2004 (rates); the adjustments from a payroll
// vendor's coding of Puerto Rico's 2004 table, which it keeps through 2006.
constexpr BracketRow kPuertoRico2004[] = {
    {0.0L, 0.0L, 0.07L},
    {2000.0L, -60.0L, 0.10L},
    {17000.0L, -910.0L, 0.15L},
    {30000.0L, -4810.0L, 0.28L},
    {50000.0L, -7310.0L, 0.33L},
};
static_assert(WholeAmountRowsMeet(kPuertoRico2004, kCent));

// Puerto Rico withholding tables, 2002 (rates, also for 2003); the adjustments
// from a payroll vendor's coding of Puerto Rico's 2002 table.
constexpr BracketRow kPuertoRico2002[] = {
    {0.0L, 0.0L, 0.06L},
    {2000.0L, -60.0L, 0.09L},
    {17000.0L, -910.0L, 0.14L},
    {30000.0L, -4810.0L, 0.27L},
    {50000.0L, -7810.0L, 0.33L},
};
static_assert(WholeAmountRowsMeet(kPuertoRico2002, kCent));

// Puerto Rico withholding tables, 2001 (rates); the adjustments from a payroll
// vendor's coding of Puerto Rico's 2001 table.
constexpr BracketRow kPuertoRico2001[] = {
    {0.0L, 0.0L, 0.07L},
    {2000.0L, -60.0L, 0.10L},
    {17000.0L, -910.0L, 0.15L},
    {30000.0L, -4810.0L, 0.28L},
    {50000.0L, -7310.0L, 0.33L},
};
static_assert(WholeAmountRowsMeet(kPuertoRico2001, kCent));

// Puerto Rico withholding tables before 2001 (rates); the adjustments from a
// payroll vendor's coding of Puerto Rico's 2000 table.
constexpr BracketRow kPuertoRico2000[] = {
    {0.0L, 0.0L, 0.075L},
    {2000.0L, -70.0L, 0.11L},
    {17000.0L, -1005.0L, 0.165L},
    {30000.0L, -4905.0L, 0.295L},
    {50000.0L, -6655.0L, 0.33L},
};
static_assert(WholeAmountRowsMeet(kPuertoRico2000, kCent));
// clang-format on

struct PuertoRicoPeriod {
    Extended Exemption;  // annual amount per exemption
    BracketSet Rows;
};

// clang-format off
constexpr Dated<PuertoRicoPeriod> kPuertoRicoPeriods[] = {
    {"01/01/2007", "Puerto Rico Department of the Treasury, withholding tables, 2007", {1300.0L, kPuertoRico2007}},
    {"01/01/2004", "Puerto Rico Department of the Treasury, withholding tables, 2004; adjustments: payroll vendor's "
                   "coding (Viewpoint), Puerto Rico, 2004 table",
     {1600.0L, kPuertoRico2004}},
    {"01/01/2002", "Puerto Rico Department of the Treasury, withholding tables, 2002; adjustments: payroll vendor's "
                   "coding (Viewpoint), Puerto Rico, 2002 table",
     {1300.0L, kPuertoRico2002}},
    {"01/01/2001", "Puerto Rico Department of the Treasury, withholding tables, 2001; adjustments: payroll vendor's "
                   "coding (Viewpoint), Puerto Rico, 2001 table",
     {1300.0L, kPuertoRico2001}},
    {kEarliest, "Puerto Rico Department of the Treasury, withholding tables, 2000; adjustments: payroll vendor's "
                "coding (Viewpoint), Puerto Rico, 2000 table",
     {1300.0L, kPuertoRico2000}},
};
// clang-format on

}  // namespace

void PuertoRico(M2ZFrame& f) noexcept {
    const PuertoRicoPeriod& p = InForce<kPuertoRicoPeriods>(f.Engine);
    // 1,300 for the status "S" exactly, 3,000 for every other status.
    f.A = f.W - (f.PerExemption(p.Exemption) + (f.StatusIs("S") ? Extended(1300.0L) : 3000.0L));
    if (f.A < 1.0L) return;
    const BracketRow& row = f.BracketRowOfA(p.Rows);
    f.Tax = row.BaseTax + row.Rate * f.A;
}

}  // namespace levycalc::m2z
