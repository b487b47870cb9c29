// New York ("NY"): a standard deduction of the filing status (7,475 married,
// 6,975 otherwise) and 1,000 per exemption come off the annual wages, then the
// annual withholding table of the period gives the tax. The New York City and
// Yonkers taxes are local taxes, withheld apart. The period's result is rounded
// to cents.
#include <span>

#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// New York State withholding tax tables and methods (NYS-50-T), 2006: one
// table for every filing status. Row 7's rate is lower than row 6's and is
// stored so. Row 7's base is the published 10,604, although rows 6 and below
// carry to 10,602 at 150,000; the rows below it are checked.
constexpr BracketRow kNewYork2006[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0735L},
};
static_assert(BaseTaxCarries(std::span(kNewYork2006).first(7), kCent));

// From 07/01/2003 to 12/31/2005 the tables have ten rows and differ by filing
// status above 100,000. In each married table row 7's base is the published
// 10,604, 2 above what row 6 carries to, and row 8's base continues from
// 10,602: rows 0 to 6 are checked, and rows 8 and 9 against each other.

// New York State withholding tax tables (NYS-50-T), 2005.
constexpr BracketRow kNewYorkMarried2005[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0895L}, {200000.0L, 15077.0L, 0.0775L},
    {500000.0L, 38327.0L, 0.082L},
};
constexpr BracketRow kNewYorkSingle2005[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0854L}, {150000.0L, 10802.0L, 0.0855L}, {200000.0L, 15077.0L, 0.0775L},
    {500000.0L, 38327.0L, 0.082L},
};
static_assert(BaseTaxCarries(std::span(kNewYorkMarried2005).first(7), kCent) &&
              BaseTaxCarries(std::span(kNewYorkMarried2005).subspan(8), kCent) &&
              BaseTaxCarries(kNewYorkSingle2005, kCent));

// New York State withholding tax tables (NYS-50-T), 2004.
constexpr BracketRow kNewYorkMarried2004[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.0945L}, {200000.0L, 15327.0L, 0.0788L},
    {500000.0L, 38967.0L, 0.082L},
};
constexpr BracketRow kNewYorkSingle2004[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0867L}, {150000.0L, 10867.0L, 0.0893L}, {200000.0L, 15332.0L, 0.0788L},
    {500000.0L, 38972.0L, 0.082L},
};
static_assert(BaseTaxCarries(std::span(kNewYorkMarried2004).first(7), kCent) &&
              BaseTaxCarries(std::span(kNewYorkMarried2004).subspan(8), kCent) &&
              BaseTaxCarries(kNewYorkSingle2004, kCent));

// New York State withholding tax tables (NYS-50-T), effective 07/01/2003.
constexpr BracketRow kNewYorkMarried2003[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0814L}, {150000.0L, 10604.0L, 0.1255L}, {200000.0L, 16877.0L, 0.0865L},
    {500000.0L, 42827.0L, 0.0905L},
};
constexpr BracketRow kNewYorkSingle2003[] = {
    {0.0L, 0.0L, 0.04L},           {8000.0L, 320.0L, 0.045L},     {11000.0L, 455.0L, 0.0525L},
    {13000.0L, 560.0L, 0.059L},    {20000.0L, 973.0L, 0.0685L},   {90000.0L, 5768.0L, 0.0764L},
    {100000.0L, 6532.0L, 0.0944L}, {150000.0L, 11252.0L, 0.1125L}, {200000.0L, 16877.0L, 0.0865L},
    {500000.0L, 42827.0L, 0.0905L},
};
static_assert(BaseTaxCarries(std::span(kNewYorkMarried2003).first(7), kCent) &&
              BaseTaxCarries(std::span(kNewYorkMarried2003).subspan(8), kCent) &&
              BaseTaxCarries(kNewYorkSingle2003, kCent));

struct NewYorkTables {
    BracketSet Married, Single;
};

// Before 07/01/2003 the table is the one of 2006, for every filing status.
constexpr Dated<NewYorkTables> kNewYorkTables[] = {
    {"01/01/2006", "New York State withholding tax tables (NYS-50-T), 2006", {kNewYork2006, kNewYork2006}},
    {"01/01/2005", "New York State withholding tax tables (NYS-50-T), 2005",
     {kNewYorkMarried2005, kNewYorkSingle2005}},
    {"01/01/2004", "New York State withholding tax tables (NYS-50-T), 2004",
     {kNewYorkMarried2004, kNewYorkSingle2004}},
    {"07/01/2003", "New York State withholding tax tables (NYS-50-T), 07/01/2003",
     {kNewYorkMarried2003, kNewYorkSingle2003}},
    {kEarliest, "New York State withholding tax tables (NYS-50-T) before 07/01/2003, the rows of 2006",
     {kNewYork2006, kNewYork2006}},
};

}  // namespace

void NewYork(M2ZFrame& f) noexcept {
    const long double deduction = f.StatusIs("M") ? 7475.0L : 6975.0L;
    f.A = f.W - deduction - f.PerExemption(1000.0L);
    if (f.A < 1.0L) return;
    const NewYorkTables& t = InForce<kNewYorkTables>(f.Engine);
    f.Rec.StateTax = f.BracketTaxOfA(f.StatusLetter() == 'M' ? t.Married : t.Single);
}

}  // namespace levycalc::m2z
