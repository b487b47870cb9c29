// New Mexico ("NM"): the exemption amount of the period per exemption comes off
// the annual wages, then the annual withholding table of the period and the
// filing status (married, or single for every other letter) gives the tax. The
// period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// Every New Mexico table below starts untaxed and keeps the same first three
// bases (136, 392 and 768 married; 93.50, 269.50 and 504.50 single); the
// thresholds move with the exemption amount and the upper rates fall over the
// years.

// New Mexico withholding tables (FYI-104), 2008.
// clang-format off
constexpr BracketRow kNewMexicoMarried2008[] = {
    {0.0L, 0.0L, 0.0L},           {7250.0L, 0.0L, 0.017L},      {15250.0L, 136.0L, 0.032L},
    {23250.0L, 392.0L, 0.047L},   {31250.0L, 768.0L, 0.049L},
};
constexpr BracketRow kNewMexicoSingle2008[] = {
    {0.0L, 0.0L, 0.0L},           {1900.0L, 0.0L, 0.017L},      {7400.0L, 93.50L, 0.032L},
    {12900.0L, 269.50L, 0.047L},  {17900.0L, 504.50L, 0.049L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2008, kCent) && BaseTaxCarries(kNewMexicoSingle2008, kCent));

// New Mexico withholding tables (FYI-104), 2007: the 2008 brackets at a top
// rate of 5.3 percent.
constexpr BracketRow kNewMexicoMarried2007[] = {
    {0.0L, 0.0L, 0.0L},           {7250.0L, 0.0L, 0.017L},      {15250.0L, 136.0L, 0.032L},
    {23250.0L, 392.0L, 0.047L},   {31250.0L, 768.0L, 0.053L},
};
constexpr BracketRow kNewMexicoSingle2007[] = {
    {0.0L, 0.0L, 0.0L},           {1900.0L, 0.0L, 0.017L},      {7400.0L, 93.50L, 0.032L},
    {12900.0L, 269.50L, 0.047L},  {17900.0L, 504.50L, 0.053L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2007, kCent) && BaseTaxCarries(kNewMexicoSingle2007, kCent));

// New Mexico withholding tables (FYI-104), 2006.
constexpr BracketRow kNewMexicoMarried2006[] = {
    {0.0L, 0.0L, 0.0L},           {6950.0L, 0.0L, 0.017L},      {14950.0L, 136.0L, 0.032L},
    {22950.0L, 392.0L, 0.047L},   {30950.0L, 768.0L, 0.053L},
};
constexpr BracketRow kNewMexicoSingle2006[] = {
    {0.0L, 0.0L, 0.0L},           {1800.0L, 0.0L, 0.017L},      {7300.0L, 93.50L, 0.032L},
    {12800.0L, 269.50L, 0.047L},  {17800.0L, 504.50L, 0.053L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2006, kCent) && BaseTaxCarries(kNewMexicoSingle2006, kCent));

// New Mexico withholding tables (FYI-104), 2005.
constexpr BracketRow kNewMexicoMarried2005[] = {
    {0.0L, 0.0L, 0.0L},           {6750.0L, 0.0L, 0.017L},      {14750.0L, 136.0L, 0.032L},
    {22750.0L, 392.0L, 0.047L},   {30750.0L, 768.0L, 0.06L},
};
constexpr BracketRow kNewMexicoSingle2005[] = {
    {0.0L, 0.0L, 0.0L},           {1750.0L, 0.0L, 0.017L},      {7250.0L, 93.50L, 0.032L},
    {12750.0L, 269.50L, 0.047L},  {17750.0L, 504.50L, 0.06L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2005, kCent) && BaseTaxCarries(kNewMexicoSingle2005, kCent));

// New Mexico withholding tables (FYI-104), 2004, applied from 01/01/2003: six
// rows, a top rate of 6.8 percent.
constexpr BracketRow kNewMexicoMarried2003[] = {
    {0.0L, 0.0L, 0.0L},           {6450.0L, 0.0L, 0.017L},      {14450.0L, 136.0L, 0.032L},
    {22450.0L, 392.0L, 0.047L},   {30450.0L, 768.0L, 0.06L},    {46450.0L, 1728.0L, 0.068L},
};
constexpr BracketRow kNewMexicoSingle2003[] = {
    {0.0L, 0.0L, 0.0L},           {1700.0L, 0.0L, 0.017L},      {7200.0L, 93.50L, 0.032L},
    {12700.0L, 269.50L, 0.047L},  {17700.0L, 504.50L, 0.06L},   {27700.0L, 1104.50L, 0.068L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2003, kCent) && BaseTaxCarries(kNewMexicoSingle2003, kCent));

// From here on eight rows with a top rate of 8.2 percent, the top rate of the
// state's rate schedules for these years. The other cells are a payroll
// vendor's coding of the state's tables, which carries 8.5 percent in the top
// row.

