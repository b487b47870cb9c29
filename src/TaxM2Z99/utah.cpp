// Utah ("UT"): from 2008 the row of the annual table that holds the whole
// annual wages gives a rate on all of them, less a credit of 125 per exemption;
// before 2008 the year's exemption amount per exemption comes off and the
// annual table gives the ordinary bracket tax. Married for the status letter M,
// single for every other letter. The period's result is rounded to cents. The
// published rules apply the state's formula of February 2008 from that date.
#include <cstddef>

#include "STRunit/dates.h"
#include "STRunit/rule_sets.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Utah withholding tables, 2008. Whole-amount form: every BaseTax is 0 and the
// tax of wages x in their row is Rate x x, so the tax steps up at each
// threshold (6,600 single gives 0, 6,600.01 gives 66.00). Rows 5 and 6 carry
// the same rate, as given.
// clang-format off
constexpr BracketRow kUtahSingle2008[] = {
    {0.0L, 0.0L, 0.0L},
    {6600.0L, 0.0L, 0.01L},
    {8200.0L, 0.0L, 0.02L},
    {11000.0L, 0.0L, 0.03L},
    {14700.0L, 0.0L, 0.04L},
    {21100.0L, 0.0L, 0.05L},
    {39800.0L, 0.0L, 0.05L},
};
constexpr BracketRow kUtahMarried2008[] = {
    {0.0L, 0.0L, 0.0L},
    {13200.0L, 0.0L, 0.01L},
    {16400.0L, 0.0L, 0.02L},
    {22000.0L, 0.0L, 0.03L},
    {29400.0L, 0.0L, 0.04L},
    {42200.0L, 0.0L, 0.05L},
    {79600.0L, 0.0L, 0.05L},
};
// clang-format on

// The married thresholds are twice the single ones, at the same rates, and
// every BaseTax is 0.
consteval bool MarriedDoublesSingle(BracketSet married, BracketSet single) {
    if (married.size() != single.size()) return false;
    for (std::size_t k = 0; k < single.size(); ++k) {
        if (married[k].Threshold != Real6(2.0L * single[k].Threshold)) return false;
        if (married[k].Rate != single[k].Rate) return false;
        if (married[k].BaseTax != 0.0L || single[k].BaseTax != 0.0L) return false;
        if (k > 0 && !(single[k - 1].Threshold < single[k].Threshold)) return false;
    }
    return true;
}
static_assert(MarriedDoublesSingle(kUtahMarried2008, kUtahSingle2008));

// Utah withholding tables, 2007. The bases are printed in whole dollars.
// clang-format off
constexpr BracketRow kUtahSingle2007[] = {
    {0.0L, 0.0L, 0.0L},
    {2630.0L, 0.0L, 0.023L},
    {3630.0L, 23.0L, 0.031L},
    {4630.0L, 54.0L, 0.04L},
    {5630.0L, 94.0L, 0.049L},
    {6630.0L, 143.0L, 0.057L},
    {8130.0L, 229.0L, 0.065L},
};
constexpr BracketRow kUtahMarried2007[] = {
    {0.0L, 0.0L, 0.0L},
    {2630.0L, 0.0L, 0.023L},
    {4630.0L, 46.0L, 0.031L},
    {6630.0L, 108.0L, 0.04L},
    {8630.0L, 188.0L, 0.049L},
    {10630.0L, 286.0L, 0.057L},
    {13630.0L, 457.0L, 0.065L},
};
static_assert(BaseTaxCarries(kUtahSingle2007, kDollar) && BaseTaxCarries(kUtahMarried2007, kDollar));

// Utah withholding tables, 2002 (in force to the end of 2006). Whole-dollar
// bases.
constexpr BracketRow kUtahSingle2002[] = {
    {0.0L, 0.0L, 0.0L},
    {2300.0L, 0.0L, 0.023L},
    {3163.0L, 20.0L, 0.031L},
    {4026.0L, 47.0L, 0.04L},
    {4888.0L, 81.0L, 0.049L},
    {5750.0L, 123.0L, 0.057L},
    {6613.0L, 172.0L, 0.065L},
};
constexpr BracketRow kUtahMarried2002[] = {
    {0.0L, 0.0L, 0.0L},
    {2300.0L, 0.0L, 0.023L},
    {4026.0L, 40.0L, 0.031L},
    {5750.0L, 93.0L, 0.04L},
    {7476.0L, 162.0L, 0.049L},
    {9200.0L, 246.0L, 0.057L},
    {10926.0L, 344.0L, 0.065L},
};
static_assert(BaseTaxCarries(kUtahSingle2002, kDollar) && BaseTaxCarries(kUtahMarried2002, kDollar));

// Utah withholding tables in force before 2002. Whole-dollar bases.
constexpr BracketRow kUtahSingleBefore2002[] = {
    {0.0L, 0.0L, 0.0L},
    {2090.0L, 0.0L, 0.023L},
    {2840.0L, 17.0L, 0.031L},
    {3590.0L, 40.0L, 0.039L},
    {4340.0L, 69.0L, 0.048L},
    {5090.0L, 105.0L, 0.056L},
    {5840.0L, 147.0L, 0.065L},
};
constexpr BracketRow kUtahMarriedBefore2002[] = {
    {0.0L, 0.0L, 0.0L},
    {2090.0L, 0.0L, 0.023L},
    {3590.0L, 35.0L, 0.031L},
    {5090.0L, 82.0L, 0.039L},
    {6590.0L, 141.0L, 0.048L},
    {8090.0L, 213.0L, 0.056L},
    {9590.0L, 297.0L, 0.065L},
};
static_assert(BaseTaxCarries(kUtahSingleBefore2002, kDollar) && BaseTaxCarries(kUtahMarriedBefore2002, kDollar));
// clang-format on

