// California ("CA"): the exact calculation method of the California Employer's
// Guide (DE 44), Method B. Annual wages at or below the low-income exemption
// owe nothing; otherwise the standard deduction comes off, the annual tax rate
// table of the filing status gives the tax, and the exemption allowance credit
// is taken per allowance. Every amount changes each calendar year. The period's
// result is rounded to cents; a blank code is computed as California.
#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

// Method B Table 1 (low-income exemption), Table 3 (standard deduction) and
// Table 4 (exemption allowance credit), annual payroll period. "Low" amounts
// serve single filers and the other statuses with at most one allowance;
// "High" amounts serve head of household and the others with two or more.
struct CaliforniaAmounts {
    Extended LowIncomeLow, LowIncomeHigh;
    Extended StandardLow, StandardHigh;
    Extended CreditPerAllowance;
};

constexpr Dated<CaliforniaAmounts> kCaliforniaAmounts[] = {
    {"01/01/2008",
     "California Employment Development Department, DE 44 (2008), Method B, Tables 1, 3 and 4",
     {11630.0L, 23259.0L, 3516.0L, 7032.0L, 94.0L}},
    {"01/01/2007",
     "California Employment Development Department, DE 44 (2007), Method B, Tables 1, 3 and 4",
     {11271.0L, 22542.0L, 3410.0L, 6820.0L, 91.0L}},
    {"01/01/2006",
     "California Employment Development Department, DE 44 (2006), Method B, Tables 1, 3 and 4",
     {10764.0L, 21527.0L, 3254.0L, 6508.0L, 87.0L}},
    {"01/01/2005",
     "California Employment Development Department, DE 44 (2005), Method B, Tables 1, 3 and 4",
     {10492.0L, 20931.0L, 3165.0L, 6330.0L, 85.0L}},
    {"01/01/2004",
     "California Employment Development Department, DE 44 (2004), Method B, Tables 1, 3 and 4",
     {10177.0L, 20302.0L, 3070.0L, 6140.0L, 82.0L}},
    {"01/01/2003",
     "California Employment Development Department, DE 44 (2003), Method B, Tables 1, 3 and 4",
     {9958.0L, 19885.0L, 3004.0L, 6008.0L, 80.0L}},
    {"01/01/2002",
     "California Employment Development Department, DE 44 (2002), Method B, Tables 1, 3 and 4",
     {9811.0L, 19571.0L, 2960.0L, 5920.0L, 79.0L}},
    {"01/01/2001",
     "California Employment Development Department, DE 44 (2001), Method B, Tables 1, 3 and 4",
     {9291.0L, 18582.0L, 2811.0L, 5622.0L, 75.0L}},
    {kEarliest,
     "California Employment Development Department, DE 44 (2000), Method B, Tables 1, 3 and 4",
     {8405.0L, 16810.0L, 2711.0L, 5422.0L, 72.0L}},  // 2000
};

// Method B Table 5, annual tax rate tables: married, unmarried head of
// household, and single (also dual-income married and married with more than
// one employer). From 2005 the tables carry the 10.3 percent row above
// 999,999; before 2005 the 9.3 percent row is the last.

// California DE 44, 2008, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2008[] = {
    {0.0L, 0.0L, 0.01L},
    {13654.0L, 136.54L, 0.02L},
    {32370.0L, 510.86L, 0.04L},
    {51088.0L, 1259.58L, 0.06L},
    {70920.0L, 2449.50L, 0.08L},
    {89628.0L, 3946.14L, 0.093L},
    {999999.0L, 88610.64L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2008, kCent));
constexpr BracketRow kCaliforniaHead2008[] = {
    {0.0L, 0.0L, 0.01L},
    {13662.0L, 136.62L, 0.02L},
    {32370.0L, 510.78L, 0.04L},
    {41728.0L, 885.10L, 0.06L},
    {51643.0L, 1480.00L, 0.08L},
    {61000.0L, 2228.56L, 0.093L},
    {999999.0L, 89555.47L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2008, kCent));
constexpr BracketRow kCaliforniaSingle2008[] = {
    {0.0L, 0.0L, 0.01L},
    {6827.0L, 68.27L, 0.02L},
    {16185.0L, 255.43L, 0.04L},
    {25544.0L, 629.79L, 0.06L},
    {35460.0L, 1224.75L, 0.08L},
    {44814.0L, 1973.07L, 0.093L},
    {999999.0L, 90805.28L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2008, kCent));

