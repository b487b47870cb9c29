// Iowa ("IA"): the annual federal income tax and a standard deduction come off
// the annual wages, the annual withholding table applies, and a credit per
// exemption is taken off the tax. One table for every status. The period's
// result is rounded to cents.
#include <cstdint>

#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Iowa Department of Revenue, Iowa Withholding Tax Guide, rate tables effective
// 04/01/2006: rate table for the computer formula (annual).
// clang-format off
constexpr BracketRow kIowaRows2006[] = {
    {0.0L, 0.0L, 0.0036L},         {1300.0L, 4.68L, 0.0072L},     {2600.0L, 14.04L, 0.0243L},
    {5200.0L, 77.22L, 0.045L},     {11700.0L, 369.72L, 0.0612L},  {19500.0L, 847.08L, 0.0648L},
    {26000.0L, 1268.28L, 0.068L},  {39000.0L, 2152.28L, 0.0792L}, {58500.0L, 3696.68L, 0.0898L},
};
static_assert(BaseTaxCarries(kIowaRows2006, kCent));

// Iowa Department of Revenue, Iowa Withholding Tax Booklet and Tax Tables, 2005:
// rate table for the computer formula (annual), in force until 03/31/2006.
constexpr BracketRow kIowaRowsBefore2006[] = {
    {0.0L, 0.0L, 0.0036L},         {1100.0L, 3.96L, 0.0072L},     {2150.0L, 11.52L, 0.0243L},
    {4300.0L, 63.77L, 0.0486L},    {9750.0L, 328.64L, 0.0653L},   {16250.0L, 753.09L, 0.0698L},
    {22000.0L, 1154.44L, 0.0752L}, {33000.0L, 1981.64L, 0.0842L}, {49000.0L, 3328.84L, 0.0898L},
};
static_assert(BaseTaxCarries(kIowaRowsBefore2006, kCent));
// clang-format on

// 40 for every exemption.
Extended CreditFlat40(std::int32_t exemptions) noexcept { return Extended(exemptions) * 40.0L; }

// Up to two exemptions, 20 each; from three on, 40 for the first two together
// and 40 for each further one.
Extended CreditBefore2006(std::int32_t exemptions) noexcept {
    if (exemptions < 3) return Extended(exemptions) * 20.0L;
    return 40.0L + (Extended(exemptions) - 2.0L) * 40.0L;
}

struct IowaPeriod {
    Extended DeductionFewer;  // standard deduction with 0 or 1 exemption
    Extended DeductionTwo;    // standard deduction with 2 or more exemptions
    Extended (*Credit)(std::int32_t exemptions) noexcept;
    BracketSet Rows;
};

constexpr Dated<IowaPeriod> kIowaPeriods[] = {
    {"04/01/2006",
     "Iowa Department of Revenue, withholding formula, April 2006",
     {1650.0L, 4060.0L, CreditFlat40, kIowaRows2006}},
    {kEarliest,
     "Iowa Department of Revenue, withholding formula in force before April 2006",
     {1500.0L, 3600.0L, CreditBefore2006, kIowaRowsBefore2006}},
};

}  // namespace

void Iowa(A2LFrame& f) noexcept {
    const IowaPeriod& period = InForce<kIowaPeriods>(f.Engine);
    // The federal tax comes off first, then the standard deduction.
    f.A = f.A - f.F() - (f.E() < 2 ? period.DeductionFewer : period.DeductionTwo);
    if (f.A >= 1.0L) {
        f.Tax = f.BracketTaxOfA(period.Rows);
    }
    // The credit is taken even when no bracket tax is due.
    f.Tax = f.Tax - period.Credit(f.E());
}

}  // namespace levycalc::a2l
