// Connecticut ("CT"): a personal exemption that phases out as the wages rise,
// 3 percent on the first bracket of the taxable amount and the upper rate above
// it, then a personal tax credit that keeps a fraction of the tax by band of
// the wages. The period's result is rounded to cents.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "STRunit/dates.h"
#include "TaxA2L99/blocks.h"

namespace levycalc::a2l {

namespace {

inline constexpr Extended kNoLimit = InfiniteExtended();

// The full exemption applies to annual wages up to FullUpTo; above that it is
// 1,000 less for each 1,000 of wages, or part of 1,000, and nothing is left
// above NoneAbove.
struct PhaseOut {
    Extended Full;
    Extended FullUpTo;
    Extended NoneAbove;
};

// Wages above Over and up to and including UpTo keep Factor of the tax (the
// personal tax credit is 1 - Factor).
struct CreditBand {
    Extended Over;
    Extended UpTo;
    Extended Factor;
};

struct Schedule {
    PhaseOut Exemption;
    Extended FirstBracket;     // taxed at 3 percent
    Extended FirstBracketTax;  // the tax at its top
    std::span<const CreditBand> Credit;
};

// Connecticut Department of Revenue Services, Circular CT (Connecticut
// Employer's Tax Guide): personal exemption and personal tax credit tables.

// Status S, Circular CT 2004 (from January 1, 2004).
// clang-format off
constexpr CreditBand kSingleCredit2004[] = {
    {12000.0L, 15000.0L, 0.25L}, {15000.0L, 15500.0L, 0.30L}, {15500.0L, 16000.0L, 0.35L},
    {16000.0L, 16500.0L, 0.40L}, {16500.0L, 17000.0L, 0.45L}, {17000.0L, 17500.0L, 0.50L},
    {17500.0L, 18000.0L, 0.55L}, {18000.0L, 18500.0L, 0.60L}, {18500.0L, 20000.0L, 0.65L},
    {20000.0L, 20500.0L, 0.70L}, {20500.0L, 21000.0L, 0.75L}, {21000.0L, 21500.0L, 0.80L},
    {21500.0L, 25000.0L, 0.85L}, {25000.0L, 25500.0L, 0.86L}, {25500.0L, 26000.0L, 0.87L},
    {26000.0L, 26500.0L, 0.88L}, {26500.0L, 27000.0L, 0.89L}, {27000.0L, 48000.0L, 0.90L},
    {48000.0L, 48500.0L, 0.91L}, {48500.0L, 49000.0L, 0.92L}, {49000.0L, 49500.0L, 0.93L},
    {49500.0L, 50000.0L, 0.94L}, {50000.0L, 50500.0L, 0.95L}, {50500.0L, 51000.0L, 0.96L},
    {51000.0L, 51500.0L, 0.97L}, {51500.0L, 52000.0L, 0.98L}, {52000.0L, 52500.0L, 0.99L},
    {52500.0L, kNoLimit, 1.00L},
};

// Status S, withholding tables effective July 1, 2002 (kept in the 2003 editions).
constexpr CreditBand kSingleCredit2002July[] = {
    {12500.0L, 15600.0L, 0.25L}, {15600.0L, 16100.0L, 0.30L}, {16100.0L, 16600.0L, 0.35L},
    {16600.0L, 17100.0L, 0.40L}, {17100.0L, 17600.0L, 0.45L}, {17600.0L, 18100.0L, 0.50L},
    {18100.0L, 18600.0L, 0.55L}, {18600.0L, 19100.0L, 0.60L}, {19100.0L, 20800.0L, 0.65L},
    {20800.0L, 21300.0L, 0.70L}, {21300.0L, 21800.0L, 0.75L}, {21800.0L, 22300.0L, 0.80L},
    {22300.0L, 26000.0L, 0.85L}, {26000.0L, 26500.0L, 0.86L}, {26500.0L, 27000.0L, 0.87L},
    {27000.0L, 27500.0L, 0.88L}, {27500.0L, 28000.0L, 0.89L}, {28000.0L, 50000.0L, 0.90L},
    {50000.0L, 50500.0L, 0.91L}, {50500.0L, 51000.0L, 0.92L}, {51000.0L, 51500.0L, 0.93L},
    {51500.0L, 52000.0L, 0.94L}, {52000.0L, 52500.0L, 0.95L}, {52500.0L, 53000.0L, 0.96L},
    {53000.0L, 53500.0L, 0.97L}, {53500.0L, 54000.0L, 0.98L}, {54000.0L, 54500.0L, 0.99L},
    {54500.0L, kNoLimit, 1.00L},
};

// Status S, withholding tables effective January 1, 2002.
constexpr CreditBand kSingleCredit2002[] = {
    {12750.0L, 15900.0L, 0.25L}, {15900.0L, 16400.0L, 0.30L}, {16400.0L, 16900.0L, 0.35L},
    {16900.0L, 17400.0L, 0.40L}, {17400.0L, 17900.0L, 0.45L}, {17900.0L, 18400.0L, 0.50L},
    {18400.0L, 18900.0L, 0.55L}, {18900.0L, 19400.0L, 0.60L}, {19400.0L, 21300.0L, 0.65L},
    {21300.0L, 21800.0L, 0.70L}, {21800.0L, 22300.0L, 0.75L}, {22300.0L, 22800.0L, 0.80L},
    {22800.0L, 26600.0L, 0.85L}, {26600.0L, 27100.0L, 0.86L}, {27100.0L, 27600.0L, 0.87L},
    {27600.0L, 28100.0L, 0.88L}, {28100.0L, 28600.0L, 0.89L}, {28600.0L, 51000.0L, 0.90L},
    {51000.0L, 51500.0L, 0.91L}, {51500.0L, 52000.0L, 0.92L}, {52000.0L, 52500.0L, 0.93L},
    {52500.0L, 53000.0L, 0.94L}, {53000.0L, 53500.0L, 0.95L}, {53500.0L, 54000.0L, 0.96L},
    {54000.0L, 54500.0L, 0.97L}, {54500.0L, 55000.0L, 0.98L}, {55000.0L, 55500.0L, 0.99L},
    {55500.0L, kNoLimit, 1.00L},
};

// Status S, withholding tables effective July 1, 2000 (in force until 2002).
constexpr CreditBand kSingleCredit2000[] = {
    {12250.0L, 15300.0L, 0.25L}, {15300.0L, 15800.0L, 0.30L}, {15800.0L, 16300.0L, 0.35L},
    {16300.0L, 16800.0L, 0.40L}, {16800.0L, 17300.0L, 0.45L}, {17300.0L, 17800.0L, 0.50L},
    {17800.0L, 18300.0L, 0.55L}, {18300.0L, 18800.0L, 0.60L}, {18800.0L, 20400.0L, 0.65L},
    {20400.0L, 20900.0L, 0.70L}, {20900.0L, 21400.0L, 0.75L}, {21400.0L, 21900.0L, 0.80L},
    {21900.0L, 25500.0L, 0.85L}, {25500.0L, 26000.0L, 0.86L}, {26000.0L, 26500.0L, 0.87L},
    {26500.0L, 27000.0L, 0.88L}, {27000.0L, 27500.0L, 0.89L}, {27500.0L, 49000.0L, 0.90L},
    {49000.0L, 49500.0L, 0.91L}, {49500.0L, 50000.0L, 0.92L}, {50000.0L, 50500.0L, 0.93L},
    {50500.0L, 51000.0L, 0.94L}, {51000.0L, 51500.0L, 0.95L}, {51500.0L, 52000.0L, 0.96L},
    {52000.0L, 52500.0L, 0.97L}, {52500.0L, 53000.0L, 0.98L}, {53000.0L, 53500.0L, 0.99L},
    {53500.0L, kNoLimit, 1.00L},
};

// Status H (head of household), the same in every edition from 2000 on.
constexpr CreditBand kHeadCredit[] = {
    {19000.0L, 24000.0L, 0.25L}, {24000.0L, 24500.0L, 0.30L}, {24500.0L, 25000.0L, 0.35L},
    {25000.0L, 25500.0L, 0.40L}, {25500.0L, 26000.0L, 0.45L}, {26000.0L, 26500.0L, 0.50L},
    {26500.0L, 27000.0L, 0.55L}, {27000.0L, 27500.0L, 0.60L}, {27500.0L, 34000.0L, 0.65L},
    {34000.0L, 34500.0L, 0.70L}, {34500.0L, 35000.0L, 0.75L}, {35000.0L, 35500.0L, 0.80L},
    {35500.0L, 44000.0L, 0.85L}, {44000.0L, 44500.0L, 0.86L}, {44500.0L, 45000.0L, 0.87L},
    {45000.0L, 45500.0L, 0.88L}, {45500.0L, 46000.0L, 0.89L}, {46000.0L, 74000.0L, 0.90L},
    {74000.0L, 74500.0L, 0.91L}, {74500.0L, 75000.0L, 0.92L}, {75000.0L, 75500.0L, 0.93L},
    {75500.0L, 76000.0L, 0.94L}, {76000.0L, 76500.0L, 0.95L}, {76500.0L, 77000.0L, 0.96L},
    {77000.0L, 77500.0L, 0.97L}, {77500.0L, 78000.0L, 0.98L}, {78000.0L, 78500.0L, 0.99L},
    {78500.0L, kNoLimit, 1.00L},
};

// Status M (married), the same in every edition from 2000 on.
constexpr CreditBand kMarriedCredit[] = {
    {24000.0L, 30000.0L, 0.25L}, {30000.0L, 30500.0L, 0.30L}, {30500.0L, 31000.0L, 0.35L},
    {31000.0L, 31500.0L, 0.40L}, {31500.0L, 32000.0L, 0.45L}, {32000.0L, 32500.0L, 0.50L},
    {32500.0L, 33000.0L, 0.55L}, {33000.0L, 33500.0L, 0.60L}, {33500.0L, 40000.0L, 0.65L},
    {40000.0L, 40500.0L, 0.70L}, {40500.0L, 41000.0L, 0.75L}, {41000.0L, 41500.0L, 0.80L},
    {41500.0L, 50000.0L, 0.85L}, {50000.0L, 50500.0L, 0.86L}, {50500.0L, 51000.0L, 0.87L},
    {51000.0L, 51500.0L, 0.88L}, {51500.0L, 52000.0L, 0.89L}, {52000.0L, 96000.0L, 0.90L},
    {96000.0L, 96500.0L, 0.91L}, {96500.0L, 97000.0L, 0.92L}, {97000.0L, 97500.0L, 0.93L},
    {97500.0L, 98000.0L, 0.94L}, {98000.0L, 98500.0L, 0.95L}, {98500.0L, 99000.0L, 0.96L},
    {99000.0L, 99500.0L, 0.97L}, {99500.0L, 100000.0L, 0.98L}, {100000.0L, 100500.0L, 0.99L},
    {100500.0L, kNoLimit, 1.00L},
};
// clang-format on

// A credit table starts where the wages exceed the full exemption, runs without
// gaps, keeps a larger fraction of the tax band by band and ends with the whole
// tax: a misprinted bound shows here.
constexpr bool IsCreditTableOf(const PhaseOut& exemption, std::span<const CreditBand> bands) {
    if (bands.size() != 28 || bands.front().Over != exemption.Full || bands.back().UpTo != kNoLimit ||
        bands.back().Factor != 1.00L)
        return false;
    for (std::size_t i = 1; i < bands.size(); ++i)
        if (bands[i].Over != bands[i - 1].UpTo || bands[i].Over >= bands[i].UpTo ||
            bands[i].Factor <= bands[i - 1].Factor)
            return false;
    return true;
}

// Status S by period: exemption phase-out (full amount, full up to, none above),
// first bracket and the tax at its top, credit bands.
constexpr Dated<Schedule> kSingleSchedules[] = {
    {"01/01/2004",
     "Connecticut Department of Revenue Services, withholding tables (2004)",
     {{12000.0L, 24000.0L, 35000.0L}, 10000.0L, 300.0L, kSingleCredit2004}},
    {"07/01/2002",
     "Connecticut Department of Revenue Services, withholding tables (July 2002); credit bands: payroll vendor's "
     "coding (Viewpoint), Connecticut, July 2002 tables",
     {{12500.0L, 25000.0L, 37000.0L}, 10000.0L, 300.0L, kSingleCredit2002July}},
    {"01/01/2002",
     "Connecticut Department of Revenue Services, withholding tables (2002); credit bands: payroll vendor's coding "
     "(Viewpoint), Connecticut, 2002 tables",
     {{12750.0L, 25500.0L, 37500.0L}, 10000.0L, 300.0L, kSingleCredit2002}},
    {kEarliest,
     "Connecticut Department of Revenue Services, withholding tables (July 2000); credit bands: payroll vendor's "
     "coding (Viewpoint), Connecticut, July 2000 tables",
     {{12250.0L, 25000.0L, 37000.0L}, 10000.0L, 300.0L, kSingleCredit2000}},
};
constexpr Schedule kHeadSchedule{{19000.0L, 38000.0L, 56000.0L}, 16000.0L, 480.0L, kHeadCredit};
constexpr Schedule kMarriedSchedule{{24000.0L, 48000.0L, 71000.0L}, 20000.0L, 600.0L, kMarriedCredit};

static_assert(IsCreditTableOf(kHeadSchedule.Exemption, kHeadSchedule.Credit));
static_assert(IsCreditTableOf(kMarriedSchedule.Exemption, kMarriedSchedule.Credit));
static_assert([] {
    for (const auto& period : kSingleSchedules)
        if (!IsCreditTableOf(period.Value.Exemption, period.Value.Credit)) return false;
    return true;
}());

// The rate above the first bracket, for every status.
// clang-format off
constexpr Dated<Extended> kUpperRate[] = {
    {"01/01/2004", "Connecticut Department of Revenue Services, withholding tables (2004)", 0.05L},
    {"03/01/2003", "Connecticut Department of Revenue Services, withholding tables (March 2003)", 0.0525L},
    {kEarliest, "Connecticut Department of Revenue Services, withholding tables in force before March 2003", 0.045L},
};
// clang-format on

Extended PersonalExemption(const PhaseOut& p, Extended wages) noexcept {  // wages: a Real6 value
    if (wages <= p.FullUpTo) return p.Full;
    if (wages > p.NoneAbove) return 0.0L;
    const Extended thousands = wages / 1000.0L;
    const Real6Local whole = Trunc(thousands);
    const Real6Local part = thousands - Trunc(thousands);
    // Thousands of wages started above the full-exemption limit: the whole
    // thousands between the two, and one more when the wages' part of a
    // thousand goes past the limit's (a limit of 25,500 has the part 0.5).
    const Extended limit = p.FullUpTo / 1000.0L;
    const Extended limitWhole = Trunc(limit);
    const Extended started = whole - limitWhole + (part > limit - limitWhole ? Extended(1.0L) : 0.0L);
    return p.Full - started * 1000.0L;
}

const Schedule* ScheduleOf(const A2LFrame& f) noexcept {
    if (f.StatusIs("S")) return &InForce<kSingleSchedules>(f.Engine);
    if (f.StatusIs("H")) return &kHeadSchedule;
    if (f.StatusIs("M")) return &kMarriedSchedule;
    return nullptr;  // no Connecticut withholding code: nothing withheld
}

}  // namespace

void Connecticut(A2LFrame& f) noexcept {
    if (f.W <= 0.0L) return;
    const Schedule* s = ScheduleOf(f);
    if (!s) return;

    const StoredAmount taxable(f.Engine, "taxable amount", f.W - PersonalExemption(s->Exemption, f.W));
    if (taxable <= s->FirstBracket) f.Tax = taxable * 0.03L;
    else f.Tax = (taxable - s->FirstBracket) * InForce<kUpperRate>(f.Engine) + s->FirstBracketTax;

    // The bands run without gaps from the full exemption up (IsCreditTableOf),
    // so the one band that holds the wages, if any, is the first whose upper
    // bound is not below them, found by halving.
    const Extended wages = f.W;
    const auto band = std::partition_point(s->Credit.begin(), s->Credit.end(),
                                           [wages](const CreditBand& b) { return b.UpTo < wages; });
    if (band != s->Credit.end() && wages > band->Over) f.Tax = f.Tax * band->Factor;
}

}  // namespace levycalc::a2l
