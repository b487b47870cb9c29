// Hawaii ("HI"): 1,040 per exemption comes off the annual wages, then the
// annual withholding table of the filing status (married, or single for every
// other letter) gives the tax. The period's result is rounded to cents.
#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Hawaii Booklet A, Employer's Tax Guide, annual percentage method tables:
// married, and single (every other status). Before 2002 the tables have six
// rows.

// Hawaii Booklet A, 2007.
// clang-format off
constexpr BracketRow kHawaiiMarried2007[] = {
    {0.0L, 0.0L, 0.014L},         {4800.0L, 67.0L, 0.032L},     {9600.0L, 221.0L, 0.055L},
    {19200.0L, 749.0L, 0.064L},   {28800.0L, 1363.0L, 0.068L},  {38400.0L, 2016.0L, 0.072L},
    {48000.0L, 2707.0L, 0.076L},
};
static_assert(BaseTaxCarries(kHawaiiMarried2007, kDollar));  // bases printed in whole dollars
// clang-format on
// clang-format off
constexpr BracketRow kHawaiiSingle2007[] = {
    {0.0L, 0.0L, 0.014L},         {2400.0L, 34.0L, 0.032L},     {4800.0L, 110.0L, 0.055L},
    {9600.0L, 374.0L, 0.064L},    {14400.0L, 682.0L, 0.068L},   {19200.0L, 1008.0L, 0.072L},
    {24000.0L, 1354.0L, 0.076L},
};
static_assert(BaseTaxCarries(kHawaiiSingle2007, kDollar));  // bases printed in whole dollars
// clang-format on

// Hawaii Booklet A, 2002.
// clang-format off
constexpr BracketRow kHawaiiMarried2002[] = {
    {0.0L, 0.0L, 0.014L},         {4000.0L, 56.0L, 0.032L},     {8000.0L, 184.0L, 0.055L},
    {16000.0L, 624.0L, 0.064L},   {24000.0L, 1136.0L, 0.068L},  {32000.0L, 1680.0L, 0.072L},
    {40000.0L, 2256.0L, 0.076L},
};
static_assert(BaseTaxCarries(kHawaiiMarried2002, kCent));
constexpr BracketRow kHawaiiSingle2002[] = {
    {0.0L, 0.0L, 0.014L},         {2000.0L, 28.0L, 0.032L},     {4000.0L, 92.0L, 0.055L},
    {8000.0L, 312.0L, 0.064L},    {12000.0L, 568.0L, 0.068L},   {16000.0L, 840.0L, 0.072L},
    {20000.0L, 1128.0L, 0.076L},
};
static_assert(BaseTaxCarries(kHawaiiSingle2002, kCent));

// Hawaii Booklet A, 2001.
constexpr BracketRow kHawaiiMarried2001[] = {
    {0.0L, 0.0L, 0.015L},         {4000.0L, 60.0L, 0.037L},     {8000.0L, 208.0L, 0.064L},
    {16000.0L, 720.0L, 0.069L},   {24000.0L, 1272.0L, 0.073L},  {32000.0L, 1856.0L, 0.076L},
};
static_assert(BaseTaxCarries(kHawaiiMarried2001, kCent));
constexpr BracketRow kHawaiiSingle2001[] = {
    {0.0L, 0.0L, 0.015L},         {2000.0L, 30.0L, 0.037L},     {4000.0L, 104.0L, 0.064L},
    {8000.0L, 360.0L, 0.069L},    {12000.0L, 636.0L, 0.073L},   {16000.0L, 928.0L, 0.076L},
};
static_assert(BaseTaxCarries(kHawaiiSingle2001, kCent));

// Hawaii Booklet A before 2001: in force for every earlier date.
constexpr BracketRow kHawaiiMarried2000[] = {
    {0.0L, 0.0L, 0.016L},         {4000.0L, 64.0L, 0.039L},     {8000.0L, 220.0L, 0.068L},
    {16000.0L, 764.0L, 0.072L},   {24000.0L, 1340.0L, 0.075L},  {32000.0L, 1940.0L, 0.078L},
};
static_assert(BaseTaxCarries(kHawaiiMarried2000, kCent));
constexpr BracketRow kHawaiiSingle2000[] = {
    {0.0L, 0.0L, 0.016L},         {2000.0L, 32.0L, 0.039L},     {4000.0L, 110.0L, 0.068L},
    {8000.0L, 382.0L, 0.072L},    {12000.0L, 670.0L, 0.075L},   {16000.0L, 970.0L, 0.078L},
};
static_assert(BaseTaxCarries(kHawaiiSingle2000, kCent));

constexpr Dated<MarriedOrSingle> kHawaiiTables[] = {
    {"01/01/2007", "Hawaii Department of Taxation, Booklet A (2007)", {kHawaiiMarried2007, kHawaiiSingle2007}},
    {"01/01/2002", "Hawaii Department of Taxation, Booklet A (2002)", {kHawaiiMarried2002, kHawaiiSingle2002}},
    {"01/01/2001", "Hawaii Department of Taxation, Booklet A (2001)", {kHawaiiMarried2001, kHawaiiSingle2001}},
    {kEarliest, "Hawaii Department of Taxation, Booklet A in force before 2001",
     {kHawaiiMarried2000, kHawaiiSingle2000}},
};
// clang-format on

}  // namespace

void Hawaii(A2LFrame& f) noexcept {
    f.A = f.A - f.PerExemption(1040.0L);
    if (f.A < 1.0L) return;
    f.Tax = f.BracketTaxOfA(InForce<kHawaiiTables>(f.Engine).For(f.StatusLetter()));
}

}  // namespace levycalc::a2l
