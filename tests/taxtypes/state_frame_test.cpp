#include "taxtypes/state_frame.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace levycalc {
namespace {

// Both families' frames: a second fill on the same frame keeps nothing of the
// first, so a short set after a long one reaches the sentinel at its end.
template <class Frame>
class StateFrameTest : public ::testing::Test {};
using FrameSizes = ::testing::Types<StateFrame<10>, StateFrame<11>>;
TYPED_TEST_SUITE(StateFrameTest, FrameSizes);

TYPED_TEST(StateFrameTest, SecondFillLeavesNoRowsOfTheFirst) {
    static constexpr BracketRow kLong[] = {
        {0.0L, 0.0L, 0.01L},         {1000.0L, 10.0L, 0.02L},     {2000.0L, 30.0L, 0.03L},
        {3000.0L, 60.0L, 0.04L},     {4000.0L, 100.0L, 0.05L},    {5000.0L, 150.0L, 0.06L},
        {6000.0L, 210.0L, 0.07L},    {7000.0L, 280.0L, 0.08L},    {8000.0L, 360.0L, 0.09L},
    };
    static constexpr BracketRow kShort[] = {{0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.05L}};
    EngineState engine{};
    AllTaxRecord rec{};
    TypeParam f(engine, rec, 10000.0L);

    EXPECT_EQ(AsReal6(f.BracketTaxOfA(kLong)), AsReal6(540.0L));  // 360 + .09 x 2,000
    // 10,000 in the short set: row 1 up to the sentinel, 0.05 x 8,000.
    EXPECT_EQ(AsReal6(f.BracketTaxOfA(kShort)), AsReal6(400.0L));
    for (std::size_t k = 2; k < TypeParam::kRows; ++k) {
        EXPECT_EQ(static_cast<long double>(f.Table.Row[k].Threshold), AsReal6(kStateSentinel)) << k;
        EXPECT_EQ(static_cast<long double>(f.Table.Row[k].BaseTax), 0.0L) << k;
        EXPECT_EQ(static_cast<long double>(f.Table.Row[k].Rate), 0.0L) << k;
    }
    // Above the sentinel the last row, with no base and no rate, gives 0.
    f.A = 1e12L;
    EXPECT_EQ(f.BracketTaxOfA(kShort), 0.0L);
    EXPECT_EQ(&f.BracketRowOfA(kShort), &f.Table.Row[TypeParam::kRows - 1]);
}

}  // namespace
}  // namespace levycalc