// California DE 44, 2007, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2007[] = {
    {0.0L, 0.0L, 0.01L},
    {13244.0L, 132.44L, 0.02L},
    {31396.0L, 495.48L, 0.04L},
    {49552.0L, 1221.72L, 0.06L},
    {68788.0L, 2375.88L, 0.08L},
    {86934.0L, 3827.56L, 0.093L},
    {999999.0L, 88742.61L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2007, kCent));
constexpr BracketRow kCaliforniaHead2007[] = {
    {0.0L, 0.0L, 0.01L},
    {13251.0L, 132.51L, 0.02L},
    {31397.0L, 495.43L, 0.04L},
    {40473.0L, 858.47L, 0.06L},
    {50090.0L, 1435.49L, 0.08L},
    {59166.0L, 2161.57L, 0.093L},
    {999999.0L, 89659.04L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2007, kCent));
constexpr BracketRow kCaliforniaSingle2007[] = {
    {0.0L, 0.0L, 0.01L},
    {6622.0L, 66.22L, 0.02L},
    {15698.0L, 247.74L, 0.04L},
    {24776.0L, 610.86L, 0.06L},
    {34394.0L, 1187.94L, 0.08L},
    {43467.0L, 1913.78L, 0.093L},
    {999999.0L, 90871.26L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2007, kCent));

// California DE 44, 2006, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2006[] = {
    {0.0L, 0.0L, 0.01L},
    {12638.0L, 126.38L, 0.02L},
    {29958.0L, 472.78L, 0.04L},
    {47282.0L, 1165.74L, 0.06L},
    {65638.0L, 2267.10L, 0.08L},
    {82952.0L, 3652.22L, 0.093L},
    {999999.0L, 88937.59L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2006, kCent));
constexpr BracketRow kCaliforniaHead2006[] = {
    {0.0L, 0.0L, 0.01L},
    {12644.0L, 126.44L, 0.02L},
    {29959.0L, 472.74L, 0.04L},
    {38619.0L, 819.14L, 0.06L},
    {47796.0L, 1369.76L, 0.08L},
    {56456.0L, 2062.56L, 0.093L},
    {999999.0L, 89812.06L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2006, kCent));
constexpr BracketRow kCaliforniaSingle2006[] = {
    {0.0L, 0.0L, 0.01L},
    {6319.0L, 63.19L, 0.02L},
    {14979.0L, 236.39L, 0.04L},
    {23641.0L, 582.87L, 0.06L},
    {32819.0L, 1133.55L, 0.08L},
    {41476.0L, 1826.11L, 0.093L},
    {999999.0L, 90968.75L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2006, kCent));

// California DE 44, 2005, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2005[] = {
    {0.0L, 0.0L, 0.01L},
    {12294.0L, 122.94L, 0.02L},
    {29142.0L, 459.90L, 0.04L},
    {45994.0L, 1133.98L, 0.06L},
    {63850.0L, 2205.34L, 0.08L},
    {80692.0L, 3552.70L, 0.093L},
    {999999.0L, 89048.25L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2005, kCent));
constexpr BracketRow kCaliforniaHead2005[] = {
    {0.0L, 0.0L, 0.01L},
    {12300.0L, 123.00L, 0.02L},
    {29143.0L, 459.86L, 0.04L},
    {37567.0L, 796.82L, 0.06L},
    {46494.0L, 1332.44L, 0.08L},
    {54918.0L, 2006.36L, 0.093L},
    {999999.0L, 89898.89L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2005, kCent));
constexpr BracketRow kCaliforniaSingle2005[] = {
    {0.0L, 0.0L, 0.01L},
    {6147.0L, 61.47L, 0.02L},
    {14571.0L, 229.95L, 0.04L},
    {22997.0L, 566.99L, 0.06L},
    {31925.0L, 1102.67L, 0.08L},
    {40346.0L, 1776.35L, 0.093L},
    {999999.0L, 91024.08L, 0.103L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2005, kCent));

// California DE 44, 2004, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2004[] = {
    {0.0L, 0.0L, 0.01L},         {11924.0L, 119.24L, 0.02L},  {28266.0L, 446.08L, 0.04L},
    {44612.0L, 1099.92L, 0.06L}, {61930.0L, 2139.00L, 0.08L}, {78266.0L, 3445.88L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2004, kCent));
