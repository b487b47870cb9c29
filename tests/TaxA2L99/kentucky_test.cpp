#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Annual 20,000.00 (one period), no exemption: the deduction of the year leaves
// an amount in the 8,000 row, taxed at 5.8 percent from 09/01/2005 and at
// 6 percent before.
TEST(Kentucky, DeductionAndTableChangeOnTheirOwnDates) {
    const StateCase cases[] = {
        // 17,950: 280 + 0.058 x 9,950 = 857.10
        {"2007 deduction", "01/01/2007", "S", 20000.0L, 1, 0, 857.10L},
        // 18,030: 280 + 0.058 x 10,030 = 861.74
        {"2006 deduction", "12/31/2006", "S", 20000.0L, 1, 0, 861.74L},
        {"2006 deduction from its first day", "01/01/2006", "S", 20000.0L, 1, 0, 861.74L},
        // 18,090: 280 + 0.058 x 10,090 = 865.22
        {"2005 deduction, new table", "09/01/2005", "S", 20000.0L, 1, 0, 865.22L},
        // 18,090: 280 + 0.06 x 10,090 = 885.40
        {"2005 deduction, old table", "08/31/2005", "S", 20000.0L, 1, 0, 885.40L},
        {"2005 deduction from its first day", "01/01/2005", "S", 20000.0L, 1, 0, 885.40L},
        // 18,130: 280 + 0.06 x 10,130 = 887.80
        {"2004 deduction", "12/31/2004", "S", 20000.0L, 1, 0, 887.80L},
        {"2004 deduction from its first day", "01/01/2004", "S", 20000.0L, 1, 0, 887.80L},
        // 18,250: 280 + 0.06 x 10,250 = 895.00
        {"2001 to 2003 deduction", "12/31/2003", "S", 20000.0L, 1, 0, 895.00L},
        {"2001 deduction from its first day", "01/01/2001", "S", 20000.0L, 1, 0, 895.00L},
        // 18,500: 280 + 0.06 x 10,500 = 910.00
        {"deduction before 2001", "12/31/2000", "S", 20000.0L, 1, 0, 910.00L},
        {"blank date", "", "S", 20000.0L, 1, 0, 910.00L},
    };
    ExpectWithheld("KY", cases);
}

TEST(Kentucky, TopBracketAndCredit) {
    const StateCase cases[] = {
        // 97,950: 4,166 + 0.06 x 22,950 = 5,543
        {"6 percent row from 09/2005", "03/15/2008", "S", 100000.0L, 1, 0, 5543.00L},
        // 98,090 in the old five-row table: 280 + 0.06 x 90,090 = 5,685.40
        {"no such row before 09/2005", "08/31/2005", "S", 100000.0L, 1, 0, 5685.40L},
        {"credit of 20 per exemption", "03/15/2008", "S", 20000.0L, 1, 3, 797.10L},
        // 1,000 left: 0.02 x 1,000 = 20, less one credit
        {"credit equal to the tax", "03/15/2008", "S", 3050.0L, 1, 1, 0.0L},
        {"credit above the tax", "03/15/2008", "S", 3050.0L, 1, 2, 0.0L},
        {"lowest row", "03/15/2008", "S", 3050.0L, 1, 0, 20.00L},
        {"0.50 left", "03/15/2008", "S", 2050.5L, 1, 0, 0.0L},
        // E x 20 in 32 bits would wrap; in full it exceeds any tax.
        {"largest exemption count", "03/15/2008", "S", 100000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("KY", cases);
}

// The published rules take the 2008 standard deduction of 2,100.
TEST(Kentucky, PublishedRulesTakeThe2008Deduction) {
    const testing::RuleSetCase cases[] = {
        // A = 27,950: 280 + 0.058 x 19,950 - 20 = 1,417.10; A = 27,900: 1,414.20
        {"first day of 2008", "01/01/2008", "S", 30000.0L, 1, 1, 1417.10L, 1414.20L},
        {"late 2008", "12/31/2008", "S", 30000.0L, 1, 1, 1417.10L, 1414.20L},
        {"last day of 2007", "12/31/2007", "S", 30000.0L, 1, 1, 1417.10L, 1417.10L},
    };
    testing::ExpectWithheldByRuleSet("KY", cases);
}

}  // namespace
}  // namespace levycalc
