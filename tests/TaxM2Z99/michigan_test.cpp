#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// One paycheck a year of 30,003.00 with two exemptions: each period takes off
// its own exemption amount and applies its own rate. Checked on the first day
// of each period and on the day before the next one.
TEST(Michigan, EachPeriodTakesItsExemptionAndRate) {
    const StateCase cases[] = {
        // (30,003 - 7,000) x 0.0435 = 23,003 x 0.0435 = 1,000.6305
        {"2008", "06/15/2008", "S", 30003.0L, 1, 2, 1000.63L},
        {"2008 from its first day", "01/01/2008", "S", 30003.0L, 1, 2, 1000.63L},
        // 23,203 x 0.039 = 904.917
        {"2007, last day", "12/31/2007", "S", 30003.0L, 1, 2, 904.92L},
        {"2007, first day", "01/01/2007", "S", 30003.0L, 1, 2, 904.92L},
        // 23,403 x 0.039 = 912.717
        {"2006, last day", "12/31/2006", "S", 30003.0L, 1, 2, 912.72L},
        {"2006, first day", "01/01/2006", "S", 30003.0L, 1, 2, 912.72L},
        // 23,603 x 0.039 = 920.517
        {"2005, last day", "12/31/2005", "S", 30003.0L, 1, 2, 920.52L},
        {"2005, first day", "01/01/2005", "S", 30003.0L, 1, 2, 920.52L},
        // 23,803 x 0.039 = 928.317
        {"2004, last day", "12/31/2004", "S", 30003.0L, 1, 2, 928.32L},
        {"2004, first day", "01/01/2004", "S", 30003.0L, 1, 2, 928.32L},
        // 23,803 x 0.04 = 952.12
        {"2003, last day", "12/31/2003", "S", 30003.0L, 1, 2, 952.12L},
        {"2003, first day", "01/01/2003", "S", 30003.0L, 1, 2, 952.12L},
        // 24,003 x 0.041 = 984.123
        {"2002, last day", "12/31/2002", "S", 30003.0L, 1, 2, 984.12L},
        {"2002, first day", "01/01/2002", "S", 30003.0L, 1, 2, 984.12L},
        // 24,403 x 0.044 = 1,073.732
        {"before 2002", "12/31/2001", "S", 30003.0L, 1, 2, 1073.73L},
        {"blank date: the oldest amounts", "", "S", 30003.0L, 1, 2, 1073.73L},
    };
    ExpectWithheld("MI", cases);
}

TEST(Michigan, StatusPeriodsAndTheCutoff) {
    const StateCase cases[] = {
        {"married: the same rate", "06/15/2008", "M", 30003.0L, 1, 2, 1000.63L},
        {"any other status: the same rate", "06/15/2008", "X", 30003.0L, 1, 2, 1000.63L},
        // (26,000 - 3,500) x 0.0435 = 978.75; / 26 = 37.644
        {"biweekly", "06/15/2008", "S", 1000.0L, 26, 1, 37.64L},
        // A = 0.99 is below 1, though 0.99 x 0.0435 would round to 0.04.
        {"annual amount below 1", "06/15/2008", "S", 7000.99L, 1, 2, 0.0L},
        // A = 1: 0.0435
        {"annual amount of 1", "06/15/2008", "S", 7001.0L, 1, 2, 0.04L},
        {"largest exemption count", "06/15/2008", "S", 30003.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("MI", cases);
}

}  // namespace
}  // namespace levycalc