enum class UtahMethod {
    CreditPerExemption,       // rate on the whole wages, then Amount off the tax per exemption
    ExemptionAmountOffWages,  // Amount off the wages per exemption, then the bracket tax
};

struct UtahPeriod {
    UtahMethod Method;
    Extended Amount;  // the credit or the exemption amount, per exemption
    MarriedOrSingle Tables;
};

// clang-format off
constexpr Dated<UtahPeriod> kUtahPeriods[] = {
    {"01/01/2008", "Utah State Tax Commission, withholding tables, 2008",
     {UtahMethod::CreditPerExemption, 125.0L, {kUtahMarried2008, kUtahSingle2008}}},
    {"01/01/2007", "Utah State Tax Commission, withholding tables, 2007",
     {UtahMethod::ExemptionAmountOffWages, 2040.0L, {kUtahMarried2007, kUtahSingle2007}}},
    {"01/01/2002", "Utah State Tax Commission, withholding tables, 2002",
     {UtahMethod::ExemptionAmountOffWages, 1800.0L, {kUtahMarried2002, kUtahSingle2002}}},
    {kEarliest, "Utah State Tax Commission, withholding tables in force before 2002",
     {UtahMethod::ExemptionAmountOffWages, 1620.0L, {kUtahMarriedBefore2002, kUtahSingleBefore2002}}},
};
// clang-format on

void UtahTables(M2ZFrame& f) noexcept {
    const UtahPeriod& period = InForce<kUtahPeriods>(f.Engine);
    const BracketSet rows = period.Tables.For(f.StatusLetter());
    if (period.Method == UtahMethod::CreditPerExemption) {
        // Nothing comes off the wages: the row is that of W itself (A is W here).
        if (f.W < 1.0L) return;
        const BracketRow& row = f.BracketRowOfA(rows);
        f.Tax = row.BaseTax + row.Rate * f.W;
        f.Tax = f.Tax - f.PerExemption(period.Amount);
        return;
    }
    f.A = f.A - f.PerExemption(period.Amount);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(rows);
}

// Utah withholding from February 2008 (Publication 14: the tables have not
// changed since Feb. 2008; NFC TAXES 08-18): 5 percent of the annual wages,
// less the withholding allowance, 125 per allowance plus a base of 250 (single)
// or 375 (married), reduced by 1.3 percent of the wages above 12,000 (single)
// or 18,000 (married), not below zero. The rules keep the first 2008 table.
// The division by the pay periods is rounded to cents: the state's rounding
// to the dollar is known only from a payroll vendor's reading.
struct UtahAllowance {
    Extended Base;
    Extended ReducedAbove;
};
constexpr UtahAllowance kUtahSingleAllowance{250.0L, 12000.0L};
constexpr UtahAllowance kUtahMarriedAllowance{375.0L, 18000.0L};
constexpr Extended kUtahRate = 0.05L;
constexpr Extended kUtahPerAllowance = 125.0L;
constexpr Extended kUtahReductionRate = 0.013L;

void UtahSingleRate(M2ZFrame& f) noexcept {
    const UtahAllowance& base = f.StatusLetter() == 'M' ? kUtahMarriedAllowance : kUtahSingleAllowance;
    const StoredAmount grossTax(f.Engine, "wages x 5%", f.W * kUtahRate);
    StoredAmount above(f.Engine, "wages above the reduction's start", f.W - base.ReducedAbove);
    if (above < 0.0L) above = 0.0L;
    StoredAmount allowance(f.Engine, "withholding allowance", base.Base + f.PerExemption(kUtahPerAllowance));
    allowance = allowance - above * kUtahReductionRate;
    if (allowance < 0.0L) allowance = 0.0L;
    f.Tax = grossTax - allowance;
}

// clang-format off
constexpr Dated<Block> kUtahFormulas[] = {
    {kEarliest, "Utah State Tax Commission, withholding tables, the edition of each period of the tables' own list",
     UtahTables},
};
constexpr Published<Block> kUtahFormulasPublished[] = {
    {"02/01/2008", "Utah State Tax Commission, Publication 14 (tables unchanged since Feb. 2008); USDA National "
                   "Finance Center, TAXES 08-18 (April 4, 2008)",
     UtahSingleRate},
    {kEarliest, kNoPublishedDeparture, kAsCompatible},
};
// clang-format on

}  // namespace

void Utah(M2ZFrame& f) noexcept {
    InForceByRules<kUtahFormulas, kUtahFormulasPublished>(f.Engine)(f);
    Departing(f.Engine, [&] {
        if (!OnOrAfter(f.Engine, kUtahFormulasPublished[0].From)) return;
        // From February 2008 these rules keep the first 2008 table where the
        // state's formula applies (the published rules apply it): taken when
        // the table gives the tax, that is for wages of 1 or more.
        if (CorrectionNotApplied<kUtahFormulasPublished>(f.Engine) && !(f.W < 1.0L))
            NoteDeparture(f.Engine, DepartureCode::UtahFormula2008);
        // Either formula's tax is rounded to cents, where a payroll vendor
        // rounds Utah's to the dollar: taken when there is a tax to round.
        if (f.Tax > 0.0L) NoteDeparture(f.Engine, DepartureCode::UtahRounding2008);
    });
}

}  // namespace levycalc::m2z
