#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Connecticut takes no exemption count. Every table but the last pays once a
// year, so the wages are the annual amount A.

// From 2004: status S has 12,000 of exemption up to 24,000, none above 35,000;
// 3% on the first 10,000 of the taxable amount, 5% above (300 at 10,000).
TEST(Connecticut, SingleFrom2004) {
    const StateCase cases[] = {
        {"at the full exemption", "03/15/2008", "S", 12000.0L, 1, 0, 0.0L},
        {"below the full exemption", "03/15/2008", "S", 11000.0L, 1, 0, 0.0L},
        // T = 3,000: 90 x 0.25 (12,000 to 15,000).
        {"first credit band, top", "03/15/2008", "S", 15000.0L, 1, 0, 22.50L},
        // T = 3,000.01: 90.0003 x 0.30.
        {"second credit band", "03/15/2008", "S", 15000.01L, 1, 0, 27.0L},
        // T = 12,000: 2,000 x 5% + 300 = 400, x 0.85 (21,500 to 25,000).
        {"phase-out start", "03/15/2008", "S", 24000.0L, 1, 0, 340.0L},
        // A part of a thousand above 24,000 takes 1,000: T = 13,000.01:
        // 150.0005 + 300 = 450.0005, x 0.85 = 382.500425.
        {"one cent into the phase-out", "03/15/2008", "S", 24000.01L, 1, 0, 382.50L},
        // k = 25, f = 0: (36 - 25) x 1,000 = 11,000; T = 14,000: 500 x 0.85.
        {"25,000 still keeps 11,000", "03/15/2008", "S", 25000.0L, 1, 0, 425.0L},
        // 10,000 left; T = 15,000.01: 550.0005 x 0.86 (25,000 to 25,500).
        {"25,000.01 keeps 10,000", "03/15/2008", "S", 25000.01L, 1, 0, 473.0L},
        // k = 25, f = 0.5: (35 - 25) x 1,000; T = 15,500: 575 x 0.86.
        {"25,500", "03/15/2008", "S", 25500.0L, 1, 0, 494.50L},
        // 1,000 left; T = 34,000: 1,200 + 300 = 1,500 x 0.90 (27,000 to 48,000).
        {"last thousand of exemption", "03/15/2008", "S", 35000.0L, 1, 0, 1350.0L},
        // T = 35,000.01: 1,250.0005 + 300 = 1,550.0005 x 0.90.
        {"no exemption above 35,000", "03/15/2008", "S", 35000.01L, 1, 0, 1395.0L},
        // T = 52,500: 2,125 + 300 = 2,425 x 0.99.
        {"last partial credit", "03/15/2008", "S", 52500.0L, 1, 0, 2400.75L},
        // T = 60,000: 2,500 + 300 = 2,800, no credit.
        {"no credit above 52,500", "03/15/2008", "S", 60000.0L, 1, 0, 2800.0L},
    };
    ExpectWithheld("CT", cases);
}