constexpr BracketRow kCaliforniaHead2004[] = {
    {0.0L, 0.0L, 0.01L},        {11930.0L, 119.30L, 0.02L},  {28267.0L, 446.04L, 0.04L},
    {36437.0L, 772.84L, 0.06L}, {45096.0L, 1292.38L, 0.08L}, {53267.0L, 1946.06L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2004, kCent));
constexpr BracketRow kCaliforniaSingle2004[] = {
    {0.0L, 0.0L, 0.01L},        {5962.0L, 59.62L, 0.02L},    {14133.0L, 223.04L, 0.04L},
    {22306.0L, 549.96L, 0.06L}, {30965.0L, 1069.50L, 0.08L}, {39133.0L, 1722.94L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2004, kCent));

// California DE 44, 2003, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2003[] = {
    {0.0L, 0.0L, 0.01L},         {11668.0L, 116.68L, 0.02L},  {27658.0L, 436.48L, 0.04L},
    {43652.0L, 1076.24L, 0.06L}, {60596.0L, 2092.88L, 0.08L}, {76582.0L, 3371.76L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2003, kCent));
constexpr BracketRow kCaliforniaHead2003[] = {
    {0.0L, 0.0L, 0.01L},        {11673.0L, 116.73L, 0.02L},  {27659.0L, 436.45L, 0.04L},
    {35653.0L, 756.21L, 0.06L}, {44125.0L, 1264.53L, 0.08L}, {52120.0L, 1904.13L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2003, kCent));
constexpr BracketRow kCaliforniaSingle2003[] = {
    {0.0L, 0.0L, 0.01L},        {5834.0L, 58.34L, 0.02L},    {13829.0L, 218.24L, 0.04L},
    {21826.0L, 538.12L, 0.06L}, {30298.0L, 1046.44L, 0.08L}, {38291.0L, 1685.88L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2003, kCent));

// California DE 44, 2002, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2002[] = {
    {0.0L, 0.0L, 0.01L},         {11496.0L, 114.96L, 0.02L},  {27250.0L, 430.04L, 0.04L},
    {43006.0L, 1060.28L, 0.06L}, {59700.0L, 2061.92L, 0.08L}, {75450.0L, 3321.92L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2002, kCent));
constexpr BracketRow kCaliforniaHead2002[] = {
    {0.0L, 0.0L, 0.01L},        {11500.0L, 115.00L, 0.02L},  {27250.0L, 430.00L, 0.04L},
    {35126.0L, 745.04L, 0.06L}, {43473.0L, 1245.86L, 0.08L}, {51350.0L, 1876.02L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2002, kCent));
constexpr BracketRow kCaliforniaSingle2002[] = {
    {0.0L, 0.0L, 0.01L},        {5748.0L, 57.48L, 0.02L},    {13625.0L, 215.02L, 0.04L},
    {21503.0L, 530.14L, 0.06L}, {29850.0L, 1030.96L, 0.08L}, {37725.0L, 1660.96L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2002, kCent));

// California DE 44, 2001, Table 5 annual.
constexpr BracketRow kCaliforniaMarried2001[] = {
    {0.0L, 0.0L, 0.01L},         {10918.0L, 109.18L, 0.02L},  {25878.0L, 408.38L, 0.04L},
    {40842.0L, 1006.94L, 0.06L}, {56696.0L, 1958.18L, 0.08L}, {71652.0L, 3154.66L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2001, kCent));
constexpr BracketRow kCaliforniaHead2001[] = {
    {0.0L, 0.0L, 0.01L},        {10921.0L, 109.21L, 0.02L},  {25878.0L, 408.35L, 0.04L},
    {33358.0L, 707.55L, 0.06L}, {41285.0L, 1183.17L, 0.08L}, {48765.0L, 1781.57L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2001, kCent));
constexpr BracketRow kCaliforniaSingle2001[] = {
    {0.0L, 0.0L, 0.01L},        {5459.0L, 54.59L, 0.02L},   {12939.0L, 204.19L, 0.04L},
    {20421.0L, 503.47L, 0.06L}, {28348.0L, 979.09L, 0.08L}, {35826.0L, 1577.33L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2001, kCent));

