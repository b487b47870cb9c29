#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// One annual pay period in every table.

// 45,000 a year with 2 allowances in every period.
TEST(DistrictOfColumbia, EachPeriodHasItsAllowanceAndTable) {
    const StateCase cases[] = {
        {"less 2 x 1,675: 41,650: 2,120 + .085 x 1,650", "01/01/2008", "S", 45000.0L, 1, 2, 2260.25L},
        {"less 2 x 1,500: 42,000: 2,100 + .085 x 2,000", "12/31/2007", "S", 45000.0L, 1, 2, 2270.00L},
        {"42,000: 2,437.50 + .087 x 2,000", "01/01/2006", "S", 45000.0L, 1, 2, 2611.50L},
        {"less 2 x 1,370: 42,260: 1,900 + .09 x 12,260", "12/31/2005", "S", 45000.0L, 1, 2, 3003.40L},
        {"42,260: 1,900 + .093 x 12,260", "12/31/2004", "S", 45000.0L, 1, 2, 3040.18L},
        {"from 2002 the letter does not matter", "01/01/2002", "M", 45000.0L, 1, 2, 3040.18L},
        {"2001 single: 1,900 + .093 x 12,260", "12/31/2001", "S", 45000.0L, 1, 2, 3040.18L},
        {"2001 other letters: 1,950 + .093 x 12,260", "01/01/2001", "M", 45000.0L, 1, 2, 3090.18L},
        {"any letter but S", "01/01/2001", "H", 45000.0L, 1, 2, 3090.18L},
        {"older single: 1,150 + .095 x 22,260", "12/31/2000", "S", 45000.0L, 1, 2, 3264.70L},
        {"older other letters: 1,250 + .095 x 22,260", "12/31/2000", "M", 45000.0L, 1, 2, 3364.70L},
    };
    ExpectWithheld("DC", cases);
}

TEST(DistrictOfColumbia, UntaxedFirstBracket) {
    const StateCase cases[] = {
        {"2,000 left lies in the zero-rate row 0", "01/01/2008", "S", 3675.0L, 1, 1, 0.0L},
        {"2,001: .04 x 1", "01/01/2008", "S", 3676.0L, 1, 1, 0.04L},
        {"less than 1 left", "01/01/2008", "S", 1675.99L, 1, 1, 0.0L},
        {"damaged count: the allowances have no 32-bit wrap", "01/01/2008", "S", 45000.0L, 1, INT32_MAX, 0.0L},
    };
    ExpectWithheld("DC", cases);
}

}  // namespace
}  // namespace levycalc
