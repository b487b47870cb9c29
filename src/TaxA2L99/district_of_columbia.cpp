// District of Columbia ("DC"): the withholding allowances come off the annual
// wages, then the annual withholding table gives the tax; there is no credit.
// The period's result is rounded to cents.
#include <span>

#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// The annual amount of one withholding allowance.
// clang-format off
constexpr Dated<Extended> kDistrictAllowance[] = {
    {"01/01/2008", "District of Columbia Office of Tax and Revenue, withholding tables, 2008", 1675.0L},
    {"01/01/2006", "District of Columbia Office of Tax and Revenue, withholding tables, 2006", 1500.0L},
    {kEarliest, "District of Columbia Office of Tax and Revenue, withholding tables in force before 2006", 1370.0L},
};

// District of Columbia Office of Tax and Revenue, income tax withholding
// tables, annual formula. Row 0 is untaxed in every year. Until 2001 the
// tables distinguish single filers from every other filing status; from 2002
// one table serves all of them.

// District of Columbia withholding tables, 2008.
constexpr BracketRow kDistrict2008[] = {
    {0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.04L}, {10000.0L, 320.0L, 0.06L}, {40000.0L, 2120.0L, 0.085L},
};
static_assert(BaseTaxCarries(kDistrict2008, kCent));
// District of Columbia withholding tables, 2007.
constexpr BracketRow kDistrict2007[] = {
    {0.0L, 0.0L, 0.0L}, {2500.0L, 0.0L, 0.04L}, {10000.0L, 300.0L, 0.06L}, {40000.0L, 2100.0L, 0.085L},
};
static_assert(BaseTaxCarries(kDistrict2007, kCent));
// District of Columbia withholding tables, 2006.
constexpr BracketRow kDistrict2006[] = {
    {0.0L, 0.0L, 0.0L}, {2500.0L, 0.0L, 0.045L}, {10000.0L, 337.50L, 0.07L}, {40000.0L, 2437.50L, 0.087L},
};
static_assert(BaseTaxCarries(kDistrict2006, kCent));
// District of Columbia withholding tables, 2005.
constexpr BracketRow kDistrict2005[] = {
    {0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.05L}, {10000.0L, 400.0L, 0.075L}, {30000.0L, 1900.0L, 0.09L},
};
static_assert(BaseTaxCarries(kDistrict2005, kCent));
// District of Columbia withholding tables, 2002.
constexpr BracketRow kDistrict2002[] = {
    {0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.05L}, {10000.0L, 400.0L, 0.075L}, {30000.0L, 1900.0L, 0.093L},
};
static_assert(BaseTaxCarries(kDistrict2002, kCent));
// District of Columbia withholding tables, 2001: single.
constexpr BracketRow kDistrictSingle2001[] = {
    {0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.05L}, {10000.0L, 400.0L, 0.075L}, {30000.0L, 1900.0L, 0.093L},
};
static_assert(BaseTaxCarries(kDistrictSingle2001, kCent));
// District of Columbia withholding tables, 2001: every other filing status.
constexpr BracketRow kDistrictOther2001[] = {
    {0.0L, 0.0L, 0.0L}, {1000.0L, 0.0L, 0.05L}, {10000.0L, 450.0L, 0.075L}, {30000.0L, 1950.0L, 0.093L},
};
static_assert(BaseTaxCarries(kDistrictOther2001, kCent));
// District of Columbia withholding tables before 2001: single.
constexpr BracketRow kDistrictSingle2000[] = {
    {0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.05L}, {10000.0L, 400.0L, 0.075L}, {20000.0L, 1150.0L, 0.095L},
};
static_assert(BaseTaxCarries(kDistrictSingle2000, kCent));
// District of Columbia withholding tables before 2001: every other filing
// status. The base of the top row is 1,250 as published (the lower rows
// accumulate to 1,200 at 20,000).
constexpr BracketRow kDistrictOther2000[] = {
    {0.0L, 0.0L, 0.0L}, {1000.0L, 0.0L, 0.05L}, {10000.0L, 450.0L, 0.075L}, {20000.0L, 1250.0L, 0.095L},
};
// clang-format on
// Row 3 keeps the published 1,250; the rows below reach 1,200 there.
static_assert(BaseTaxCarries(std::span(kDistrictOther2000).first(3), kCent));

// The single table for the letter S, the other table for every other letter
// (the same table from 2002 on).
struct DistrictTables {
    BracketSet Single, Other;
};

// clang-format off
constexpr Dated<DistrictTables> kDistrictTables[] = {
    {"01/01/2008", "District of Columbia Office of Tax and Revenue, withholding tables, 2008",
     {kDistrict2008, kDistrict2008}},
    {"01/01/2007", "District of Columbia Office of Tax and Revenue, withholding tables, 2007",
     {kDistrict2007, kDistrict2007}},
    {"01/01/2006", "District of Columbia Office of Tax and Revenue, withholding tables, 2006",
     {kDistrict2006, kDistrict2006}},
    {"01/01/2005", "District of Columbia Office of Tax and Revenue, withholding tables, 2005",
     {kDistrict2005, kDistrict2005}},
    {"01/01/2002", "District of Columbia Office of Tax and Revenue, withholding tables, 2002",
     {kDistrict2002, kDistrict2002}},
    {"01/01/2001", "District of Columbia Office of Tax and Revenue, withholding tables, 2001",
     {kDistrictSingle2001, kDistrictOther2001}},
    {kEarliest, "District of Columbia Office of Tax and Revenue, withholding tables, 2000",
     {kDistrictSingle2000, kDistrictOther2000}},
};
// clang-format on

}  // namespace

void DistrictOfColumbia(A2LFrame& f) noexcept {
    f.A = f.A - f.PerExemption(InForce<kDistrictAllowance>(f.Engine));
    if (f.A < 1.0L) return;
    const DistrictTables& tables = InForce<kDistrictTables>(f.Engine);
    f.Tax = f.BracketTaxOfA(f.StatusLetter() == 'S' ? tables.Single : tables.Other);
}

}  // namespace levycalc::a2l
