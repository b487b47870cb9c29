#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// Indiana has no status rule: the same for every letter.
TEST(Indiana, FlatRateAfterThousandPerExemption) {
    for (const char* status : {"S", "M"}) {
        const StateCase cases[] = {
            {"no exemption: 10,000 x 0.034", "03/15/2008", status, 10000.0L, 1, 0, 340.0L},
            {"two: 8,000 x 0.034", "03/15/2008", status, 10000.0L, 1, 2, 272.0L},
            // 52,000 - 3,000 = 49,000 x 0.034 = 1,666; / 52 = 32.038
            {"weekly", "03/15/2008", status, 1000.0L, 52, 3, 32.04L},
            {"wages equal to the exemptions", "03/15/2008", status, 2000.0L, 1, 2, 0.0L},
            {"0.50 left", "03/15/2008", status, 2000.5L, 1, 2, 0.0L},
            {"1.00 left: 0.034", "03/15/2008", status, 2001.0L, 1, 2, 0.03L},
            // E x 1,000 in 32 bits would wrap to -1,000 and add to the wages.
            {"largest exemption count", "03/15/2008", status, 1000.0L, 12, INT32_MAX, 0.0L},
        };
        ExpectWithheld("IN", cases);
    }
}

}  // namespace
}  // namespace levycalc
