// Yonkers ("YONKERS", "5996" resident; "YONKERSNR", "YONKERSN", "5997"
// nonresident). The resident surcharge is a percentage of a tax figured as New
// York State's: a standard deduction by status and 1,000 per exemption off the
// annual wages, then the state's annual withholding table. The nonresident tax
// is a quarter percent of the annual wages less an exclusion.
#include "STRunit/dates.h"
#include "TaxLocal/local_tax.h"

namespace levycalc::local {

namespace {

// New York State withholding tables, annual payroll period, as the Yonkers
// surcharge uses them. Before 07/01/2003 and from 2006 one set serves every
// status. The base of 10,604 at 150,000 is printed so; the row below reaches
// 10,602 there.
constexpr BracketRow kState2006[] = {
    {0.0L, 0.0L, 0.04L},          {8000.0L, 320.0L, 0.045L},    {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},   {20000.0L, 973.0L, 0.0685L},  {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0735L},
};
static_assert(BaseTaxCarries(std::span(kState2006).first(7), kCent));

// From 07/01/2003 to 2005 four rows above 100,000 differ between married and
// single (every other status). Where a married set keeps the base 10,604 at
// 150,000, the rows above it carry on from 10,602.
constexpr BracketRow kStateSingle2003[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},      {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},    {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0944L}, {150000.0L, 11252.0L, 0.1125L}, {200000.0L, 16877.0L, 0.0865L},
    {500000.0L, 42827.0L, 0.0905L},
};
constexpr BracketRow kStateMarried2003[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},      {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},    {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.1255L}, {200000.0L, 16877.0L, 0.0865L},
    {500000.0L, 42827.0L, 0.0905L},
};
// The single 2004 base at 200,000 is kept as given, 15,322: the row below
// reaches 15,332 there, and the top row's 38,972 follows from 15,332.
constexpr BracketRow kStateSingle2004[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},      {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},    {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0867L}, {150000.0L, 10867.0L, 0.0893L}, {200000.0L, 15322.0L, 0.0788L},
    {500000.0L, 38972.0L, 0.082L},
};
constexpr BracketRow kStateMarried2004[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},      {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},    {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0945L}, {200000.0L, 15327.0L, 0.0788L},
    {500000.0L, 38967.0L, 0.082L},
};
constexpr BracketRow kStateSingle2005[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},      {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},    {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0854L}, {150000.0L, 10802.0L, 0.0855L}, {200000.0L, 15077.0L, 0.0775L},
    {500000.0L, 38327.0L, 0.082L},
};
constexpr BracketRow kStateMarried2005[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},      {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},    {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0895L}, {200000.0L, 15077.0L, 0.0775L},
    {500000.0L, 38327.0L, 0.082L},
};
static_assert(BaseTaxCarries(kStateSingle2003, kCent) && BaseTaxCarries(kStateSingle2005, kCent) &&
              BaseTaxCarries(std::span(kStateSingle2004).first(8), kCent) &&
              BaseTaxCarries(std::span(kStateMarried2003).first(7), kCent) &&
              BaseTaxCarries(std::span(kStateMarried2004).first(7), kCent) &&
              BaseTaxCarries(std::span(kStateMarried2005).first(7), kCent));

struct StateTables {
    BracketSet Married, Single;
};

constexpr Dated<StateTables> kStateTables[] = {
    {"01/01/2006", "New York State withholding tables, 2006", {kState2006, kState2006}},
    {"01/01/2005", "New York State withholding tables, 2005", {kStateMarried2005, kStateSingle2005}},
    {"01/01/2004", "New York State withholding tables, 2004", {kStateMarried2004, kStateSingle2004}},
    {"07/01/2003", "New York State withholding tables, July 2003", {kStateMarried2003, kStateSingle2003}},
    {kEarliest, "New York State withholding tables before July 2003", {kState2006, kState2006}},
};

// The resident surcharge, a fraction of the state-style tax.
constexpr Dated<long double> kSurcharge[] = {
    {"01/01/2006", "Yonkers resident income tax surcharge, 2006", 0.10L},
    {"01/01/2001", "Yonkers resident income tax surcharge, 2001", 0.05L},
    {kEarliest, "Yonkers resident income tax surcharge before 2001", 0.10L},
};

// Nonresident earnings tax: the middle cell of each row is the exclusion.
constexpr BracketRow kNonresident[] = {
    {0.0L, 0.0L, 0.0025L},
    {10000.0L, 3000.0L, 0.0025L},
    {20000.0L, 2000.0L, 0.0025L},
    {30000.0L, 1000.0L, 0.0025L},
};

}  // namespace

long double YonkersResident(LocalFrame& f) noexcept {
    f.AnnualWages = f.AnnualWages - (f.Letter == 'S' ? 6975.0L : 7475.0L);
    f.AnnualWages = f.AnnualWages - static_cast<long double>(f.Exemptions) * 1000.0L;
    const StateTables& tables = InForce<kStateTables>(f.Engine);
    Real6 tax = f.BracketTaxOf(f.Letter == 'M' ? tables.Married : tables.Single, f.AnnualWages);
    tax = tax * InForce<kSurcharge>(f.Engine);
    return tax;
}

long double YonkersNonresident(LocalFrame& f) noexcept {
    const BracketRow& row = f.RowOf(kNonresident, f.AnnualWages);
    return (f.AnnualWages - row.BaseTax) * row.Rate;
}

}  // namespace levycalc::local
