// Arizona ("AZ"): the withholding is a percentage of the federal income tax
// withheld. The employee elects the percentage on Arizona Form A-4, and the
// record carries it in place of an exemption count; an election below the
// lowest percentage offered (none made) takes the default percentages by annual
// wages. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

struct ArizonaPercentages {
    std::int32_t LowestElection;  // elections from here to 98 percent are taken as given
    Extended HigherWageRate;      // default above 15,000 of annual wages
};

// clang-format off
constexpr Dated<ArizonaPercentages> kArizonaPercentages[] = {
    {"01/01/2002", "Arizona Department of Revenue, Form A-4, 2002", {18, 0.18L}},
    {kEarliest, "Arizona Department of Revenue, Form A-4 in force before 2002", {17, 0.20L}},
};
// clang-format on

}  // namespace

void Arizona(A2LFrame& f) noexcept {
    const ArizonaPercentages& p = InForce<kArizonaPercentages>(f.Engine);
    const std::int32_t percent = f.E();
    if (percent < p.LowestElection) f.Tax = f.A <= 15000.0L ? f.F() * 0.10L : f.F() * p.HigherWageRate;
    else if (percent < 99) f.Tax = f.F() * (Extended(percent) * 0.01L);
    // 99 percent or more is no valid election: nothing is withheld.
}

}  // namespace levycalc::a2l
