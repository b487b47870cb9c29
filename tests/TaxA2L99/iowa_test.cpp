#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Monthly 3,000.00 with 200.00 federal tax: 36,000 a year less 2,400 federal
// tax, then the standard deduction, the table and the credit of the period.
TEST(Iowa, DeductionTableAndCreditOfEachPeriod) {
    const StateCase cases[] = {
        // 33,600 - 1,650 = 31,950: 1,268.28 + 0.068 x 5,950 = 1,672.88, less 40
        // = 1,632.88; / 12 = 136.073
        {"from 04/2006, one exemption", "04/01/2006", "S", 3000.0L, 12, 1, 136.07L, 200.0L},
        // 33,600 - 4,060 = 29,540: 1,268.28 + 0.068 x 3,540 = 1,509.00, less 80
        // = 1,429; / 12 = 119.083
        {"from 04/2006, two exemptions", "03/15/2008", "S", 3000.0L, 12, 2, 119.08L, 200.0L},
        // 1,509.00 less 120 = 1,389; / 12 = 115.75
        {"from 04/2006, three exemptions", "03/15/2008", "S", 3000.0L, 12, 3, 115.75L, 200.0L},
        // 33,600 - 1,500 = 32,100: 1,154.44 + 0.0752 x 10,100 = 1,913.96, less 20
        // = 1,893.96; / 12 = 157.83
        {"before 04/2006, one exemption", "03/31/2006", "S", 3000.0L, 12, 1, 157.83L, 200.0L},
        // 1,913.96 without a credit; / 12 = 159.4967
        {"before 04/2006, no exemption", "03/31/2006", "S", 3000.0L, 12, 0, 159.50L, 200.0L},
        // 33,600 - 3,600 = 30,000: 1,154.44 + 0.0752 x 8,000 = 1,756.04, less 40
        // = 1,716.04; / 12 = 143.003
        {"before 04/2006, two exemptions: credit 40", "03/31/2006", "S", 3000.0L, 12, 2, 143.00L, 200.0L},
        // 1,756.04 less 40 + 40 = 1,676.04; / 12 = 139.67
        {"before 04/2006, three exemptions: credit 80", "03/31/2006", "S", 3000.0L, 12, 3, 139.67L, 200.0L},
        {"blank date: the older rules", "", "S", 3000.0L, 12, 3, 139.67L, 200.0L},
    };
    ExpectWithheld("IA", cases);
}

TEST(Iowa, OneTableForEveryStatus) {
    const StateCase cases[] = {
        {"single", "03/15/2008", "S", 3000.0L, 12, 2, 119.08L, 200.0L},
        {"married", "03/15/2008", "M", 3000.0L, 12, 2, 119.08L, 200.0L},
        {"head of household", "03/15/2008", "H", 3000.0L, 12, 2, 119.08L, 200.0L},
        {"a letter Iowa does not know", "03/15/2008", "x", 3000.0L, 12, 2, 119.08L, 200.0L},
    };
    ExpectWithheld("IA", cases);
}

TEST(Iowa, SmallAndDamagedAmounts) {
    const StateCase cases[] = {
        // 1,650 + 1,000 off 3,000 leaves 350: 0.0036 x 350 = 1.26
        {"lowest bracket", "03/15/2008", "S", 3000.0L, 1, 0, 1.26L, 1000.0L},
        {"federal tax and deduction take everything", "03/15/2008", "S", 3000.0L, 1, 0, 0.0L, 1350.0L},
        {"0.50 left", "03/15/2008", "S", 1650.5L, 1, 0, 0.0L, 0.0L},
        // A credit above the tax owes nothing: 1.26 - 40 < 0.
        {"credit above the tax", "03/15/2008", "S", 3000.0L, 1, 1, 0.0L, 1000.0L},
        // E x 40 (or x 20) in 32 bits would wrap; in full it exceeds any tax.
        {"largest exemption count", "03/15/2008", "S", 100000.0L, 1, INT32_MAX, 0.0L, 0.0L},
        {"largest exemption count, older credit", "03/31/2006", "S", 100000.0L, 1, INT32_MAX, 0.0L, 0.0L},
    };
    ExpectWithheld("IA", cases);
}

}  // namespace
}  // namespace levycalc
