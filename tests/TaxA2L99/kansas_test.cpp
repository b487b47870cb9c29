#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

TEST(Kansas, AllowancesThenMarriedOrSingleTable) {
    const StateCase cases[] = {
        // 24,000 - 2,250 = 21,750: 525 + 0.0625 x 3,750 = 759.375; / 12 = 63.28125
        {"single", "03/15/2008", "S", 2000.0L, 12, 1, 63.28L},
        // 48,000 - 4,500 = 43,500, married row 2: 1,050 + 0.0625 x 7,500
        // = 1,518.75; / 12 = 126.5625
        {"married", "03/15/2008", "M", 4000.0L, 12, 2, 126.56L},
        // single row 3: 1,462.50 + 0.0645 x 10,500 = 2,139.75; / 12 = 178.3125
        {"head of household uses the single table", "03/15/2008", "H", 4000.0L, 12, 2, 178.31L},
        {"lowercase m is not married", "03/15/2008", "m", 4000.0L, 12, 2, 178.31L},
        // 2,250 + 3,000: nothing above the untaxed bracket
        {"single, untaxed bracket", "03/15/2008", "S", 5250.0L, 1, 1, 0.0L},
        {"single, 100 above it: 3.50", "03/15/2008", "S", 5350.0L, 1, 1, 3.50L},
        {"married, untaxed bracket", "03/15/2008", "M", 8250.0L, 1, 1, 0.0L},
        // E x 2,250 in 32 bits would wrap; in full it exceeds any wages.
        {"largest exemption count", "03/15/2008", "S", 2000.0L, 12, INT32_MAX, 0.0L},
    };
    ExpectWithheld("KS", cases);
}

}  // namespace
}  // namespace levycalc
