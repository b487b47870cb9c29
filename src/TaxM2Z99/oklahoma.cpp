// Oklahoma ("OK"): from 2006, 1,000 per exemption comes off the annual wages
// and the annual table gives the tax. From 2001 to 2005 the wages up to 22,560
// go through the table after a standard deduction, the exemptions and an
// estimate of the federal income tax, and the wages above 22,560 are taxed at a
// flat rate. Before 2001 the estimate and the table take the whole wages, and
// the wages above 22,560 are taxed at 6.75 percent besides. "M" and "H" take the
// married table (before 2001 "H" has a table of its own), every other letter the
// single table. The period's result is rounded to whole dollars.
#include <span>

#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Oklahoma withholding tables, 2007: annual amounts.
// clang-format off
constexpr BracketRow kOklahomaSingle2007[] = {
    {0.0L, 0.0L, 0.0L},              {2750.0L, 0.0L, 0.005L},         {3750.0L, 5.0L, 0.01L},
    {5250.0L, 20.0L, 0.02L},         {6500.0L, 45.0L, 0.03L},         {7650.0L, 79.50L, 0.04L},
    {9950.0L, 171.50L, 0.05L},       {11450.0L, 246.50L, 0.0565L},
};
constexpr BracketRow kOklahomaMarried2007[] = {
    {0.0L, 0.0L, 0.0L},              {5500.0L, 0.0L, 0.005L},         {7500.0L, 10.0L, 0.01L},
    {10500.0L, 40.0L, 0.02L},        {13000.0L, 90.0L, 0.03L},        {15300.0L, 159.0L, 0.04L},
    {17700.0L, 255.0L, 0.05L},       {20500.0L, 395.0L, 0.0565L},
};
static_assert(BaseTaxCarries(kOklahomaSingle2007, kCent) && BaseTaxCarries(kOklahomaMarried2007, kCent));

// Oklahoma withholding tables, 2006.
constexpr BracketRow kOklahomaSingle2006[] = {
    {0.0L, 0.0L, 0.0L},              {2000.0L, 0.0L, 0.005L},         {3000.0L, 5.0L, 0.01L},
    {4500.0L, 20.0L, 0.02L},         {5750.0L, 45.0L, 0.03L},         {6900.0L, 79.50L, 0.04L},
    {9200.0L, 171.50L, 0.05L},       {10700.0L, 246.50L, 0.06L},      {12500.0L, 354.50L, 0.0625L},
};
static_assert(BaseTaxCarries(kOklahomaSingle2006, kCent));
// The bases of rows 6 and 8 are kept as the table prints them: the rows below
// carry to 255 at 15,200 (printed 255.50) and to 755 at 24,000 (printed 755.50);
// row 7's 395 follows from 255, not from the printed 255.50. The chain is
// checked up to row 5.
constexpr BracketRow kOklahomaMarried2006[] = {
    {0.0L, 0.0L, 0.0L},              {3000.0L, 0.0L, 0.005L},         {5000.0L, 10.0L, 0.01L},
    {8000.0L, 40.0L, 0.02L},         {10500.0L, 90.0L, 0.03L},        {12800.0L, 159.0L, 0.04L},
    {15200.0L, 255.50L, 0.05L},      {18000.0L, 395.0L, 0.06L},       {24000.0L, 755.50L, 0.0625L},
};
static_assert(BaseTaxCarries(std::span(kOklahomaMarried2006).first(6), kCent));

// Oklahoma withholding tables in force before 2006: the single table of every
// date before 2006, eleven rows.
constexpr BracketRow kOklahomaSingleBefore2006[] = {
    {0.0L, 0.0L, 0.005L},            {1000.0L, 5.0L, 0.01L},          {2500.0L, 20.0L, 0.02L},
    {3750.0L, 45.0L, 0.03L},         {4900.0L, 79.50L, 0.04L},        {6100.0L, 127.50L, 0.05L},
    {7500.0L, 197.50L, 0.06L},       {9000.0L, 287.50L, 0.07L},       {10500.0L, 392.50L, 0.08L},
    {12500.0L, 552.50L, 0.09L},      {16000.0L, 867.50L, 0.10L},
};
static_assert(BaseTaxCarries(kOklahomaSingleBefore2006, kCent));

