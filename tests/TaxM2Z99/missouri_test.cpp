#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// The schedule on its own: single, no exemptions, no federal tax, so that the
// amount taxed is the annual wages less 5,450 (2008). Steps of 1,000 at 1.5,
// 2, ... 5.5 percent are worth 15, 20, 25, 30, 35, 40, 45, 50, 55 (315 in all).
TEST(Missouri, GraduatedScheduleAndWholeDollars) {
    const StateCase cases[] = {
        {"5,000 - 5,450 < 0: 1.5 percent of a negative amount owes nothing", "03/15/2008", "S", 5000.0L, 1, 0, 0.0L},
        {"no pay periods: no wages, nothing owed", "03/15/2008", "S", 5000.0L, 0, 0, 0.0L},
        {"1,000 exactly: the first step whole, 2 percent of nothing", "03/15/2008", "S", 6450.0L, 1, 0, 15.0L},
        {"1,500: 15 + 0.02 x 500 = 25, / 2 = 12.50 rounds up", "03/15/2008", "S", 3475.0L, 2, 0, 13.0L},
        {"4,250: 90 + 0.035 x 250 = 98.75", "03/15/2008", "S", 9700.0L, 1, 0, 99.0L},
        {"9,000: all nine steps, 6 percent of nothing", "03/15/2008", "S", 14450.0L, 1, 0, 315.0L},
        {"10,000: 315 + 60 = 375, / 12 = 31.25", "03/15/2008", "S", 1287.50L, 12, 0, 31.0L},
        {"10,000: 375 / 8 = 46.875", "03/15/2008", "S", 1931.25L, 8, 0, 47.0L},
        {"994,550: the rate stops at 6 percent, 315 + 0.06 x 985,550", "03/15/2008", "S", 1000000.0L, 1, 0, 59448.0L},
    };
    ExpectWithheld("MO", cases);
}

// Annual wages of 20,000, no exemptions, no federal tax: with standard
// deduction D the amount taxed is above 9,000, so the tax is
// 315 + 0.06 x (11,000 - D) = 975 - 0.06 x D. Each period is seen on its first
// day and on the day before the next one.
TEST(Missouri, StandardDeductionOfEachPeriodAndStatus) {
    const StateCase cases[] = {
        {"2008 other: 5,450", "01/01/2008", "S", 20000.0L, 1, 0, 648.0L},
        {"2008 married: 10,900", "01/01/2008", "M", 20000.0L, 1, 0, 321.0L},
        {"2008 head of household: 8,000, no exemption without E", "07/01/2008", "H", 20000.0L, 1, 0, 495.0L},
        {"2007 other: 5,350", "12/31/2007", "S", 20000.0L, 1, 0, 654.0L},
        {"2007 head of household: 7,850", "12/31/2007", "H", 20000.0L, 1, 0, 504.0L},
        {"2007 married: 10,700", "01/01/2007", "M", 20000.0L, 1, 0, 333.0L},
        {"2006 married: 10,300", "12/31/2006", "M", 20000.0L, 1, 0, 357.0L},
        {"2006 other: 5,150", "01/01/2006", "S", 20000.0L, 1, 0, 666.0L},
        {"2006 head of household: 7,550", "01/01/2006", "H", 20000.0L, 1, 0, 522.0L},
        {"2005 other: 5,000", "12/31/2005", "S", 20000.0L, 1, 0, 675.0L},
        {"2005 head of household: 7,300", "12/31/2005", "H", 20000.0L, 1, 0, 537.0L},
        {"2005 married: 10,000", "01/01/2005", "M", 20000.0L, 1, 0, 375.0L},
        {"2004 married: 9,700", "12/31/2004", "M", 20000.0L, 1, 0, 393.0L},
        {"2004 other: 4,850", "01/01/2004", "S", 20000.0L, 1, 0, 684.0L},
        {"2004 head of household: 7,150", "01/01/2004", "H", 20000.0L, 1, 0, 546.0L},
        {"2003 other: 4,750", "12/31/2003", "S", 20000.0L, 1, 0, 690.0L},
        {"2003 head of household: 7,000", "12/31/2003", "H", 20000.0L, 1, 0, 555.0L},
        {"2003 married: 7,950", "01/01/2003", "M", 20000.0L, 1, 0, 498.0L},
        {"2002 married: 7,850", "12/31/2002", "M", 20000.0L, 1, 0, 504.0L},
        {"2002 other: 4,700", "01/01/2002", "S", 20000.0L, 1, 0, 693.0L},
        {"2002 head of household: 6,900", "01/01/2002", "H", 20000.0L, 1, 0, 561.0L},
        {"2001 other: 4,550", "12/31/2001", "S", 20000.0L, 1, 0, 702.0L},
        {"2001 head of household: 6,650", "12/31/2001", "H", 20000.0L, 1, 0, 576.0L},
        {"2001 married: 7,600", "01/01/2001", "M", 20000.0L, 1, 0, 519.0L},
        {"before 2001 other: 4,400", "12/31/2000", "S", 20000.0L, 1, 0, 711.0L},
        {"before 2001 head of household: 6,450", "12/31/2000", "H", 20000.0L, 1, 0, 588.0L},
        // 315 + 0.06 x (20,010 - 3,675 - 9,000) = 315 + 440.10
        {"blank date, oldest formula, married: 3,675", "", "M", 20010.0L, 1, 0, 755.0L},
    };
    ExpectWithheld("MO", cases);
}

