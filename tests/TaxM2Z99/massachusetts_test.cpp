#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;

// Massachusetts also reads the year-to-date wages and the period's Social
// Security and Medicare tax.
struct Case {
    const char* why;
    const char* date;
    const char* status;
    Extended gross;
    std::int32_t periods;
    std::int32_t exemptions;
    Extended ytdWages;
    Extended ficaTax;
    Extended medTax;
    Extended expected;
};

void AddPaidTaxes(AllTaxRecord& r, const Case& c) {
    r.YtdWages = c.ytdWages;
    r.FicaTax = c.ficaTax;
    r.MedTax = c.medTax;
}

// One paycheck a year of 30,001.00, with 40,000 of wages paid earlier: the
// estimate of Social Security and Medicare already paid, 40,000 x 0.062 +
// 40,000 x 0.0145 = 3,060, is above 2,000, so none of it comes off. One
// exemption takes the year's single amount, three take 3 x 1,000 plus the
// year's added amount; a head of household takes the year's reduction.
TEST(Massachusetts, EachPeriodTakesItsExemptionRateAndReduction) {
    const Case cases[] = {
        // (30,001 - 4,125) x 0.053 = 1,371.428
        {"2007 amounts", "06/15/2008", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1371.43L},
        {"2007 amounts from their first day", "01/01/2007", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1371.43L},
        // (30,001 - 6,125) x 0.053 = 1,265.428; less 119.25 = 1,146.178
        {"2007, three exemptions, head of household", "01/01/2007", "H", 30001.0L, 1, 3, 40000.0L, 0, 0, 1146.18L},
        // (30,001 - 3,850) x 0.053 = 1,386.003
        {"2006, last day", "12/31/2006", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1386.00L},
        // (30,001 - 5,850) x 0.053 = 1,280.003; less 119.25 = 1,160.753
        {"2006, first day, three, head of household", "01/01/2006", "H", 30001.0L, 1, 3, 40000.0L, 0, 0, 1160.75L},
        // (30,001 - 3,575) x 0.053 = 1,400.578
        {"2005, last day", "12/31/2005", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1400.58L},
        // (30,001 - 5,575) x 0.053 = 1,294.578; less 119.25 = 1,175.328
        {"2005, first day, three, head of household", "01/01/2005", "H", 30001.0L, 1, 3, 40000.0L, 0, 0, 1175.33L},
        // (30,001 - 3,300) x 0.053 = 1,415.153
        {"2002 to 2004, last day", "12/31/2004", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1415.15L},
        // (30,001 - 5,300) x 0.053 = 1,309.153, no head-of-household reduction
        {"2002 to 2004, first day, three, head of household", "01/01/2002", "H", 30001.0L, 1, 3, 40000.0L, 0, 0,
         1309.15L},
        // (30,001 - 4,400) x 0.056 = 1,433.656
        {"2001, last day", "12/31/2001", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1433.66L},
        // (30,001 - 6,400) x 0.056 = 1,321.656; less 134.40 = 1,187.256
        {"2001, first day, three, head of household", "01/01/2001", "H", 30001.0L, 1, 3, 40000.0L, 0, 0, 1187.26L},
        // (30,001 - 4,400) x 0.0595 = 1,523.2595
        {"2000", "12/31/2000", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1523.26L},
        // 23,601 x 0.0595 = 1,404.2595
        {"2000, three exemptions", "12/31/2000", "S", 30001.0L, 1, 3, 40000.0L, 0, 0, 1404.26L},
        // 23,601 x 0.0585 - 140.40 = 1,380.6585 - 140.40 = 1,240.2585
        {"2000, head of household rate", "12/31/2000", "H", 30001.0L, 1, 3, 40000.0L, 0, 0, 1240.26L},
        {"blank date: the 2000 method", "", "S", 30001.0L, 1, 1, 40000.0L, 0, 0, 1523.26L},
    };
    ExpectWithheld("MA", cases, AddPaidTaxes);
}

