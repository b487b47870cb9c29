// Oregon ("OR"): the year's federal income tax comes off the annual wages, up
// to a limit; from 2007 a standard deduction follows. The married or single
// schedule gives the tax, less a credit per exemption. The married schedule
// serves the status "M" and every employee with three or more exemptions. The
// period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// The married schedule for the status "M" exactly, and for three or more
// exemptions whatever the status.
bool MarriedSchedule(const M2ZFrame& f) noexcept { return f.StatusIs("M") || f.E() >= 3; }

// A := W - G, G the year's federal income tax (FedTax x P, not stored), but no
// more than the cap is taken off. True when the cap is what comes off.
bool TakeOffFederalTax(M2ZFrame& f, Extended cap) noexcept {
    const Extended g = f.F();
    f.A = g > cap ? f.W - cap : f.W - g;
    return g > cap;
}

// Oregon Withholding Tax Formulas, 2007: 5 percent up to Low, 7 percent up to
// High, 9 percent above, with the whole-dollar base amounts at Low and High.
struct ScheduleFrom2007 {
    Extended Low, BaseAtLow, High, BaseAtHigh;
};
constexpr ScheduleFrom2007 kMarriedFrom2007{5700.0L, 285.0L, 14300.0L, 887.0L};
// 143 is 2,850 x 0.05 = 142.50 printed in whole dollars; 444 carries from it.
constexpr ScheduleFrom2007 kSingleFrom2007{2850.0L, 143.0L, 7150.0L, 444.0L};

void OregonFrom2007(M2ZFrame& f) noexcept {
    TakeOffFederalTax(f, 5500.0L);
    f.A = f.A - (f.StatusIs("M") ? Extended(3740.0L) : 1870.0L);  // standard deduction
    if (f.A < 1.0L) return;
    const ScheduleFrom2007& s = MarriedSchedule(f) ? kMarriedFrom2007 : kSingleFrom2007;
    if (f.A <= s.Low) f.Tax = f.A * 0.05L - f.PerExemption(165.0L);
    else if (f.A <= s.High) f.Tax = (f.A - s.Low) * 0.07L - f.PerExemption(165.0L) + s.BaseAtLow;
    else f.Tax = (f.A - s.High) * 0.09L - f.PerExemption(165.0L) + s.BaseAtHigh;
}

// Before 2007: nothing up to Zero, 7 percent from Zero up to Upper, 9 percent
// above Upper on top of the whole-dollar base at Upper. The bases are the
// printed ones: 7 percent of the middle bracket reaches them only to within a
// dollar (single 2003: 7,730 x 0.07 = 541.10 against 541).
struct ScheduleBefore2007 {
    Extended Zero, Upper, BaseAtUpper;
};

struct OregonPeriodBefore2007 {
    Extended FederalCap;  // most of the federal tax that comes off
    ScheduleBefore2007 Married, Single;
    Extended Credit;  // per exemption
};

// clang-format off
constexpr Dated<OregonPeriodBefore2007> kOregonBefore2007[] = {
    {"03/01/2003", "Oregon Department of Revenue, Withholding Tax Formulas, 03/01/2003",
     {3500.0L, {2725.0L, 16065.0L, 934.0L}, {300.0L, 8030.0L, 541.0L}, 147.0L}},
    {"01/01/2002", "Oregon Department of Revenue, Withholding Tax Formulas, 2002",
     {5000.0L, {2625.0L, 15880.0L, 928.0L}, {270.0L, 7940.0L, 537.0L}, 146.0L}},
    {kEarliest, "Oregon Department of Revenue, Withholding Tax Formulas, 2001",
     {3000.0L, {2860.0L, 13000.0L, 710.0L}, {1090.0L, 6800.0L, 400.0L}, 90.0L}},
};
// clang-format on

// In 2006 the state raised the federal tax subtraction's cap and the
// exemption credit; these rules keep those of 03/2003.
constexpr Cutover kOregon2006{"01/01/2006"};

void OregonBefore2007(M2ZFrame& f) noexcept {
    const OregonPeriodBefore2007& p = InForce<kOregonBefore2007>(f.Engine);
    const bool capped = TakeOffFederalTax(f, p.FederalCap);
    const auto note2006 = [&f] {
        Departing(f.Engine, [&] {
            if (OnOrAfter(f.Engine, kOregon2006)) NoteDeparture(f.Engine, DepartureCode::Oregon2006);
        });
    };
    // Taken when the cap limits the subtraction,
    if (capped) note2006();
    if (f.A < 1.0L) return;
    const ScheduleBefore2007& s = MarriedSchedule(f) ? p.Married : p.Single;
    if (f.A <= s.Zero) return;  // the zero bracket: nothing, whatever the exemptions
    if (f.A <= s.Upper) f.Tax = (f.A - s.Zero) * 0.07L - f.PerExemption(p.Credit);
    else f.Tax = (f.A - s.Upper) * 0.09L - f.PerExemption(p.Credit) + s.BaseAtUpper;
    // and when an exemption credit is taken.
    if (f.E() != 0) note2006();
}

// clang-format off
constexpr Dated<Block> kOregonFormulas[] = {
    {"01/01/2007", "Oregon Department of Revenue, Withholding Tax Formulas, 2007", OregonFrom2007},
    {kEarliest, "Oregon Department of Revenue, Withholding Tax Formulas in force before 2007", OregonBefore2007},
};
// clang-format on

}  // namespace

void Oregon(M2ZFrame& f) noexcept { InForce<kOregonFormulas>(f.Engine)(f); }

}  // namespace levycalc::m2z
