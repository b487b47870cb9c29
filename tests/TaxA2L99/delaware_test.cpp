#include <gtest/gtest.h>

#include <climits>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

TEST(Delaware, DeductionTableAndCredit) {
    const StateCase cases[] = {
        {"2,000 left: the untaxed first bracket", "01/01/2008", "S", 5250.0L, 1, 0, 0.0L},
        {"2,001: .022 x 1", "01/01/2008", "S", 5251.0L, 1, 0, 0.02L},
        {"married deduction 6,500: 23,750: 741 + .052 x 3,750", "01/01/2008", "M", 30250.0L, 1, 0, 936.00L},
        {"head of household takes 3,250: 27,000: 1,001 + .0555 x 2,000", "01/01/2008", "H", 30250.0L, 1, 0, 1112.00L},
        {"1,112 - 3 x 110", "01/01/2008", "S", 30250.0L, 1, 3, 782.00L},
        {"one table for every date", "01/01/2001", "S", 30250.0L, 1, 3, 782.00L},
        {"96,000: 2,943.50 + .0595 x 36,000 - 110", "01/01/2008", "S", 99250.0L, 1, 1, 4975.50L},
        {"credit 1,210 above 66 + .039 x 1,750 = 134.25", "01/01/2008", "S", 10000.0L, 1, 11, 0.0L},
        {"less than 1 left after the deduction", "01/01/2008", "M", 6500.99L, 1, 0, 0.0L},
        {"damaged count: the credit has no 32-bit wrap", "01/01/2008", "S", 50001.0L, 1, INT32_MAX, 0.0L},
        // A damaged negative count adds the credit: 46,751: 1,001 + .0555 x
        // 21,751 = 2,208.1805, plus 20,000,000 x 110 = 2,200,000,000.
        {"negative count", "01/01/2008", "S", 50001.0L, 1, -20000000, 2200002208.18L},
    };
    ExpectWithheld("DE", cases);
}

}  // namespace
}  // namespace levycalc