// Head of household: 19,000 up to 38,000, none above 56,000, 3% on 16,000 (480).
// Married: 24,000 up to 48,000, none above 71,000, 3% on 20,000 (600).
TEST(Connecticut, HeadOfHouseholdAndMarried) {
    const StateCase cases[] = {
        // T = 11,000 x 3% = 330, x 0.65 (27,500 to 34,000).
        {"H first bracket", "03/15/2008", "H", 30000.0L, 1, 0, 214.50L},
        // T = 19,000: 3,000 x 5% + 480 = 630, x 0.85 (35,500 to 44,000).
        {"H phase-out start", "03/15/2008", "H", 38000.0L, 1, 0, 535.50L},
        // k = 40, f = 0: (57 - 40) x 1,000 = 17,000; T = 23,000: 830 x 0.85.
        {"H whole thousand", "03/15/2008", "H", 40000.0L, 1, 0, 705.50L},
        // 16,000; T = 24,000.01: 400.0005 + 480 = 880.0005 x 0.85.
        {"H part of a thousand", "03/15/2008", "H", 40000.01L, 1, 0, 748.0L},
        // T = 16,000 x 3% = 480, x 0.65 (33,500 to 40,000).
        {"M first bracket", "03/15/2008", "M", 40000.0L, 1, 0, 312.0L},
        // k = 60, f = 0: (72 - 60) x 1,000 = 12,000; T = 48,000; 28,000 above
        // the first bracket: 1,400 + 600 = 2,000 x 0.90 (52,000 to 96,000).
        {"M, 5% from 2004", "01/01/2004", "M", 60000.0L, 1, 0, 1800.0L},
        // 28,000 x 5.25% = 1,470 + 600 = 2,070 x 0.90.
        {"M, 5.25% to the end of 2003", "12/31/2003", "M", 60000.0L, 1, 0, 1863.0L},
        {"M, 5.25% from March 2003", "03/01/2003", "M", 60000.0L, 1, 0, 1863.0L},
        // 28,000 x 4.5% = 1,260 + 600 = 1,860 x 0.90.
        {"M, 4.5% in February 2003", "02/28/2003", "M", 60000.0L, 1, 0, 1674.0L},
        // 1,000 left; T = 70,000: 2,500 + 600 = 3,100 x 0.90.
        {"M last thousand", "03/15/2008", "M", 71000.0L, 1, 0, 2790.0L},
        // T = 71,000.01: 2,550.0005 + 600 = 3,150.0005 x 0.90.
        {"M no exemption above 71,000", "03/15/2008", "M", 71000.01L, 1, 0, 2835.0L},
        {"other status", "03/15/2008", "X", 60000.0L, 1, 0, 0.0L},
        {"lowercase status", "03/15/2008", "s", 60000.0L, 1, 0, 0.0L},
        {"empty status", "03/15/2008", "", 60000.0L, 1, 0, 0.0L},
    };
    ExpectWithheld("CT", cases);
}

// The older status S tables: each period has its own phase-out and credit
// bands. Upper rate 4.5% before 03/01/2003, 5.25% to the end of 2003.
TEST(Connecticut, OlderSinglePeriods) {
    const StateCase cases[] = {
        // The same wages in each period. From 2004: 494.50 (see above).
        {"2004", "01/01/2004", "S", 25500.0L, 1, 0, 494.50L},
        // From 07/01/2002: 12,500 up to 25,000; 25,500 has started one thousand
        // above: 11,500; T = 14,000: 4,000 x 5.25% = 210 + 300 = 510, x 0.85
        // (22,300 to 26,000).
        {"July 2002 set, 5.25%", "12/31/2003", "S", 25500.0L, 1, 0, 433.50L},
        // 4,000 x 4.5% = 180 + 300 = 480 x 0.85.
        {"July 2002 set, 4.5%", "02/28/2003", "S", 25500.0L, 1, 0, 408.0L},
        {"July 2002 set, first day", "07/01/2002", "S", 25500.0L, 1, 0, 408.0L},
        // From 01/01/2002: 12,750 up to 25,500; T = 12,750: 2,750 x 4.5% =
        // 123.75 + 300 = 423.75, x 0.85 (22,800 to 26,600) = 360.1875.
        {"January 2002 set", "06/30/2002", "S", 25500.0L, 1, 0, 360.19L},
        {"January 2002 set, first day", "01/01/2002", "S", 25500.0L, 1, 0, 360.19L},
        // Before 2002: 12,250 up to 25,000; 11,250; T = 14,250: 4,250 x 4.5% =
        // 191.25 + 300 = 491.25, x 0.85 (21,900 to 25,500) = 417.5625.
        {"before 2002", "12/31/2001", "S", 25500.0L, 1, 0, 417.56L},
    };
    ExpectWithheld("CT", cases);
}