TEST(Massachusetts, ExemptionsStatusAndCutoffs) {
    const Case cases[] = {
        {"8,000 with an exemption: nothing", "06/15/2008", "S", 8000.0L, 1, 1, 0, 0, 0, 0.0L},
        // (8,000.01 - 4,125) x 0.053 = 205.37553
        {"8,000.01 with an exemption", "06/15/2008", "S", 8000.01L, 1, 1, 0, 0, 0, 205.38L},
        // 8,000 x 0.053 = 424
        {"8,000 without an exemption", "06/15/2008", "S", 8000.0L, 1, 0, 0, 0, 0, 424.00L},
        // 30,001 x 0.053 = 1,590.053: a negative count takes no exemption
        {"negative exemption count", "06/15/2008", "S", 30001.0L, 1, -1, 40000.0L, 0, 0, 1590.05L},
        {"married: no reduction", "06/15/2008", "M", 30001.0L, 1, 3, 40000.0L, 0, 0, 1265.43L},
        {"lowercase h: no reduction", "06/15/2008", "h", 30001.0L, 1, 3, 40000.0L, 0, 0, 1265.43L},
        // 2,000 x 0.053 = 106, less 119.25 is below 0
        {"reduction above the tax", "06/15/2008", "H", 2000.0L, 1, 0, 40000.0L, 0, 0, 0.0L},
        {"the same wages, single", "06/15/2008", "S", 2000.0L, 1, 0, 40000.0L, 0, 0, 106.00L},
        // 1,000.50 - 1,000 = 0.50 is below 1, though 0.50 x 0.053 would round to 0.03
        {"annual amount below 1", "06/15/2008", "S", 1000.5L, 1, 0, 0, 1000.0L, 0, 0.0L},
        // 1,000.50 - 999.50 = 1: 0.053
        {"annual amount of 1", "06/15/2008", "S", 1000.5L, 1, 0, 0, 999.5L, 0, 0.05L},
        {"largest exemption count", "06/15/2008", "S", 30001.0L, 1, INT32_MAX, 40000.0L, 0, 0, 0.0L},
    };
    ExpectWithheld("MA", cases, AddPaidTaxes);
}

// From 2001: biweekly 2,000.00 (52,000 a year), two exemptions (2 x 1,000 +
// 3,125 = 5,125 in 2008), Social Security 124.00 and Medicare 29.00 a period.
// Their annual 153 x 26 = 3,978 comes off while the estimate of the tax paid,
// YTD x 0.062 + YTD x 0.0145, is 2,000 or less.
TEST(Massachusetts, SocialSecurityAndMedicareFrom2001) {
    const Case cases[] = {
        // (52,000 - 3,978 - 5,125) x 0.053 = 42,897 x 0.053 = 2,273.541; / 26 = 87.444
        {"nothing paid yet", "06/15/2008", "S", 2000.0L, 26, 2, 0, 124.0L, 29.0L, 87.44L},
        // 26,143 x 0.0765 = 1,999.9395
        {"estimate just under 2,000", "06/15/2008", "S", 2000.0L, 26, 2, 26143.0L, 124.0L, 29.0L, 87.44L},
        // 26,144 x 0.0765 = 2,000.016: (52,000 - 5,125) x 0.053 = 2,484.375; / 26 = 95.553
        {"estimate just over 2,000", "06/15/2008", "S", 2000.0L, 26, 2, 26144.0L, 124.0L, 29.0L, 95.55L},
        // Not limited to 2,000: 2,101 x 26 = 54,626; (260,000 - 54,626 - 5,125) x 0.053
        // = 200,249 x 0.053 = 10,613.197; / 26 = 408.19988
        {"annual tax above 2,000 comes off in full", "06/15/2008", "S", 10000.0L, 26, 2, 0, 1900.0L, 201.0L, 408.20L},
        // 2001: (52,000 - 3,978 - 5,400) x 0.056 = 42,622 x 0.056 = 2,386.832; / 26 = 91.801
        {"2001 amounts", "01/01/2001", "S", 2000.0L, 26, 2, 0, 124.0L, 29.0L, 91.80L},
    };
    ExpectWithheld("MA", cases, AddPaidTaxes);
}

