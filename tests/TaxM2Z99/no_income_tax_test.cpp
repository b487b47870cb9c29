#include <gtest/gtest.h>

#include <climits>
#include <string_view>

#include "TaxM2Z99/blocks.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExpectWithheld;
using testing::StateCase;

// South Dakota, Tennessee, Texas, Washington and Wyoming are accepted codes of
// the family with no block: nothing is withheld whatever the wages, status,
// exemptions, pay periods or date.
TEST(StatesWithoutIncomeTax, OweNothingAtAnyWage) {
    const StateCase cases[] = {
        {"a cent", "03/15/2008", "S", 0.01L, 52, 0, 0.0L},
        {"biweekly married", "03/15/2008", "M", 1500.0L, 26, 2, 0.0L},
        {"high monthly wages", "01/01/2003", "H", 250000.0L, 12, 0, 0.0L},
        {"a billion in one period, old date", "12/31/2000", "S", 1e9L, 1, 0, 0.0L},
        {"blank date, largest exemption count", "", "S", 5000.0L, 1, INT32_MAX, 0.0L},
    };
    for (std::string_view code : {"SD", "TN", "TX", "WA", "WY"}) {
        const m2z::Entry* entry = nullptr;
        for (const m2z::Entry& e : m2z::StateEntries())
            if (e.Code == code) entry = &e;
        ASSERT_NE(entry, nullptr) << code << " has a registry row";
        EXPECT_EQ(entry->Run, nullptr) << code << " has no block";
        ExpectWithheld(code, cases);
    }
}

}  // namespace
}  // namespace levycalc
