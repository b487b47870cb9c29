#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// From 2003 the tax is worked per period: W = annual / P; 2.1 percent of W, and
// 1.35 percent of what W has above each limit / P, less 2.1 percent of X / P
// and, when X is above the first limit, 1.35 percent of the whole X / P.
TEST(Louisiana, PerPeriodFormulaFrom2003) {
    const StateCase cases[] = {
        // W = 1,000: 21 - 375 x 0.021 = 21 - 7.875 = 13.125, half a cent up.
        {"single, no exemption: the half cent rounds up", "01/01/2003", "S", 1000.0L, 12, 0, 13.13L},
        // W = 3,000: 63 + (3,000 - 1,041.67) x 0.0135 + (3,000 - 2,083.33) x 0.0135
        // = 63 + 26.4375 + 12.375 = 101.8125. X = 13,500 > 12,500, X / 12 = 1,125:
        // less 23.625 + 15.1875 = 63.00.
        {"single, nine: X above the first limit", "03/15/2008", "S", 3000.0L, 12, 9, 63.00L},
        // X = 12,500 is not above 12,500: 101.8125 - 1,041.67 x 0.021 = 101.8125
        // - 21.875 = 79.9375.
        {"single, eight: X at the first limit", "03/15/2008", "S", 3000.0L, 12, 8, 79.94L},
        // W = 3,212, limits 25,000 and 30,000: 67.452 + (3,212 - 2,083.33) x 0.0135
        // + (3,212 - 2,500) x 0.0135 = 67.452 + 15.237 + 9.612; X = 9,000, X / 12 =
        // 750: less 15.75 = 76.551.
        {"married limits", "03/15/2008", "M", 3212.0L, 12, 0, 76.55L},
        {"head of household as married", "03/15/2008", "H", 3212.0L, 12, 0, 76.55L},
        {"lowercase s as married", "03/15/2008", "s", 3212.0L, 12, 0, 76.55L},
        // W = 300: 6.30 - 7.875 < 0
        {"exemption credit above the tax", "03/15/2008", "S", 300.0L, 12, 0, 0.0L},
        // E x 1,000 in 32 bits would wrap; in full the credit exceeds any tax.
        {"largest exemption count", "03/15/2008", "S", 3000.0L, 12, INT32_MAX, 0.0L},
        {"largest exemption count, married", "03/15/2008", "M", 3000.0L, 12, INT32_MAX, 0.0L},
    };
    ExpectWithheld("LA", cases);
}

// Before 2003, on annual amounts (one period): B at 2 percent and U, the part
// above a further bracket, at 1 percent more.
TEST(Louisiana, AnnualFormulaBefore2003) {
    const StateCase cases[] = {
        // 12,000: B = 12,000, U = 7,000: 70 + 240 = 310; / 12 = 25.83
        {"monthly, last day", "12/31/2002", "S", 1000.0L, 12, 0, 25.83L},
        {"blank date", "", "S", 1000.0L, 12, 0, 25.83L},
        // B = 40,000 - 9,000 - 1,000 = 30,000, U = 15,000: 150 + 600
        {"married, three", "12/31/2002", "M", 40000.0L, 1, 3, 750.00L},
        // B = 15,500, U = 10,500: 105 + 310
        {"married, one", "12/31/2002", "M", 20000.0L, 1, 1, 415.00L},
        {"married, none", "12/31/2002", "M", 20000.0L, 1, 0, 415.00L},
        // B = 20,000, U = 15,000: 150 + 400
        {"single, none", "12/31/2002", "S", 20000.0L, 1, 0, 550.00L},
        // B = 20,000 - 4,500 - 1,000 = 14,500, U = 9,500: 95 + 290
        {"single, two", "12/31/2002", "S", 20000.0L, 1, 2, 385.00L},
        {"head of household as single", "12/31/2002", "H", 20000.0L, 1, 2, 385.00L},
        {"empty status as single", "12/31/2002", "", 20000.0L, 1, 2, 385.00L},
        // B = 4,500, U = -500 counts as 0: 90
        {"U below zero", "12/31/2002", "S", 9000.0L, 1, 1, 90.00L},
        // B = 5,001, U = 1 is kept: 0.01 + 100.02
        {"U of exactly 1", "12/31/2002", "S", 9501.0L, 1, 1, 100.03L},
        // B = -500: a negative tax
        {"B below zero", "12/31/2002", "S", 4000.0L, 1, 1, 0.0L},
        {"largest exemption count", "12/31/2002", "S", 40000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("LA", cases);
}

}  // namespace
}  // namespace levycalc