// California DE 44, 2000, Table 5 annual: in force for every earlier date.
constexpr BracketRow kCaliforniaMarried2000[] = {
    {0.0L, 0.0L, 0.01L},        {10528.0L, 105.28L, 0.02L},  {24954.0L, 393.80L, 0.04L},
    {39384.0L, 971.00L, 0.06L}, {54674.0L, 1888.40L, 0.08L}, {69096.0L, 3042.16L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaMarried2000, kCent));
constexpr BracketRow kCaliforniaHead2000[] = {
    {0.0L, 0.0L, 0.01L},        {10531.0L, 105.31L, 0.02L},  {24955.0L, 393.79L, 0.04L},
    {32168.0L, 682.31L, 0.06L}, {39812.0L, 1140.95L, 0.08L}, {47025.0L, 1717.99L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaHead2000, kCent));
constexpr BracketRow kCaliforniaSingle2000[] = {
    {0.0L, 0.0L, 0.01L},        {5264.0L, 52.64L, 0.02L},   {12477.0L, 196.90L, 0.04L},
    {19692.0L, 485.50L, 0.06L}, {27337.0L, 944.20L, 0.08L}, {34548.0L, 1521.08L, 0.093L},
};
static_assert(BaseTaxCarries(kCaliforniaSingle2000, kCent));

// The married table for the letter M, head of household for H, single for
// every other letter.
constexpr Dated<MarriedHeadOrSingle> kCaliforniaTables[] = {
    {"01/01/2008",
     "California Employment Development Department, DE 44 (2008), Method B, Table 5",
     {kCaliforniaMarried2008, kCaliforniaHead2008, kCaliforniaSingle2008}},
    {"01/01/2007",
     "payroll vendor's coding (Viewpoint), California, DE 44 (2007), Method B, Table 5",
     {kCaliforniaMarried2007, kCaliforniaHead2007, kCaliforniaSingle2007}},
    {"01/01/2006",
     "payroll vendor's coding (Viewpoint), California, DE 44 (2006), Method B, Table 5",
     {kCaliforniaMarried2006, kCaliforniaHead2006, kCaliforniaSingle2006}},
    {"01/01/2005",
     "payroll vendor's coding (Viewpoint), California, DE 44 (2005), Method B, Table 5",
     {kCaliforniaMarried2005, kCaliforniaHead2005, kCaliforniaSingle2005}},
    {"01/01/2004",
     "payroll vendor's coding (Viewpoint), California, DE 44 (2004), Method B, Table 5",
     {kCaliforniaMarried2004, kCaliforniaHead2004, kCaliforniaSingle2004}},
    {"01/01/2003",
     "payroll vendor's coding (Viewpoint), California, DE 44 (2003), Method B, Table 5",
     {kCaliforniaMarried2003, kCaliforniaHead2003, kCaliforniaSingle2003}},
    {"01/01/2002",
     "payroll vendor's coding (Viewpoint), California, DE 44 (2002), Method B, Table 5",
     {kCaliforniaMarried2002, kCaliforniaHead2002, kCaliforniaSingle2002}},
    {"01/01/2001",
     "payroll vendor's coding (Viewpoint), California, DE 44 (2001), Method B, Table 5",
     {kCaliforniaMarried2001, kCaliforniaHead2001, kCaliforniaSingle2001}},
    {kEarliest,
     "payroll vendor's coding (Viewpoint), California, DE 44 (2000), Method B, Table 5",
     {kCaliforniaMarried2000, kCaliforniaHead2000, kCaliforniaSingle2000}},
};

}  // namespace

void California(A2LFrame& f) noexcept {
    const CaliforniaAmounts& amounts = InForce<kCaliforniaAmounts>(f.Engine);
    // Single filers, and every other status except head of household while it
    // claims at most one allowance, take the lower amounts; a married employee
    // with one allowance still uses the married rate table.
    const bool lowAmounts = f.StatusIs("S") || (f.E() <= 1 && !f.StatusIs("H"));

    if (f.A <= (lowAmounts ? amounts.LowIncomeLow : amounts.LowIncomeHigh)) return;
    f.A = f.A - (lowAmounts ? amounts.StandardLow : amounts.StandardHigh);
    if (f.A < 1.0L) return;

    f.Tax = f.BracketTaxOfA(InForce<kCaliforniaTables>(f.Engine).For(f.StatusLetter()));
    if (f.Tax < 0.0L) {
        f.Tax = 0.0L;
        return;
    }
    f.Tax = f.Tax - f.PerExemption(amounts.CreditPerAllowance);
}

}  // namespace levycalc::a2l
