// Alabama ("AL"): a standard deduction, the annual federal income tax, personal
// and dependent exemptions, then 2, 4 and 5 percent brackets. From 2007 the
// standard deduction shrinks with the wages; before 2007 it is 20 percent of the
// wages up to a cap. The period's result is rounded to cents.
#include <cmath>

#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Alabama withholding formula, 2007 (Alabama Department of Revenue, Withholding
// Tax Tables and Instructions): the standard deduction of a schedule is its full
// amount for wages up to 20,000, one step less for each 500 or part of 500 above
// 20,000, and its floor amount for wages above 30,000.
struct DeductionSchedule {
    Extended Full;
    Extended Step;
    Extended Floor;
};

constexpr DeductionSchedule kSingleDeduction{2500.0L, 25.0L, 2000.0L};
constexpr DeductionSchedule kMarriedDeduction{7500.0L, 175.0L, 4000.0L};
constexpr DeductionSchedule kHeadOfFamilyDeduction{4700.0L, 135.0L, 2000.0L};

// Top of the 2 percent and of the 4 percent bracket; 5 percent above.
struct RateSchedule {
    Extended TwoPercentTop;
    Extended FourPercentTop;
};

constexpr RateSchedule kSingleRates{500.0L, 3000.0L};
constexpr RateSchedule kMarriedRates{1000.0L, 6000.0L};

Extended StandardDeduction(const DeductionSchedule& d, Extended wages) noexcept {  // wages: a Real6 value
    if (wages <= 20000.0L) return d.Full;
    if (wages > 30000.0L) return d.Floor;
    // One step for each whole 500 above 20,000, and one more for a part of 500.
    const Extended steps = (wages - 20000.0L) / 500.0L;
    const Extended wholeSteps = Trunc(steps);
    Real6Local reduction = wholeSteps * d.Step;
    if (steps - wholeSteps > 0.0L) reduction = reduction + d.Step;
    return d.Full - reduction;
}

// 5 percent above the 4 percent top, 4 percent down to the 2 percent top, 2
// percent on the rest, taken from the top down; a negative amount gives a
// negative tax.
void BracketsFromTheTop(A2LFrame& f, const RateSchedule& r) noexcept {
    if (f.A > r.FourPercentTop) {
        f.Tax = (f.A - r.FourPercentTop) * 0.05L;
        f.A = r.FourPercentTop;
    }
    if (f.A > r.TwoPercentTop) {
        f.Tax = f.Tax + (f.A - r.TwoPercentTop) * 0.04L;
        f.A = r.TwoPercentTop;
    }
    f.Tax = f.Tax + f.A * 0.02L;
}

void AlabamaFrom2007(A2LFrame& f) noexcept {
    f.Tax = 0.0L;
    const std::int32_t e = f.E();
    const bool married = f.StatusIs("M");
    const bool headOfFamily = f.StatusIs("H");
    // Without exemptions the employee is withheld for as single, whatever the
    // status; a status Alabama does not know takes no standard deduction.
    const bool single = e == 0 || f.StatusIs("S");

    const DeductionSchedule* deduction = single         ? &kSingleDeduction
                                         : married      ? &kMarriedDeduction
                                         : headOfFamily ? &kHeadOfFamilyDeduction
                                                        : nullptr;
    if (deduction) f.A = f.A - StandardDeduction(*deduction, f.W);
    f.A = f.A - f.F();

    if (e > 0) {
        f.A = f.A - (married || headOfFamily ? Extended(3000.0L) : 1500.0L);
        const Extended perDependent = f.W <= 20000.0L    ? Extended(1000.0L)
                                      : f.W <= 100000.0L ? Extended(500.0L)
                                                         : 300.0L;
        f.A = f.A - f.PerExemption(perDependent);
    }

    BracketsFromTheTop(f, single || headOfFamily ? kSingleRates : kMarriedRates);
}

// Alabama withholding formula before 2007: a standard deduction of 20 percent
// of the wages, capped at 4,000 for married employees and 2,000 for the others.
Extended TwentyPercentDeduction(Extended wages, Extended cap) noexcept {  // wages: a Real6 value
    return wages * 0.2L <= cap ? wages * 0.2L : cap;
}

void AlabamaBefore2007(A2LFrame& f) noexcept {
    f.Tax = 0.0L;
    const std::int32_t e = f.E();
    if (f.StatusIs("M") && e != 0) {
        f.A = f.A - TwentyPercentDeduction(f.A, 4000.0L) - f.F();
        // One exemption fewer than claimed at 300, where a payroll vendor's
        // reading takes 300 for each (3,000 + E x 300); no formula of these
        // years was found.
        f.A = e > 1 ? f.A - 3000.0L - Extended(e - 1) * 300.0L : f.A - 3000.0L;
        NoteDeparture(f.Engine, DepartureCode::AlabamaMarriedExemptions);
        if (f.A > 6000.0L) f.Tax = (f.A - 6000.0L) * 0.05L + 220.0L;
        else if (f.A > 1000.0L) f.Tax = (f.A - 1000.0L) * 0.04L + 20.0L;
        else if (f.A > 0.0L) f.Tax = f.A * 0.02L;
    } else if (f.StatusIs("S") || f.StatusIs("H") || e == 0) {
        f.A = f.A - TwentyPercentDeduction(f.A, 2000.0L) - f.F();
        if (e != 0) f.A = f.A - 1500.0L - f.PerExemption(300.0L);
        if (f.A > 3000.0L) f.Tax = (f.A - 3000.0L) * 0.05L + 110.0L;
        else if (f.A > 500.0L) f.Tax = (f.A - 500.0L) * 0.04L + 10.0L;
        else if (f.A > 0.0L) f.Tax = f.A * 0.02L;
    }
    // Exemptions claimed under a status Alabama does not know: nothing withheld.
}

// clang-format off
constexpr Dated<Block> kAlabamaFormulas[] = {
    {"01/01/2007", "Alabama Department of Revenue, withholding tax tables and instructions, 2007", AlabamaFrom2007},
    {kEarliest, "Alabama Department of Revenue, withholding tax tables and instructions in force before 2007",
     AlabamaBefore2007},
};
// clang-format on

}  // namespace

void Alabama(A2LFrame& f) noexcept { InForce<kAlabamaFormulas>(f.Engine)(f); }

}  // namespace levycalc::a2l
