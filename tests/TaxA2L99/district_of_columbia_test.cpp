#include <gtest/gtest.h>

#include <climits>

#include "TaxA2L99/frame.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

struct Case {
    const char* date;
    const char* status;
    std::int32_t exemptions;
    Extended annual;  // one annual pay period
    Extended expected;
    const char* why;
};

template <std::size_t N>
void CheckAll(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        EngineState engine{};
        AllTaxRecord r = StateRecord(c.date, "DC", c.status, c.annual, 1, c.exemptions);
        EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(c.expected)) << c.date << " " << c.status << ": " << c.why;
    }
}

// 45,000 a year with 2 allowances in every period.
TEST(DistrictOfColumbia, EachPeriodHasItsAllowanceAndTable) {
    const Case cases[] = {
        {"01/01/2008", "S", 2, 45000.0L, 2260.25L, "less 2 x 1,675: 41,650: 2,120 + .085 x 1,650"},
        {"12/31/2007", "S", 2, 45000.0L, 2270.00L, "less 2 x 1,500: 42,000: 2,100 + .085 x 2,000"},
        {"01/01/2006", "S", 2, 45000.0L, 2611.50L, "42,000: 2,437.50 + .087 x 2,000"},
        {"12/31/2005", "S", 2, 45000.0L, 3003.40L, "less 2 x 1,370: 42,260: 1,900 + .09 x 12,260"},
        {"12/31/2004", "S", 2, 45000.0L, 3040.18L, "42,260: 1,900 + .093 x 12,260"},
        {"01/01/2002", "M", 2, 45000.0L, 3040.18L, "from 2002 the letter does not matter"},
        {"12/31/2001", "S", 2, 45000.0L, 3040.18L, "2001 single: 1,900 + .093 x 12,260"},
        {"01/01/2001", "M", 2, 45000.0L, 3090.18L, "2001 other letters: 1,950 + .093 x 12,260"},
        {"01/01/2001", "H", 2, 45000.0L, 3090.18L, "any letter but S"},
        {"12/31/2000", "S", 2, 45000.0L, 3264.70L, "older single: 1,150 + .095 x 22,260"},
        {"12/31/2000", "M", 2, 45000.0L, 3364.70L, "older other letters: 1,250 + .095 x 22,260"},
    };
    CheckAll(cases);
}

TEST(DistrictOfColumbia, UntaxedFirstBracket) {
    const Case cases[] = {
        {"01/01/2008", "S", 1, 3675.0L, 0.0L, "2,000 left lies in the zero-rate row 0"},
        {"01/01/2008", "S", 1, 3676.0L, 0.04L, "2,001: .04 x 1"},
        {"01/01/2008", "S", 1, 1675.99L, 0.0L, "less than 1 left"},
        {"01/01/2008", "S", INT32_MAX, 45000.0L, 0.0L, "damaged count: the allowances have no 32-bit wrap"},
    };
    CheckAll(cases);
}

}  // namespace
}  // namespace levycalc