// Oklahoma withholding tables, 2002 to 2005, married. Row 6's base is kept as
// the table prints it, 272.50: the rows below carry to 272 at 12,000, and row
// 7's 347 follows from 272. The chain is checked up to row 5 and from row 7 on.
constexpr BracketRow kOklahomaMarried2002[] = {
    {0.0L, 0.0L, 0.005L},            {2000.0L, 10.0L, 0.01L},         {5000.0L, 40.0L, 0.02L},
    {7500.0L, 90.0L, 0.03L},         {8900.0L, 132.0L, 0.04L},        {10400.0L, 192.0L, 0.05L},
    {12000.0L, 272.50L, 0.06L},      {13250.0L, 347.0L, 0.07L},       {15000.0L, 469.50L, 0.08L},
    {18000.0L, 709.50L, 0.09L},
};
static_assert(BaseTaxCarries(std::span(kOklahomaMarried2002).first(6), kCent) &&
              BaseTaxCarries(std::span(kOklahomaMarried2002).subspan(7), kCent));
// clang-format on

// A payroll vendor's coding of the state's 1999 table (its last change before
// 2002), which married and head of household share: the married table of 2001
// and the head-of-household table before 2001. It prints row 0's rate as 0.05;
// its row 1 base of 10 = 0.005 x 2,000 shows the rate is 0.005.
// clang-format off
constexpr BracketRow kOklahomaMarried1999[] = {
    {0.0L, 0.0L, 0.005L},            {2000.0L, 10.0L, 0.01L},         {5000.0L, 40.0L, 0.02L},
    {7500.0L, 90.0L, 0.03L},         {8900.0L, 132.0L, 0.04L},        {10400.0L, 192.0L, 0.05L},
    {12000.0L, 272.0L, 0.06L},       {13250.0L, 347.0L, 0.07L},       {15000.0L, 469.50L, 0.08L},
    {18000.0L, 709.50L, 0.09L},
};
static_assert(BaseTaxCarries(kOklahomaMarried1999, kCent));
// clang-format on

// 2001 to 2005: the estimate of the annual federal income tax, of
// X = A - federal allowance x E - S: 10 percent of X up to L, and above L
// either 15 percent of the part above L plus B (2003 to 2005) or 15 percent of
// the whole X (2001 and 2002, where S is the year's federal standard deduction).
struct EstimateAmounts {
    Extended S;  // standard deduction, 2003 to 2005
    Extended L;  // top of the 10 percent bracket
    Extended B;  // the estimate at L, 2003 to 2005
};

struct FederalEstimate {
    EstimateAmounts MarriedOrHead;  // the status "M" or "H"
    EstimateAmounts Other;          // every other status
    bool Stepped;                   // 2003 to 2005; otherwise the 2001 and 2002 form
};

struct OklahomaPeriod;
using OklahomaFormula = void (*)(M2ZFrame&, const OklahomaPeriod&) noexcept;

struct OklahomaPeriod {
    OklahomaFormula Formula;
    MarriedHeadOrSingle Tables;  // Head: the married table from 2001
    FederalEstimate Estimate;    // 2001 to 2005
    Extended AboveCapRate;       // on the wages above 22,560, before 2006
};

constexpr Extended kWageCap = 22560.0L;

// 15 percent of the capped wages, at least 1,000 and at most 2,000; not stored.
Extended StandardDeduction(Extended capped) noexcept {
    Extended d = capped * 0.15L;
    if (d < 1000.0L) d = 1000.0L;
    else if (d > 2000.0L) d = 2000.0L;
    return d;
}

void OklahomaFrom2006(M2ZFrame& f, const OklahomaPeriod& period) noexcept {
    f.A = f.W - f.PerExemption(1000.0L);
    if (f.A < 1.0L) return;
    const BracketSet rows = period.Tables.For(f.StatusLetter());
    f.Tax = f.BracketTaxOfA(rows);
    // The 2006 married rows with the printed bases 255.50 and 755.50 (above).
    Departing(f.Engine, [&] {
        const BracketRow* row = &f.RowOf(rows);
        if (row == &kOklahomaMarried2006[6] || row == &kOklahomaMarried2006[8])
            NoteDeparture(f.Engine, DepartureCode::OklahomaMarriedBases2006);
    });
}

void Oklahoma2001To2005(M2ZFrame& f, const OklahomaPeriod& period) noexcept {
    f.A = f.W;
    if (f.W > kWageCap) f.A = kWageCap;
    const Extended d = StandardDeduction(f.A);

    const bool marriedOrHead = f.StatusIs("M") || f.StatusIs("H");
    const FederalEstimate& estimate = period.Estimate;
    const EstimateAmounts& amounts = marriedOrHead ? estimate.MarriedOrHead : estimate.Other;
    Extended s = amounts.S;
    if (!estimate.Stepped) s = marriedOrHead ? f.Engine.StdDeductionMarried : f.Engine.StdDeductionSingle;
    const Extended x = f.A - f.PerExemption(f.Engine.AllowanceAmount) - s;
    Extended fed;
    if (x <= amounts.L) fed = x * 0.10L;
    else if (estimate.Stepped) fed = (x - amounts.L) * 0.15L + amounts.B;
    else fed = x * 0.15L;
    if (fed < 0.0L) fed = 0.0L;

    f.A = f.A - f.PerExemption(1000.0L) - d - fed;
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(period.Tables.For(f.StatusLetter()));
    if (f.W > kWageCap) f.Tax = f.Tax + (f.W - kWageCap) * period.AboveCapRate;
}