// Before 2001: biweekly 2,000.00, two exemptions (2 x 1,000 + 3,400 = 5,400).
// The period's Social Security and Medicare tax comes off the period's wages,
// up to 2,000 less the estimate of the tax already paid.
TEST(Massachusetts, SocialSecurityAndMedicareBefore2001) {
    const Case cases[] = {
        // (2,000 - 153) x 26 = 48,022; - 5,400 = 42,622; x 0.0595 = 2,536.009; / 26 = 97.539
        {"nothing paid yet", "12/31/2000", "S", 2000.0L, 26, 2, 0, 124.0L, 29.0L, 97.54L},
        // Y = 20,000 x 0.0765 = 1,530 leaves 470, more than 153
        {"estimate leaves more than the period's tax", "12/31/2000", "S", 2000.0L, 26, 2, 20000.0L, 124.0L, 29.0L,
         97.54L},
        // Y = 25,000 x 0.0765 = 1,912.50 leaves 87.50: (2,000 - 87.50) x 26 = 49,725;
        // - 5,400 = 44,325; x 0.0595 = 2,637.3375; / 26 = 101.436
        {"estimate leaves less than the period's tax", "12/31/2000", "S", 2000.0L, 26, 2, 25000.0L, 124.0L, 29.0L,
         101.44L},
        // Y = 40,000 x 0.0765 = 3,060: (52,000 - 5,400) x 0.0595 = 2,772.70; / 26 = 106.642
        {"estimate above 2,000", "12/31/2000", "S", 2000.0L, 26, 2, 40000.0L, 124.0L, 29.0L, 106.64L},
        // The period's 2,100 is limited to 2,000: (10,000 - 2,000) x 26 = 208,000;
        // - 5,400 = 202,600; x 0.0595 = 12,054.70; / 26 = 463.642
        {"the period's tax limited to 2,000", "12/31/2000", "S", 10000.0L, 26, 2, 0, 1900.0L, 200.0L, 463.64L},
        // The period's tax is not stored: 33.09 + 10.17 = 43.260000000023865 as the
        // Real6 values add (stored it would be 43.260000000009313). A = 513.25999999977648
        // - Q = 469.99999999953434, x 26 = 12,219.999999985099; x 0.0595 =
        // 727.08999999891967; / 26 = 27.964999999967 (from a stored Q, 27.964999999997,
        // which the rounding to cents takes up).
        {"the period's tax taken off as added", "06/30/2000", "S", 513.26L, 26, 0, 0, 33.09L, 10.17L, 27.96L},
    };
    ExpectWithheld("MA", cases, AddPaidTaxes);
}

// The published rules limit the Social Security and Medicare deduction to
// 2,000 from 2001, as Circular M's percentage method does; before 2001 the rules
// already limit it. Each case: what the compatible rules withhold, then the
// published rules.
TEST(Massachusetts, PublishedRulesLimitTheDeductionTo2000) {
    const Case compatible[] = {
        // W = 42,448.08, Q = (219.32 + 51.29) x 12 = 3,247.32:
        // (W - Q) x 0.053 / 12 = 173.14
        {"worked example, monthly", "08/13/2007", "M", 3537.34L, 12, 0, 0.0L, 219.32L, 51.29L, 173.14L},
        // (W - Q) x 0.056 / 12 = 182.94
        {"first day of the annual method", "01/01/2001", "M", 3537.34L, 12, 0, 0.0L, 219.32L, 51.29L, 182.94L},
        // per period: (3,537.34 - 270.61) x 12 x 0.0595 / 12 = 194.37
        {"last day of the period method", "12/31/2000", "M", 3537.34L, 12, 0, 0.0L, 219.32L, 51.29L, 194.37L},
        // Q = 918 is below 2,000: (12,000 - 918) x 0.053 / 12 = 48.95
        {"deduction below the limit", "08/13/2007", "M", 1000.0L, 12, 0, 0.0L, 62.0L, 14.50L, 48.95L},
    };
    const Case published[] = {
        // (W - 2,000) x 0.053 / 12 = 178.65
        {"worked example, monthly", "08/13/2007", "M", 3537.34L, 12, 0, 0.0L, 219.32L, 51.29L, 178.65L},
        // (W - 2,000) x 0.056 / 12 = 188.76
        {"first day of the annual method", "01/01/2001", "M", 3537.34L, 12, 0, 0.0L, 219.32L, 51.29L, 188.76L},
        {"last day of the period method", "12/31/2000", "M", 3537.34L, 12, 0, 0.0L, 219.32L, 51.29L, 194.37L},
        {"deduction below the limit", "08/13/2007", "M", 1000.0L, 12, 0, 0.0L, 62.0L, 14.50L, 48.95L},
    };
    ExpectWithheld("MA", compatible, AddPaidTaxes);
    ExpectWithheld("MA", published, AddPaidTaxes, RuleSet::Published);
}

}  // namespace
}  // namespace levycalc
