// New York City ("NYC", "5999" resident; "NYN", "5998" nonresident). The
// resident tax: a standard deduction by status and 1,000 per exemption come off
// the annual wages, then the city's annual withholding table. The nonresident
// earnings tax: a quarter percent of the annual wages less an exclusion that
// shrinks as the wages rise, until it ended on 06/01/2002.
#include "STRunit/dates.h"
#include "TaxLocal/local_tax.h"

namespace levycalc::local {

namespace {

// New York City resident withholding tables, annual payroll period. The bases
// are printed in whole dollars. Before 07/01/2003 and from 2006 one set serves
// every status.

// New York State and City withholding tables from 06/01/2002 (again from 2006).
// clang-format off
constexpr BracketRow kCity2006[] = {
    {0.0L, 0.0L, 0.019L},        {8000.0L, 152.0L, 0.0265L},  {8700.0L, 171.0L, 0.031L},
    {15000.0L, 366.0L, 0.037L},  {25000.0L, 736.0L, 0.039L},  {60000.0L, 2101.0L, 0.04L},
};
static_assert(BaseTaxCarries(kCity2006, kDollar));

// The tables of 07/01/2003 to 2005 add four rows above 100,000, which differ
// between married and single (every other status).
constexpr BracketRow kCitySingle2003[] = {
    {0.0L, 0.0L, 0.019L},        {8000.0L, 152.0L, 0.0265L},   {8700.0L, 171.0L, 0.031L},
    {15000.0L, 366.0L, 0.037L},  {25000.0L, 736.0L, 0.039L},   {60000.0L, 2101.0L, 0.04L},
    {100000.0L, 3701.0L, 0.052L}, {150000.0L, 6301.0L, 0.0808L}, {200000.0L, 10341.0L, 0.052L},
    {500000.0L, 25941.0L, 0.056L},
};
constexpr BracketRow kCityMarried2003[] = {
    {0.0L, 0.0L, 0.019L},        {8000.0L, 152.0L, 0.0265L},   {8700.0L, 171.0L, 0.031L},
    {15000.0L, 366.0L, 0.037L},  {25000.0L, 736.0L, 0.039L},   {60000.0L, 2101.0L, 0.04L},
    {100000.0L, 3701.0L, 0.04L}, {150000.0L, 5701.0L, 0.0966L}, {200000.0L, 10531.0L, 0.052L},
    {500000.0L, 26131.0L, 0.056L},
};
constexpr BracketRow kCitySingle2004[] = {
    {0.0L, 0.0L, 0.019L},          {8000.0L, 152.0L, 0.0265L},    {8700.0L, 171.0L, 0.031L},
    {15000.0L, 366.0L, 0.037L},    {25000.0L, 736.0L, 0.039L},    {60000.0L, 2101.0L, 0.04L},
    {100000.0L, 3701.0L, 0.0453L}, {150000.0L, 5966.0L, 0.0582L}, {200000.0L, 8876.0L, 0.0453L},
    {500000.0L, 22466.0L, 0.048L},
};
constexpr BracketRow kCityMarried2004[] = {
    {0.0L, 0.0L, 0.019L},        {8000.0L, 152.0L, 0.0265L},    {8700.0L, 171.0L, 0.031L},
    {15000.0L, 366.0L, 0.037L},  {25000.0L, 736.0L, 0.039L},    {60000.0L, 2101.0L, 0.04L},
    {100000.0L, 3701.0L, 0.04L}, {150000.0L, 5701.0L, 0.0653L}, {200000.0L, 8966.0L, 0.0453L},
    {500000.0L, 22556.0L, 0.048L},
};
constexpr BracketRow kCitySingle2005[] = {
    {0.0L, 0.0L, 0.019L},         {8000.0L, 152.0L, 0.0265L},    {8700.0L, 171.0L, 0.031L},
    {15000.0L, 366.0L, 0.037L},   {25000.0L, 736.0L, 0.039L},    {60000.0L, 2101.0L, 0.04L},
    {100000.0L, 3701.0L, 0.044L}, {150000.0L, 5901.0L, 0.0544L}, {200000.0L, 8621.0L, 0.044L},
    {500000.0L, 21821.0L, 0.048L},
};
// The base of the top row is kept as given, 21,915: the row below reaches
// 21,916 at 500,000 (8,716 + 0.044 x 300,000).
constexpr BracketRow kCityMarried2005[] = {
    {0.0L, 0.0L, 0.019L},        {8000.0L, 152.0L, 0.0265L},    {8700.0L, 171.0L, 0.031L},
    {15000.0L, 366.0L, 0.037L},  {25000.0L, 736.0L, 0.039L},    {60000.0L, 2101.0L, 0.04L},
    {100000.0L, 3701.0L, 0.04L}, {150000.0L, 5701.0L, 0.0603L}, {200000.0L, 8716.0L, 0.044L},
    {500000.0L, 21915.0L, 0.048L},
};
static_assert(BaseTaxCarries(kCitySingle2003, kDollar) && BaseTaxCarries(kCityMarried2003, kDollar) &&
              BaseTaxCarries(kCitySingle2004, kDollar) && BaseTaxCarries(kCityMarried2004, kDollar) &&
              BaseTaxCarries(kCitySingle2005, kDollar) &&
              BaseTaxCarries(std::span(kCityMarried2005).first(9), kDollar));
// clang-format on

// New York City tables of 10/01/2001 to 05/31/2002.
// clang-format off
constexpr BracketRow kCity2001October[] = {
    {0.0L, 0.0L, 0.017L},        {8000.0L, 136.0L, 0.024L},   {8700.0L, 153.0L, 0.028L},
    {15000.0L, 329.0L, 0.0335L}, {25000.0L, 664.0L, 0.036L},  {60000.0L, 1924.0L, 0.039L},
};
// New York City tables of 01/01/2001 to 09/30/2001. The top base is printed as
// 1,980, a dollar below the 1,981 the row below reaches.
constexpr BracketRow kCity2001[] = {
    {0.0L, 0.0L, 0.0175L},       {8000.0L, 140.0L, 0.025L},   {8700.0L, 158.0L, 0.029L},
    {15000.0L, 341.0L, 0.0345L}, {25000.0L, 686.0L, 0.037L},  {60000.0L, 1980.0L, 0.04L},
};
// New York City tables in force before 2001.
constexpr BracketRow kCity2000[] = {
    {0.0L, 0.0L, 0.0195L},       {8000.0L, 156.0L, 0.0275L},  {8700.0L, 175.0L, 0.032L},
    {15000.0L, 377.0L, 0.0385L}, {25000.0L, 762.0L, 0.0405L}, {60000.0L, 2179.0L, 0.0415L},
};
static_assert(BaseTaxCarries(kCity2001October, kDollar) && BaseTaxCarries(kCity2001, kDollar) &&
              BaseTaxCarries(kCity2000, kDollar));
// clang-format on

// The married table for the letter M, the single one for every other letter.
using CityTables = MarriedOrSingle;

// clang-format off
constexpr Dated<CityTables> kCityTables[] = {
    {"01/01/2006", "New York State Department of Taxation and Finance, New York State and City withholding tables, "
                   "2006",
     {kCity2006, kCity2006}},
    {"01/01/2005", "New York State Department of Taxation and Finance, New York State and City withholding tables, "
                   "2005",
     {kCityMarried2005, kCitySingle2005}},
    {"01/01/2004", "New York State Department of Taxation and Finance, New York State and City withholding tables, "
                   "2004",
     {kCityMarried2004, kCitySingle2004}},
    {"07/01/2003", "New York State Department of Taxation and Finance, New York State and City withholding tables, "
                   "July 2003",
     {kCityMarried2003, kCitySingle2003}},
    {"06/01/2002", "New York State Department of Taxation and Finance, New York State and City withholding tables, "
                   "June 2002",
     {kCity2006, kCity2006}},
    {"10/01/2001", "New York State Department of Taxation and Finance, New York City withholding tables, October 2001",
     {kCity2001October, kCity2001October}},
    {"01/01/2001", "New York State Department of Taxation and Finance, New York City withholding tables, 2001",
     {kCity2001, kCity2001}},
    {kEarliest, "New York State Department of Taxation and Finance, New York City withholding tables, 2000",
     {kCity2000, kCity2000}},
};

// Nonresident earnings tax: a quarter percent of the annual wages less an
// exclusion that shrinks as the wages rise.
constexpr ExclusionRow kCityNonresident[] = {
    {0.0L, 0.0L, 0.0025L},     {3999.99L, 3000.0L, 0.0025L}, {10000.0L, 2000.0L, 0.0025L},
    {20000.0L, 1000.0L, 0.0025L}, {30000.0L, 0.0L, 0.0025L},
};
static_assert(LocalFrame::ExclusionRowsAscend(kCityNonresident));
// clang-format on

}  // namespace

Extended NewYorkCityResident(LocalFrame& f) noexcept {
    // The taxable amount is a working value, not stored: extended precision.
    Extended x = f.W - (f.StatusLetter() == 'S' ? Extended(5000.0L) : 5500.0L);
    x = x - f.PerExemption(1000.0L);
    return f.BracketTaxOf(InForce<kCityTables>(f.Engine).For(f.StatusLetter()), x);
}

Extended NewYorkCityNonresident(LocalFrame& f) noexcept {
    if (OnOrAfter(f.Engine, "06/01/2002")) return 0.0L;  // the earnings tax ended
    const ExclusionRow& row = f.ExclusionRowOf(kCityNonresident, f.W);
    return (f.W - row.Exclusion) * row.Rate;
}

}  // namespace levycalc::local
