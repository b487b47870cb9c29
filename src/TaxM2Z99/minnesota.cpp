// Minnesota ("MN"): the allowance of the year per exemption comes off the
// annual wages, then the annual withholding table (married, or single for every
// other status) gives the tax. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Minnesota withholding formula, annual payroll period. From 07/01/2000 the
// rates are 5.35, 7.05 and 7.85 percent above an untaxed first bracket; only
// the thresholds and base amounts change. Base amounts are printed to the cent
// from 2003 and in whole dollars before.

// Minnesota withholding formula, 2008.
// clang-format off
constexpr BracketRow kMinnesotaMarried2008[] = {
    {0.0L, 0.0L, 0.0L},
    {7400.0L, 0.0L, 0.0535L},
    {39260.0L, 1704.51L, 0.0705L},
    {133980.0L, 8382.27L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2008[] = {
    {0.0L, 0.0L, 0.0L},
    {1950.0L, 0.0L, 0.0535L},
    {23750.0L, 1166.30L, 0.0705L},
    {73540.0L, 4676.50L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2008, kCent) && BaseTaxCarries(kMinnesotaSingle2008, kCent));

// Minnesota withholding formula, 2007.
constexpr BracketRow kMinnesotaMarried2007[] = {
    {0.0L, 0.0L, 0.0L},
    {7300.0L, 0.0L, 0.0535L},
    {38450.0L, 1666.53L, 0.0705L},
    {131050.0L, 8194.83L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2007[] = {
    {0.0L, 0.0L, 0.0L},
    {1950.0L, 0.0L, 0.0535L},
    {23260.0L, 1140.09L, 0.0705L},
    {71940.0L, 4572.03L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2007, kCent) && BaseTaxCarries(kMinnesotaSingle2007, kCent));

// A payroll vendor's coding of Minnesota's 2006 table. Its single first
// threshold is taken as 1,850, as a second vendor's coding has it and as the
// base amount of the next row requires (the first vendor repeats 2005's 1,800).
constexpr BracketRow kMinnesotaMarried2006[] = {
    {0.0L, 0.0L, 0.0L},
    {6150.0L, 0.0L, 0.0535L},
    {36130.0L, 1603.93L, 0.0705L},
    {125250.0L, 7886.89L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2006[] = {
    {0.0L, 0.0L, 0.0L},
    {1850.0L, 0.0L, 0.0535L},
    {22360.0L, 1097.29L, 0.0705L},
    {69210.0L, 4400.22L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2006, kCent) && BaseTaxCarries(kMinnesotaSingle2006, kCent));

// A payroll vendor's coding of Minnesota's 2005 table.
constexpr BracketRow kMinnesotaMarried2005[] = {
    {0.0L, 0.0L, 0.0L},
    {5500.0L, 0.0L, 0.0535L},
    {34570.0L, 1555.25L, 0.0705L},
    {121010.0L, 7649.27L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2005[] = {
    {0.0L, 0.0L, 0.0L},
    {1800.0L, 0.0L, 0.0535L},
    {21690.0L, 1064.12L, 0.0705L},
    {67130.0L, 4267.64L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2005, kCent) && BaseTaxCarries(kMinnesotaSingle2005, kCent));

// A payroll vendor's coding of Minnesota's 2004 table.
constexpr BracketRow kMinnesotaMarried2004[] = {
    {0.0L, 0.0L, 0.0L},
    {6600.0L, 0.0L, 0.0535L},
    {35020.0L, 1520.47L, 0.0705L},
    {119510.0L, 7477.02L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2004[] = {
    {0.0L, 0.0L, 0.0L},
    {1750.0L, 0.0L, 0.0535L},
    {21190.0L, 1040.04L, 0.0705L},
    {65610.0L, 4171.65L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2004, kCent) && BaseTaxCarries(kMinnesotaSingle2004, kCent));

// A payroll vendor's coding of Minnesota's 2003 table.
constexpr BracketRow kMinnesotaMarried2003[] = {
    {0.0L, 0.0L, 0.0L},
    {4900.0L, 0.0L, 0.0535L},
    {32680.0L, 1486.23L, 0.0705L},
    {115290.0L, 7310.24L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2003[] = {
    {0.0L, 0.0L, 0.0L},
    {1700.0L, 0.0L, 0.0535L},
    {20710.0L, 1017.04L, 0.0705L},
    {64140.0L, 4078.85L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2003, kCent) && BaseTaxCarries(kMinnesotaSingle2003, kCent));

// A payroll vendor's coding of Minnesota's 2002 table.
constexpr BracketRow kMinnesotaMarried2002[] = {
    {0.0L, 0.0L, 0.0L},
    {4850.0L, 0.0L, 0.0535L},
    {32200.0L, 1463.0L, 0.0705L},
    {113510.0L, 7196.0L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2002[] = {
    {0.0L, 0.0L, 0.0L},
    {1700.0L, 0.0L, 0.0535L},
    {20410.0L, 1001.0L, 0.0705L},
    {63160.0L, 4015.0L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2002, kDollar) && BaseTaxCarries(kMinnesotaSingle2002, kDollar));

// A payroll vendor's coding of Minnesota's 2001 table.
constexpr BracketRow kMinnesotaMarried2001[] = {
    {0.0L, 0.0L, 0.0L},
    {4700.0L, 0.0L, 0.0535L},
    {31180.0L, 1417.0L, 0.0705L},
    {109900.0L, 6966.0L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingle2001[] = {
    {0.0L, 0.0L, 0.0L},
    {1650.0L, 0.0L, 0.0535L},
    {19770.0L, 969.0L, 0.0705L},
    {61150.0L, 3887.0L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarried2001, kDollar) && BaseTaxCarries(kMinnesotaSingle2001, kDollar));

// Minnesota withholding formula of 07/01/2000, the base amounts from a payroll
// vendor's coding of that table.
constexpr BracketRow kMinnesotaMarriedJuly2000[] = {
    {0.0L, 0.0L, 0.0L},
    {4550.0L, 0.0L, 0.0535L},
    {30230.0L, 1374.0L, 0.0705L},
    {106580.0L, 6757.0L, 0.0785L},
};
constexpr BracketRow kMinnesotaSingleJuly2000[] = {
    {0.0L, 0.0L, 0.0L},
    {1600.0L, 0.0L, 0.0535L},
    {19170.0L, 940.0L, 0.0705L},
    {59310.0L, 3770.0L, 0.0785L},
};
static_assert(BaseTaxCarries(kMinnesotaMarriedJuly2000, kDollar) &&
              BaseTaxCarries(kMinnesotaSingleJuly2000, kDollar));
// clang-format on

// Minnesota withholding formula in force before 07/01/2000, and for every
// earlier date: the thresholds of July 2000 at the rates 5.5, 7.25 and 8
// percent.
// clang-format off
constexpr BracketRow kMinnesotaMarriedBeforeJuly2000[] = {
    {0.0L, 0.0L, 0.0L},
    {4550.0L, 0.0L, 0.055L},
    {30230.0L, 1412.0L, 0.0725L},
    {106580.0L, 6948.0L, 0.08L},
};
constexpr BracketRow kMinnesotaSingleBeforeJuly2000[] = {
    {0.0L, 0.0L, 0.0L},
    {1600.0L, 0.0L, 0.055L},
    {19170.0L, 966.0L, 0.0725L},
    {59310.0L, 3877.0L, 0.08L},
};
static_assert(BaseTaxCarries(kMinnesotaMarriedBeforeJuly2000, kDollar) &&
              BaseTaxCarries(kMinnesotaSingleBeforeJuly2000, kDollar));
// clang-format on

struct MinnesotaPeriod {
    Extended Allowance;  // annual amount per withholding allowance
    MarriedOrSingle Tables;
};

// clang-format off
constexpr Dated<MinnesotaPeriod> kMinnesotaPeriods[] = {
    {"01/01/2008", "Minnesota Department of Revenue, withholding formula, 2008",
     {3500.0L, {kMinnesotaMarried2008, kMinnesotaSingle2008}}},
    {"01/01/2007", "Minnesota Department of Revenue, withholding formula, 2007",
     {3400.0L, {kMinnesotaMarried2007, kMinnesotaSingle2007}}},
    {"01/01/2006", "payroll vendor's coding (Viewpoint), Minnesota, 2006 table",
     {3300.0L, {kMinnesotaMarried2006, kMinnesotaSingle2006}}},
    {"01/01/2005", "payroll vendor's coding (Viewpoint), Minnesota, 2005 table",
     {3200.0L, {kMinnesotaMarried2005, kMinnesotaSingle2005}}},
    {"01/01/2004", "payroll vendor's coding (Viewpoint), Minnesota, 2004 table",
     {3100.0L, {kMinnesotaMarried2004, kMinnesotaSingle2004}}},
    {"01/01/2003", "payroll vendor's coding (Viewpoint), Minnesota, 2003 table",
     {3050.0L, {kMinnesotaMarried2003, kMinnesotaSingle2003}}},
    {"01/01/2002", "payroll vendor's coding (Viewpoint), Minnesota, 2002 table",
     {3000.0L, {kMinnesotaMarried2002, kMinnesotaSingle2002}}},
    {"01/01/2001", "payroll vendor's coding (Viewpoint), Minnesota, 2001 table",
     {2900.0L, {kMinnesotaMarried2001, kMinnesotaSingle2001}}},
    {"07/01/2000",
     "Minnesota Department of Revenue, withholding formula, 07/01/2000; base amounts: payroll vendor's coding "
     "(Viewpoint), Minnesota, 2000 table",
     {2800.0L, {kMinnesotaMarriedJuly2000, kMinnesotaSingleJuly2000}}},
    {kEarliest, "Minnesota Department of Revenue, withholding formula in force before 07/01/2000",
     {2800.0L, {kMinnesotaMarriedBeforeJuly2000, kMinnesotaSingleBeforeJuly2000}}},
};
// clang-format on

}  // namespace

void Minnesota(M2ZFrame& f) noexcept {
    const MinnesotaPeriod& period = InForce<kMinnesotaPeriods>(f.Engine);
    f.A = f.A - f.PerExemption(period.Allowance);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(period.Tables.For(f.StatusLetter()));
}

}  // namespace levycalc::m2z