// Annual wages of 20,000 again; the exemptions come off after the standard
// deduction, only when there is at least one.
TEST(Missouri, ExemptionAmounts) {
    const StateCase cases[] = {
        // 20,000 - 5,450 - 1,200 - 1,200 = 12,150: 315 + 0.06 x 3,150
        {"other, two exemptions", "03/15/2008", "S", 20000.0L, 1, 2, 504.0L},
        // 20,000 - 10,900 - 1,200 - 2,400 = 5,500: 125 + 0.04 x 500
        {"married, three exemptions", "03/15/2008", "M", 20000.0L, 1, 3, 145.0L},
        // 20,000 - 8,000 - 3,500 - 1,200 = 7,300: 210 + 0.05 x 300
        {"head of household: 3,500 for the first", "03/15/2008", "H", 20000.0L, 1, 2, 225.0L},
        // 20,050 - 7,150 - 3,500 - 5 x 1,200 = 3,400: 60 + 0.03 x 400
        {"head of household from 2004: E - 1 further", "01/01/2004", "H", 20050.0L, 1, 6, 72.0L},
        // 20,000 - 7,000 - 3,500 - 2 x 1,200 = 7,100: 210 + 0.05 x 100
        {"head of household before 2004: E - 4 further", "12/31/2003", "H", 20000.0L, 1, 6, 215.0L},
        // 20,000 - 7,000 - 3,500 + 3 x 1,200 = 13,100: 315 + 0.06 x 4,100; more than
        // the 555 of no exemption at all
        {"head of household before 2004, one exemption: E - 4 is -3", "12/31/2003", "H", 20000.0L, 1, 1, 561.0L},
        {"a negative count takes no exemption", "03/15/2008", "S", 20000.0L, 1, -1, 648.0L},
        {"largest count: the exemptions exceed any wages", "03/15/2008", "M", 20000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("MO", cases);
}

// The period's federal tax times the pay periods comes off after the
// exemptions: at most 10,000 married, 5,000 for every other status, from 2001
// on. Monthly 2,500.00, no exemptions: 30,000 a year.
TEST(Missouri, FederalTaxDeduction) {
    const StateCase cases[] = {
        // 30,000 - 10,900 - 10,000 = 9,100: 315 + 6 = 321; / 12 = 26.75
        {"married: 12,000 limited to 10,000", "03/15/2008", "M", 2500.0L, 12, 0, 27.0L, 1000.0L},
        // 30,000 - 5,450 - 5,000 = 19,550: 315 + 633 = 948; / 12 = 79
        {"other: 12,000 limited to 5,000", "03/15/2008", "S", 2500.0L, 12, 0, 79.0L, 1000.0L},
        // 30,000 - 8,000 - 5,000 = 17,000: 315 + 480 = 795; / 12 = 66.25
        {"head of household takes the other limit", "03/15/2008", "H", 2500.0L, 12, 0, 66.0L, 1000.0L},
        // 30,000 - 5,450 - 3,600 = 20,950: 315 + 717 = 1,032; / 12 = 86
        {"below the limit: all of it", "03/15/2008", "S", 2500.0L, 12, 0, 86.0L, 300.0L},
        // 30,000 - 7,600 - 10,000 = 12,400: 315 + 204 = 519; / 12 = 43.25
        {"limited from 2001", "01/01/2001", "M", 2500.0L, 12, 0, 43.0L, 1000.0L},
        // 30,000 - 3,675 - 12,000 = 14,325: 315 + 319.50 = 634.50; / 12 = 52.875
        {"no limit before 2001, married", "12/31/2000", "M", 2500.0L, 12, 0, 53.0L, 1000.0L},
        // 30,000 - 4,400 - 12,000 = 13,600: 315 + 276 = 591; / 12 = 49.25
        {"no limit before 2001, other", "12/31/2000", "S", 2500.0L, 12, 0, 49.0L, 1000.0L},
    };
    ExpectWithheld("MO", cases);
}

// Only the texts "M" and "H" are statuses of their own. On 20,000 with a
// federal tax of 6,000: any other status deducts 5,450 and at most 5,000, so
// 20,000 - 10,450 = 9,550: 315 + 33. Taken as married it would be 3,100 (64).
TEST(Missouri, AnyOtherStatusIsSingle) {
    const StateCase cases[] = {
        {"lowercase m", "03/15/2008", "m", 20000.0L, 1, 0, 348.0L, 6000.0L},
        {"X", "03/15/2008", "X", 20000.0L, 1, 0, 348.0L, 6000.0L},
        {"blank status", "03/15/2008", "", 20000.0L, 1, 0, 348.0L, 6000.0L},
    };
    ExpectWithheld("MO", cases);
}

}  // namespace
}  // namespace levycalc
