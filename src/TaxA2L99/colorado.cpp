// Colorado ("CO"): the annual wages less an amount per withholding allowance,
// taxed at one rate above a threshold that depends on the marital status. The
// period's result is rounded to whole dollars.
#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

struct ColoradoAmounts {
    Extended PerAllowance;
    Extended MarriedThreshold;
    Extended OtherThreshold;
    Extended Rate;
};

// Colorado Department of Revenue, Colorado Income Tax Withholding Tables for
// Employers (DR 1098), annual percentage method: the editions in force from
// each date.
// clang-format off
constexpr Dated<ColoradoAmounts> kColoradoAmounts[] = {
    {"01/01/2007", "Colorado Department of Revenue, DR 1098 (2007)", {3400.0L, 7200.0L, 1900.0L, 0.0463L}},
    {"01/01/2006", "Colorado Department of Revenue, DR 1098 (2006)", {3300.0L, 7000.0L, 1850.0L, 0.0463L}},
    {"01/01/2001", "Colorado Department of Revenue, DR 1098 (2001)", {2850.0L, 6150.0L, 1650.0L, 0.0463L}},
    {kEarliest, "Colorado Department of Revenue, DR 1098 (2000)", {2750.0L, 4450.0L, 1550.0L, 0.05L}},
};
// clang-format on

}  // namespace

void Colorado(A2LFrame& f) noexcept {
    const ColoradoAmounts& c = InForce<kColoradoAmounts>(f.Engine);
    f.A = f.A - f.PerExemption(c.PerAllowance);
    if (f.A < 0.0L) return;
    const Extended threshold = f.StatusIs("M") ? c.MarriedThreshold : c.OtherThreshold;
    if (f.A > threshold) f.Tax = (f.A - threshold) * c.Rate;
}

}  // namespace levycalc::a2l