TEST(Connecticut, OlderSinglePhaseOutsAndBands) {
    const StateCase cases[] = {
        // July 2002 set, 5.25%. Credit bands: 0.25 up to 15,600, then 0.30.
        // T = 3,100 x 3% = 93 x 0.25.
        {"July 2002: first band top", "06/01/2003", "S", 15600.0L, 1, 0, 23.25L},
        // T = 3,100.01: 93.0003 x 0.30 = 27.90009.
        {"July 2002: second band", "06/01/2003", "S", 15600.01L, 1, 0, 27.90L},
        // Full 12,500; T = 12,500: 2,500 x 5.25% = 131.25 + 300 = 431.25 x 0.85.
        {"July 2002: phase-out start", "06/01/2003", "S", 25000.0L, 1, 0, 366.56L},
        // 11,500; T = 13,500.01: 183.750525 + 300 = 483.750525 x 0.85.
        {"July 2002: one cent above", "06/01/2003", "S", 25000.01L, 1, 0, 411.19L},
        // 500 left (12 thousands started); T = 36,499.99: 26,499.99 x 5.25% =
        // 1,391.249475 + 300 = 1,691.249475 x 0.90 (28,000 to 50,000).
        {"July 2002: last 500", "06/01/2003", "S", 36999.99L, 1, 0, 1522.12L},
        // None; T = 37,000.01: 1,417.500525 + 300 = 1,717.500525 x 0.90.
        {"July 2002: none above 37,000", "06/01/2003", "S", 37000.01L, 1, 0, 1545.75L},
        // T = 54,500: 44,500 x 5.25% = 2,336.25 + 300 = 2,636.25 x 0.99.
        {"July 2002: last partial credit", "06/01/2003", "S", 54500.0L, 1, 0, 2609.89L},
        // T = 54,500.01: 2,636.250525, no credit above 54,500.
        {"July 2002: no credit above 54,500", "06/01/2003", "S", 54500.01L, 1, 0, 2636.25L},

        // January 2002 set: the limit 25,500 lies inside a thousand, so a
        // thousand starts at each 500 past a whole thousand.
        // 26,000: one thousand started, 11,750; T = 14,250: 191.25 + 300 =
        // 491.25 x 0.85 = 417.5625.
        {"January 2002: 26,000", "03/01/2002", "S", 26000.0L, 1, 0, 417.56L},
        // 26,500: still one, 11,750; T = 14,750: 213.75 + 300 = 513.75 x 0.85.
        {"January 2002: 26,500", "03/01/2002", "S", 26500.0L, 1, 0, 436.69L},
        // 26,500.01: two, 10,750; T = 15,750.01: 258.75045 + 300 = 558.75045
        // x 0.85 = 474.9378825.
        {"January 2002: 26,500.01", "03/01/2002", "S", 26500.01L, 1, 0, 474.94L},
        // 37,499.99: f = 0.49999 is not past the limit's 0.5: 12 started, 750
        // left; T = 36,749.99: 1,203.74955 + 300 = 1,503.74955 x 0.90 (28,600
        // to 51,000) = 1,353.374595.
        {"January 2002: last 750", "03/01/2002", "S", 37499.99L, 1, 0, 1353.37L},
        // None; T = 37,500.01: 27,500.01 x 4.5% = 1,237.50045 + 300 x 0.90.
        {"January 2002: none above 37,500", "03/01/2002", "S", 37500.01L, 1, 0, 1383.75L},

        // Before 2002: 12,250 up to 25,000, none above 37,000.
        // Full 12,250; T = 12,750: 423.75 x 0.85 (21,900 to 25,500).
        {"before 2002: phase-out start", "06/01/2001", "S", 25000.0L, 1, 0, 360.19L},
        // 11,250; T = 13,750.01: 168.75045 + 300 = 468.75045 x 0.85.
        {"before 2002: one cent above", "06/01/2001", "S", 25000.01L, 1, 0, 398.44L},
        // 250 left; T = 36,749.99: 1,203.74955 + 300 = 1,503.74955 x 0.90
        // (27,500 to 49,000) = 1,353.374595.
        {"before 2002: last 250", "06/01/2001", "S", 36999.99L, 1, 0, 1353.37L},
        // None; T = 37,000.01: 1,215.00045 + 300 = 1,515.00045 x 0.90.
        {"before 2002: none above 37,000", "06/01/2001", "S", 37000.01L, 1, 0, 1363.50L},
        // T = 53,499.99: 43,499.99 x 4.5% = 1,957.49955 + 300 = 2,257.49955 x
        // 0.99 (53,000 to 53,500) = 2,234.9245545.
        {"before 2002: last partial credit", "06/01/2001", "S", 53499.99L, 1, 0, 2234.92L},
        // T = 53,500.01: 2,257.50045, no credit.
        {"before 2002: no credit above 53,500", "06/01/2001", "S", 53500.01L, 1, 0, 2257.50L},
    };
    ExpectWithheld("CT", cases);
}

TEST(Connecticut, AnnualizesAndDividesBack) {
    const StateCase cases[] = {
        // 2,125 a month: A = 25,500, 494.50 a year (see SingleFrom2004), 41.208...
        {"monthly", "03/15/2008", "S", 2125.0L, 12, 0, 41.21L},
    };
    ExpectWithheld("CT", cases);
}

}  // namespace
}  // namespace levycalc
