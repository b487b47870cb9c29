// Missouri ("MO"): the standard deduction of the filing status and the
// exemption amounts come off the annual wages, then the annual federal income
// tax (limited from 2001 on), and the graduated schedule of 1.5 to 6 percent
// gives the tax. The period's result is rounded to whole dollars, halves away
// from zero.
#include <cstdint>

#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

struct MissouriYear {
    // Standard deduction: married, head of household, every other status.
    Extended Married, Head, Other;
    // A head of household deducts 3,500 and 1,200 for every exemption after
    // this one: (E - 1) x 1,200 from 2004 on. Before 2004 the formula counts
    // them from the fourth, (E - 4) x 1,200, so one to three exemptions give
    // back part of the 3,500.
    std::int32_t HeadFurtherAfter;
    // From 2001 on the federal tax deducted is at most 10,000 for a married
    // employee and 5,000 for every other status; before 2001 it has no limit.
    bool FedTaxLimited;
};

// clang-format off
constexpr Dated<MissouriYear> kMissouriYears[] = {
    {"01/01/2008", "Missouri Department of Revenue, withholding tax formula, 2008",
     {10900.0L, 8000.0L, 5450.0L, 1, true}},
    {"01/01/2007", "Missouri Department of Revenue, withholding tax formula, 2007",
     {10700.0L, 7850.0L, 5350.0L, 1, true}},
    {"01/01/2006", "Missouri Department of Revenue, withholding tax formula, 2006",
     {10300.0L, 7550.0L, 5150.0L, 1, true}},
    {"01/01/2005", "Missouri Department of Revenue, withholding tax formula, 2005",
     {10000.0L, 7300.0L, 5000.0L, 1, true}},
    {"01/01/2004", "Missouri Department of Revenue, withholding tax formula, 2004",
     {9700.0L, 7150.0L, 4850.0L, 1, true}},
    {"01/01/2003", "Missouri Department of Revenue, withholding tax formula, 2003",
     {7950.0L, 7000.0L, 4750.0L, 4, true}},
    {"01/01/2002", "Missouri Department of Revenue, withholding tax formula, 2002",
     {7850.0L, 6900.0L, 4700.0L, 4, true}},
    {"01/01/2001", "Missouri Department of Revenue, withholding tax formula, 2001",
     {7600.0L, 6650.0L, 4550.0L, 4, true}},
    // The married standard deduction of this formula is below the single one.
    {kEarliest, "Missouri Department of Revenue, withholding tax formula in force before 2001",
     {3675.0L, 6450.0L, 4400.0L, 4, false}},
};
// clang-format on

// Missouri's graduated schedule: 1.5 percent on the first 1,000, each further
// 1,000 at half a percent more, and 6 percent on everything above 9,000.
// Worked as the formula's loop over 1,000-dollar steps: upper bound U, lower
// bound L, tax so far T and rate R are each kept as a Real6 after every step,
// so the rate carries the rounding of its stores from step to step.
//
// A full step (U at or below the wages, and at most 9,000) makes the same
// stores whatever the wages are, so the loop's values after k full steps are
// worked out by the loop itself when the library is compiled; a call makes
// only the last step, T + R x (a - L), from the values of its k.
struct MissouriSteps {
    Real6Cell T[10], R[10], L[10];  // after 0 to 9 full steps
};

constexpr MissouriSteps FullStepsOfTheLoop() noexcept {
    MissouriSteps steps{};
    Real6 U = 1000.0L;
    Real6 L = 0.0L;
    Real6 T = 0.0L;
    Real6 R = 0.015L;
    for (int k = 0;; ++k) {
        steps.T[k] = T;
        steps.R[k] = R;
        steps.L[k] = L;
        if (U > 9000.0L) return steps;
        T = T + R * 1000.0L;
        R = R + 0.005L;
        L = U;
        U = U + 1000.0L;
    }
}

constexpr MissouriSteps kSteps = FullStepsOfTheLoop();
static_assert(kSteps.L[9] == 9000.0L && kSteps.R[9] > 0.0599L && kSteps.R[9] < 0.0601L,
              "nine full steps reach 9,000 at 6 percent");

Extended GraduatedTax(Extended wages) noexcept {  // wages: a Real6 value
    int k = 0;                                    // the full steps: upper bounds 1,000 to 9,000 at or below the wages
    for (int step = 1; step <= 9; ++step) k += static_cast<int>(!(1000.0L * Extended(step) > wages));
    return kSteps.T[k] + kSteps.R[k] * (wages - kSteps.L[k]);
}

}  // namespace

void Missouri(M2ZFrame& f) noexcept {
    const MissouriYear& y = InForce<kMissouriYears>(f.Engine);
    const bool married = f.StatusIs("M");

    if (married) {
        f.A = f.A - y.Married;
        if (f.E() >= 1) f.A = f.A - 1200.0L - Extended(f.E() - 1) * 1200.0L;
    } else if (f.StatusIs("H")) {
        f.A = f.A - y.Head;
        if (f.E() >= 1) f.A = f.A - 3500.0L - Extended(f.E() - y.HeadFurtherAfter) * 1200.0L;
    } else {
        f.A = f.A - y.Other;
        if (f.E() >= 1) f.A = f.A - 1200.0L - Extended(f.E() - 1) * 1200.0L;
    }

    const Extended fedTax = f.F();
    const Extended limit = married ? Extended(10000.0L) : 5000.0L;
    const Real6 G = y.FedTaxLimited && fedTax > limit ? limit : fedTax;
    f.A = f.A - G;

    f.Tax = GraduatedTax(f.A);
}

}  // namespace levycalc::m2z