void OklahomaBefore2001(M2ZFrame& f, const OklahomaPeriod& period) noexcept {
    const Extended capped = f.W > kWageCap ? kWageCap : static_cast<Extended>(f.W);
    const Extended d = StandardDeduction(capped);
    // The federal estimate: 15 percent of the wages less 2,750 per exemption and
    // 4,300 for the status "S" or "H", 7,200 for any other.
    Extended x = f.W - f.PerExemption(2750.0L) - ((f.StatusIs("S") || f.StatusIs("H")) ? Extended(4300.0L) : 7200.0L);
    if (x < 0.0L) x = 0.0L;

    f.A = f.W - f.PerExemption(1000.0L) - d - x * 0.15L;
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(period.Tables.For(f.StatusLetter()));
    if (f.W > kWageCap) {
        Extended above = (f.W - kWageCap) * period.AboveCapRate;
        if (f.StatusIs("M")) above = above * 1.16L;
        f.Tax = f.Tax + above;
    }
}

constexpr MarriedHeadOrSingle kOklahomaTables2002{kOklahomaMarried2002, kOklahomaMarried2002,
                                                  kOklahomaSingleBefore2006};

// 2001 and 2002: S is the year's federal standard deduction.
constexpr FederalEstimate kEstimateBefore2003{{0.0L, 12000.0L, 0.0L}, {0.0L, 6000.0L, 0.0L}, false};

// clang-format off
constexpr Dated<OklahomaPeriod> kOklahomaPeriods[] = {
    {"01/01/2007", "Oklahoma Tax Commission, withholding tables, 2007",
     {OklahomaFrom2006, {kOklahomaMarried2007, kOklahomaMarried2007, kOklahomaSingle2007}, {}, 0.0L}},
    {"01/01/2006", "Oklahoma Tax Commission, withholding tables, 2006",
     {OklahomaFrom2006, {kOklahomaMarried2006, kOklahomaMarried2006, kOklahomaSingle2006}, {}, 0.0L}},
    {"01/01/2005", "Oklahoma Tax Commission, withholding formula, 2005",
     {Oklahoma2001To2005, kOklahomaTables2002,
      {{10000.0L, 14600.0L, 1460.0L}, {5000.0L, 7300.0L, 730.0L}, true}, 0.0665L}},
    {"01/01/2004", "Oklahoma Tax Commission, withholding formula, 2004",
     {Oklahoma2001To2005, kOklahomaTables2002,
      {{9700.0L, 14300.0L, 1430.0L}, {4850.0L, 7150.0L, 715.0L}, true}, 0.0665L}},
    {"01/01/2003", "Oklahoma Tax Commission, withholding formula, 2003",
     {Oklahoma2001To2005, kOklahomaTables2002,
      {{7950.0L, 12000.0L, 1200.0L}, {4750.0L, 6000.0L, 600.0L}, true}, 0.07L}},
    {"01/01/2002", "Oklahoma Tax Commission, withholding formula, 2002",
     {Oklahoma2001To2005, kOklahomaTables2002, kEstimateBefore2003, 0.07L}},
    {"01/01/2001",
     "Oklahoma Tax Commission, withholding formula, 2001; married table: payroll vendor's coding (Viewpoint), "
     "Oklahoma, 1999 table",
     {Oklahoma2001To2005, {kOklahomaMarried1999, kOklahomaMarried1999, kOklahomaSingleBefore2006},
      kEstimateBefore2003, 0.0675L}},
    // No married table of these dates was found (the state's had eleven rows on
    // the single thresholds): the married table of 2001, the nearest known,
    // stands in for it.
    {kEarliest,
     "Oklahoma Tax Commission, withholding formula in force before 2001; married and head-of-household tables: "
     "payroll vendor's coding (Viewpoint), Oklahoma, 1999 table",
     {OklahomaBefore2001, {kOklahomaMarried1999, kOklahomaMarried1999, kOklahomaSingleBefore2006}, {}, 0.0675L}},
};
// clang-format on

}  // namespace

void Oklahoma(M2ZFrame& f) noexcept {
    const OklahomaPeriod& period = InForce<kOklahomaPeriods>(f.Engine);
    period.Formula(f, period);
}

}  // namespace levycalc::m2z
