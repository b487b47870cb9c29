// Idaho ("ID"): an allowance per exemption, then the annual withholding table of
// the period (married, or single for every other letter, head of household
// included). From 2001 the tables' base amounts are whole dollars. The period's
// result is rounded to whole dollars. The tables are those of the Idaho State
// Tax Commission's guide to Idaho income tax withholding (EPB00006): percentage
// computation, annual payroll period.
#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Idaho percentage computation table 2005 (effective 01/01/2005), married.
// clang-format off
constexpr BracketRow kIdahoMarried2005[] = {
    {0.0L, 0.0L, 0.0L},           {6800.0L, 0.0L, 0.016L},      {9118.0L, 37.0L, 0.036L},
    {11436.0L, 120.0L, 0.041L},   {13754.0L, 215.0L, 0.051L},   {16072.0L, 333.0L, 0.061L},
    {18388.0L, 474.0L, 0.071L},   {24184.0L, 886.0L, 0.074L},   {53156.0L, 3030.0L, 0.078L},
};
static_assert(BaseTaxCarries(kIdahoMarried2005, kDollar));
// Idaho percentage computation table 2005, single (head of household included).
constexpr BracketRow kIdahoSingle2005[] = {
    {0.0L, 0.0L, 0.0L},           {1800.0L, 0.0L, 0.016L},      {2959.0L, 19.0L, 0.036L},
    {4118.0L, 61.0L, 0.041L},     {5277.0L, 109.0L, 0.051L},    {6436.0L, 168.0L, 0.061L},
    {7594.0L, 239.0L, 0.071L},    {10492.0L, 445.0L, 0.074L},   {24978.0L, 1517.0L, 0.078L},
};
static_assert(BaseTaxCarries(kIdahoSingle2005, kDollar));

// Idaho percentage computation table effective 07/01/2004, married.
constexpr BracketRow kIdahoMarried2004[] = {
    {0.0L, 0.0L, 0.0L},           {6600.0L, 0.0L, 0.016L},      {8858.0L, 36.0L, 0.036L},
    {11116.0L, 117.0L, 0.041L},   {13374.0L, 210.0L, 0.051L},   {15630.0L, 325.0L, 0.061L},
    {17888.0L, 463.0L, 0.071L},   {23532.0L, 864.0L, 0.074L},   {51754.0L, 2952.0L, 0.078L},
};
static_assert(BaseTaxCarries(kIdahoMarried2004, kDollar));
// Idaho percentage computation table effective 07/01/2004, single.
constexpr BracketRow kIdahoSingle2004[] = {
    {0.0L, 0.0L, 0.0L},           {1750.0L, 0.0L, 0.016L},      {2879.0L, 18.0L, 0.036L},
    {4008.0L, 59.0L, 0.041L},     {5137.0L, 105.0L, 0.051L},    {6265.0L, 163.0L, 0.061L},
    {7394.0L, 232.0L, 0.071L},    {10216.0L, 432.0L, 0.074L},   {24327.0L, 1476.0L, 0.078L},
};
static_assert(BaseTaxCarries(kIdahoSingle2004, kDollar));

// Idaho percentage computation table 2001 (effective 01/01/2001), married.
constexpr BracketRow kIdahoMarried2001[] = {
    {0.0L, 0.0L, 0.0L},           {6200.0L, 0.0L, 0.016L},      {8312.0L, 34.0L, 0.036L},
    {10426.0L, 110.0L, 0.041L},   {12538.0L, 197.0L, 0.051L},   {14652.0L, 305.0L, 0.061L},
    {16764.0L, 434.0L, 0.071L},   {22048.0L, 809.0L, 0.074L},   {48458.0L, 2763.0L, 0.078L},
};
static_assert(BaseTaxCarries(kIdahoMarried2001, kDollar));
// Idaho percentage computation table 2001, single.
constexpr BracketRow kIdahoSingle2001[] = {
    {0.0L, 0.0L, 0.0L},           {1650.0L, 0.0L, 0.016L},      {2706.0L, 17.0L, 0.036L},
    {3763.0L, 55.0L, 0.041L},     {4819.0L, 98.0L, 0.051L},     {5876.0L, 152.0L, 0.061L},
    {6932.0L, 216.0L, 0.071L},    {9573.0L, 404.0L, 0.074L},    {22779.0L, 1381.0L, 0.078L},
};
static_assert(BaseTaxCarries(kIdahoSingle2001, kDollar));

// Idaho percentage computation table in force before 2001, married. Its single
// table carries half-dollar base amounts.
constexpr BracketRow kIdahoMarriedBefore2001[] = {
    {0.0L, 0.0L, 0.0L},           {4450.0L, 0.0L, 0.02L},       {6450.0L, 40.0L, 0.04L},
    {8450.0L, 120.0L, 0.045L},    {10450.0L, 210.0L, 0.055L},   {12450.0L, 320.0L, 0.065L},
    {14450.0L, 450.0L, 0.075L},   {19450.0L, 825.0L, 0.078L},   {44450.0L, 2775.0L, 0.082L},
};
static_assert(BaseTaxCarries(kIdahoMarriedBefore2001, kCent));
// Idaho percentage computation table in force before 2001, single.
constexpr BracketRow kIdahoSingleBefore2001[] = {
    {0.0L, 0.0L, 0.0L},           {1550.0L, 0.0L, 0.02L},       {2550.0L, 20.0L, 0.04L},
    {3550.0L, 60.0L, 0.045L},     {4550.0L, 105.0L, 0.055L},    {5550.0L, 160.0L, 0.065L},
    {6550.0L, 225.0L, 0.075L},    {9050.0L, 412.50L, 0.078L},   {21550.0L, 1387.50L, 0.082L},
};
static_assert(BaseTaxCarries(kIdahoSingleBefore2001, kCent));
// clang-format on

struct IdahoPeriod {
    Extended Allowance;  // annual amount per withholding exemption
    MarriedOrSingle Tables;
};

// clang-format off
constexpr Dated<IdahoPeriod> kIdahoPeriods[] = {
    {"01/01/2005", "Idaho State Tax Commission, EPB00006 (2005)", {3200.0L, {kIdahoMarried2005, kIdahoSingle2005}}},
    {"07/01/2004", "Idaho State Tax Commission, EPB00006 (July 2004)",
     {3100.0L, {kIdahoMarried2004, kIdahoSingle2004}}},
    {"01/01/2001", "Idaho State Tax Commission, EPB00006 (2001)", {2900.0L, {kIdahoMarried2001, kIdahoSingle2001}}},
    {kEarliest, "Idaho State Tax Commission, EPB00006 in force before 2001",
     {2750.0L, {kIdahoMarriedBefore2001, kIdahoSingleBefore2001}}},
};
// clang-format on

}  // namespace

void Idaho(A2LFrame& f) noexcept {
    const IdahoPeriod& period = InForce<kIdahoPeriods>(f.Engine);
    f.A = f.A - f.PerExemption(period.Allowance);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(period.Tables.For(f.StatusLetter()));
}

}  // namespace levycalc::a2l
