// New Jersey ("NJ"): 1,000 per exemption comes off the annual wages, then the
// annual withholding table of the filing status (married, or single for every
// other letter) gives the tax. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxM2Z99/blocks.h"

namespace levycalc::m2z {

namespace {

// New Jersey Gross Income Tax withholding rate tables (NJ-WT), 2005: the top
// bracket of 9.9 percent above 500,000 is new.
// clang-format off
constexpr BracketRow kNewJerseyMarried2005[] = {
    {0.0L, 0.0L, 0.015L},          {20000.0L, 300.0L, 0.02L},     {50000.0L, 900.0L, 0.027L},
    {70000.0L, 1440.0L, 0.039L},   {80000.0L, 1830.0L, 0.061L},   {150000.0L, 6100.0L, 0.07L},
    {500000.0L, 30600.0L, 0.099L},
};
constexpr BracketRow kNewJerseySingle2005[] = {
    {0.0L, 0.0L, 0.015L},          {20000.0L, 300.0L, 0.02L},     {35000.0L, 600.0L, 0.039L},
    {40000.0L, 795.0L, 0.061L},    {75000.0L, 2930.0L, 0.07L},    {500000.0L, 32680.0L, 0.099L},
};
static_assert(BaseTaxCarries(kNewJerseyMarried2005, kCent) && BaseTaxCarries(kNewJerseySingle2005, kCent));

// New Jersey withholding rate tables (NJ-WT) in force before 2005: the same
// brackets, ending at 7 percent.
constexpr BracketRow kNewJerseyMarriedBefore2005[] = {
    {0.0L, 0.0L, 0.015L},          {20000.0L, 300.0L, 0.02L},     {50000.0L, 900.0L, 0.027L},
    {70000.0L, 1440.0L, 0.039L},   {80000.0L, 1830.0L, 0.061L},   {150000.0L, 6100.0L, 0.07L},
};
constexpr BracketRow kNewJerseySingleBefore2005[] = {
    {0.0L, 0.0L, 0.015L},          {20000.0L, 300.0L, 0.02L},     {35000.0L, 600.0L, 0.039L},
    {40000.0L, 795.0L, 0.061L},    {75000.0L, 2930.0L, 0.07L},
};
static_assert(BaseTaxCarries(kNewJerseyMarriedBefore2005, kCent) &&
              BaseTaxCarries(kNewJerseySingleBefore2005, kCent));
// clang-format on

// clang-format off
constexpr Dated<MarriedOrSingle> kNewJerseyTables[] = {
    {"01/01/2005", "New Jersey Division of Taxation, withholding rate tables (NJ-WT), 2005",
     {kNewJerseyMarried2005, kNewJerseySingle2005}},
    {kEarliest, "New Jersey Division of Taxation, withholding rate tables (NJ-WT) in force before 2005",
     {kNewJerseyMarriedBefore2005, kNewJerseySingleBefore2005}},
};
// clang-format on

}  // namespace

void NewJersey(M2ZFrame& f) noexcept {
    f.A = f.W - f.PerExemption(1000.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(InForce<kNewJerseyTables>(f.Engine).For(f.StatusLetter()));
}

}  // namespace levycalc::m2z
