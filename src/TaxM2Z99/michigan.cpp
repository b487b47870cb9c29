// Michigan ("MI"): the personal exemption of the year per exemption comes off
// the annual wages, and the year's flat rate applies to the rest, whatever the
// filing status. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

struct MichiganYear {
    Extended Exemption;  // annual amount per exemption
    Extended Rate;
};

// clang-format off
constexpr Dated<MichiganYear> kMichiganYears[] = {
    {"01/01/2008", "Michigan Department of Treasury, income tax withholding tables, 2008", {3500.0L, 0.0435L}},
    {"01/01/2007", "Michigan Department of Treasury, income tax withholding tables, 2007", {3400.0L, 0.039L}},
    {"01/01/2006", "Michigan Department of Treasury, income tax withholding tables, 2006", {3300.0L, 0.039L}},
    {"01/01/2005", "Michigan Department of Treasury, income tax withholding tables, 2005", {3200.0L, 0.039L}},
    {"01/01/2004", "Michigan Department of Treasury, income tax withholding tables, 2004", {3100.0L, 0.039L}},
    {"01/01/2003", "Michigan Department of Treasury, income tax withholding tables, 2003", {3100.0L, 0.04L}},
    {"01/01/2002", "Michigan Department of Treasury, income tax withholding tables, 2002", {3000.0L, 0.041L}},
    {kEarliest, "Michigan Department of Treasury, income tax withholding tables in force before 2002",
     {2800.0L, 0.044L}},
};

// The published year where it departs: the rate of 4.35 percent took effect
// on 10/01/2007 (2007 House Bill 5194, raising the income tax from 3.9
// percent), where the rules keep 3.9 percent to the end of 2007.
constexpr Published<MichiganYear> kMichiganYearsPublished[] = {
    {"01/01/2008", kNoPublishedDeparture, kAsCompatible},
    {"10/01/2007", "Michigan Legislature, 2007 House Bill 5194, income tax rate 4.35 percent from 10/01/2007",
     MichiganYear{3400.0L, 0.0435L}},
    {kEarliest, kNoPublishedDeparture, kAsCompatible},
};
// clang-format on

}  // namespace

void Michigan(M2ZFrame& f) noexcept {
    const MichiganYear& year = InForceByRules<kMichiganYears, kMichiganYearsPublished>(f.Engine);
    f.A = f.A - f.PerExemption(year.Exemption);
    if (f.A < 1.0L) return;
    f.Tax = f.A * year.Rate;
    Departing(f.Engine, [&] {
        if (const MichiganYear* published = CorrectionNotApplied<kMichiganYearsPublished>(f.Engine))
            NoteDeparture(f.Engine, DepartureCode::MichiganRate2007, year.Rate, published->Rate, ValueForm::Rate);
    });
}

}  // namespace levycalc::m2z
