#include "TaxA2L99/frame.h"

#include <gtest/gtest.h>

#include "STRunit/dates.h"
#include "taxcfunc/effective_date.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

Extended RunA2L(AllTaxRecord& r) {
    EngineState engine{};
    SetDate(engine, r.TaxDate.View());
    CalculateStateA2L(engine, r);
    return r.StateTax;
}

TEST(A2LFrame, AnnualizesDeductsAndRoundsToCents) {
    // Arkansas, 26 periods: (1,500 - 100) x 26 - 50 x 26 = 35,100; less 2,000 =
    // 33,100: 1,080 + 0.07 x 8,100 = 1,647; less 2 x 20 = 1,607; / 26 = 61.8076...
    AllTaxRecord r = StateRecord("01/01/2008", "AR", "S", 1500.0L, 26, 2);
    r.PretaxDeductions = 100.0L;
    r.IncomeTaxDeductions = 50.0L;
    EXPECT_EQ(RunA2L(r), AsReal6(61.81L));
}

TEST(A2LFrame, NegativeAnnualWagesGiveZero) {
    AllTaxRecord r = StateRecord("01/01/2008", "AR", "S", 100.0L, 52, 0);
    r.IncomeTaxDeductions = 100.01L;
    EXPECT_EQ(RunA2L(r), 0.0L);
}

TEST(A2LFrame, CreditsAboveTheTaxGiveZero) {
    AllTaxRecord r = StateRecord("01/01/2008", "AR", "S", 100.0L, 52, 50);
    EXPECT_EQ(RunA2L(r), 0.0L);
}

TEST(A2LFrame, BlankCodeBecomesCalifornia) {
    AllTaxRecord r = StateRecord("01/01/2008", "", "S", 0.0L, 52, 0);
    RunA2L(r);
    EXPECT_EQ(r.StateCode.View(), "CA");
}

// Without a positive number of pay periods there is no period to divide back to.
TEST(A2LFrame, NoPayPeriodsGiveZero) {
    for (std::int32_t periods : {0, -1, -52, INT32_MIN}) {
        AllTaxRecord r = StateRecord("01/01/2008", "AR", "S", -1000.0L, periods, 0);
        EXPECT_EQ(RunA2L(r), 0.0L) << periods;
    }
}

TEST(A2LFrame, NoTaxCodes) {
    for (const char* code : {"AK", "FL", "FR", "ZZ", "NY"}) {
        AllTaxRecord r = StateRecord("01/01/2008", code, "S", 5000.0L, 12, 0);
        EXPECT_EQ(RunA2L(r), 0.0L) << code;
    }
}

// A bracket's upper bound belongs to it; above the sentinel the state's last
// row goes on; below zero row 0's rate.
TEST(A2LFrame, BracketUpperBoundsAreInclusive) {
    static constexpr BracketRow kRows[] = {{0.0L, 0.0L, 0.01L}, {3000.0L, 30.0L, 0.025L}, {6000.0L, 105.0L, 0.035L}};
    struct Case {
        Extended amount;
        Extended threshold;  // of the row found
    } const cases[] = {
        {-5.0L, 0.0L},      {0.0L, 0.0L},        {3000.0L, 0.0L},          {3000.01L, 3000.0L},
        {6000.0L, 3000.0L}, {6000.01L, 6000.0L}, {999999999.99L, 6000.0L}, {1000000000.0L, 6000.0L},
        {1e12L, 6000.0L},
    };
    EngineState engine{};
    AllTaxRecord rec{};
    A2LFrame f(engine, rec, 0.0L);
    for (const auto& c : cases) {
        f.A = c.amount;
        EXPECT_EQ(static_cast<Extended>(f.BracketRowOfA(kRows).Threshold), AsReal6(c.threshold)) << DoubleOf(c.amount);
    }
    f.A = 1e12L;
    EXPECT_EQ(AsReal6(f.BracketTaxOfA(kRows)), AsReal6(34999999895.0L));  // 105 + .035 x (10^12 - 6,000)
    f.A = -100.0L;
    EXPECT_EQ(testing::ExtendedBits(f.BracketTaxOfA(kRows)), testing::ExtendedBits(AsReal6(0.01L) * -100.0L));
}

}  // namespace
}  // namespace levycalc