// A payroll vendor's coding of New Mexico's 2002 table.
constexpr BracketRow kNewMexicoMarried2002[] = {
    {0.0L, 0.0L, 0.0L},           {4700.0L, 0.0L, 0.017L},      {12700.0L, 136.0L, 0.032L},
    {20700.0L, 392.0L, 0.047L},   {28700.0L, 768.0L, 0.06L},    {44700.0L, 1728.0L, 0.071L},
    {68700.0L, 3432.0L, 0.079L},  {104700.0L, 6276.0L, 0.082L},
};
constexpr BracketRow kNewMexicoSingle2002[] = {
    {0.0L, 0.0L, 0.0L},           {1650.0L, 0.0L, 0.017L},      {7150.0L, 93.50L, 0.032L},
    {12650.0L, 269.50L, 0.047L},  {17650.0L, 504.50L, 0.06L},   {27650.0L, 1104.50L, 0.071L},
    {43650.0L, 2240.50L, 0.079L}, {66650.0L, 4057.50L, 0.082L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2002, kCent) && BaseTaxCarries(kNewMexicoSingle2002, kCent));

// A payroll vendor's coding of New Mexico's 2001 table.
constexpr BracketRow kNewMexicoMarried2001[] = {
    {0.0L, 0.0L, 0.0L},           {4550.0L, 0.0L, 0.017L},      {12550.0L, 136.0L, 0.032L},
    {20550.0L, 392.0L, 0.047L},   {28550.0L, 768.0L, 0.06L},    {44550.0L, 1728.0L, 0.071L},
    {68550.0L, 3432.0L, 0.079L},  {104550.0L, 6276.0L, 0.082L},
};
constexpr BracketRow kNewMexicoSingle2001[] = {
    {0.0L, 0.0L, 0.0L},           {1600.0L, 0.0L, 0.017L},      {7100.0L, 93.50L, 0.032L},
    {12600.0L, 269.50L, 0.047L},  {17600.0L, 504.50L, 0.06L},   {27600.0L, 1104.50L, 0.071L},
    {43600.0L, 2240.50L, 0.079L}, {66600.0L, 4057.50L, 0.082L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2001, kCent) && BaseTaxCarries(kNewMexicoSingle2001, kCent));

// A payroll vendor's coding of New Mexico's 2000 table, in force for every
// earlier date. That coding starts row 1 at 0; its own untaxed limits (1,550
// and 4,450) and its row 2 bases place it as written here.
constexpr BracketRow kNewMexicoMarried2000[] = {
    {0.0L, 0.0L, 0.0L},           {4450.0L, 0.0L, 0.017L},      {12450.0L, 136.0L, 0.032L},
    {20450.0L, 392.0L, 0.047L},   {28450.0L, 768.0L, 0.06L},    {44450.0L, 1728.0L, 0.071L},
    {68450.0L, 3432.0L, 0.079L},  {104450.0L, 6276.0L, 0.082L},
};
constexpr BracketRow kNewMexicoSingle2000[] = {
    {0.0L, 0.0L, 0.0L},           {1550.0L, 0.0L, 0.017L},      {7050.0L, 93.50L, 0.032L},
    {12550.0L, 269.50L, 0.047L},  {17550.0L, 504.50L, 0.06L},   {27550.0L, 1104.50L, 0.071L},
    {43550.0L, 2240.50L, 0.079L}, {66550.0L, 4057.50L, 0.082L},
};
static_assert(BaseTaxCarries(kNewMexicoMarried2000, kCent) && BaseTaxCarries(kNewMexicoSingle2000, kCent));
// clang-format on

struct NewMexicoPeriod {
    Extended Exemption;  // annual amount per exemption
    MarriedOrSingle Tables;
};

// clang-format off
constexpr Dated<NewMexicoPeriod> kNewMexicoPeriods[] = {
    {"01/01/2008", "New Mexico Taxation and Revenue Department, withholding tables (FYI-104), 2008",
     {3450.0L, {kNewMexicoMarried2008, kNewMexicoSingle2008}}},
    {"01/01/2007", "New Mexico Taxation and Revenue Department, withholding tables (FYI-104), 2007",
     {3450.0L, {kNewMexicoMarried2007, kNewMexicoSingle2007}}},
    {"01/01/2006", "New Mexico Taxation and Revenue Department, withholding tables (FYI-104), 2006",
     {3350.0L, {kNewMexicoMarried2006, kNewMexicoSingle2006}}},
    {"01/01/2005", "New Mexico Taxation and Revenue Department, withholding tables (FYI-104), 2005",
     {3250.0L, {kNewMexicoMarried2005, kNewMexicoSingle2005}}},
    {"01/01/2003", "New Mexico Taxation and Revenue Department, withholding tables (FYI-104), 2004, applied from "
                   "01/01/2003",
     {3050.0L, {kNewMexicoMarried2003, kNewMexicoSingle2003}}},
    {"01/01/2002", "payroll vendor's coding (Viewpoint), New Mexico, 2002 table, with the top rate at 8.2 percent",
     {2900.0L, {kNewMexicoMarried2002, kNewMexicoSingle2002}}},
    {"01/01/2001", "payroll vendor's coding (Viewpoint), New Mexico, 2001 table, with the top rate at 8.2 percent",
     {2800.0L, {kNewMexicoMarried2001, kNewMexicoSingle2001}}},
    {kEarliest, "payroll vendor's coding (Viewpoint), New Mexico, 2000 table, with the top rate at 8.2 percent",
     {2750.0L, {kNewMexicoMarried2000, kNewMexicoSingle2000}}},
};
// clang-format on

}  // namespace

void NewMexico(M2ZFrame& f) noexcept {
    const NewMexicoPeriod& p = InForce<kNewMexicoPeriods>(f.Engine);
    f.A = f.W - f.PerExemption(p.Exemption);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(p.Tables.For(f.StatusLetter()));
}

}  // namespace levycalc::m2z
