#include "taxtypes/state_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "test_support.h"

namespace levycalc {
namespace {

// The lookup as a table of Rows rows performs it: the set's rows copied in,
// the rest at the sentinel (row 0 of an empty set the zero row), then the
// first bracket T[k] < v <= T[k+1] searched from the bottom; above the last
// threshold, the last row the set wrote (the sentinel rows only end it).
template <std::size_t Rows>
std::size_t TableRowOf(BracketSet rows, const BracketRow& sentinel, Extended v, std::vector<BracketRow>& table) {
    table.assign(Rows, sentinel);
    table[0] = {0.0L, 0.0L, 0.0L};
    for (std::size_t k = 0; k < rows.size() && k < Rows; ++k) table[k] = rows[k];
    if (v <= table[1].Threshold) return 0;
    for (std::size_t k = 1; k < Rows - 1; ++k)
        if (table[k].Threshold < v && v <= table[k + 1].Threshold) return k;
    if (v > table[Rows - 1].Threshold) return rows.empty() ? 0 : std::min(rows.size(), Rows) - 1;
    return 0;
}

bool SameRow(const BracketRow& a, const BracketRow& b) {
    return a.Threshold == b.Threshold && a.BaseTax == b.BaseTax && a.Rate == b.Rate;
}

template <class Frame>
class StateFrameTest : public ::testing::Test {};
using FrameSizes = ::testing::Types<StateFrame<10>, StateFrame<11>>;
TYPED_TEST_SUITE(StateFrameTest, FrameSizes);

// The row found where the set stands is the row of the filled table, for sets
// shorter than, as long as and longer than the table, empty and one-row sets,
// thresholds out of order, and amounts on, between and beyond every threshold.
TYPED_TEST(StateFrameTest, RowIsTheFilledTablesRow) {
    constexpr std::size_t kRows = TypeParam::kRows;
    static constexpr BracketRow kSentinel = {kStateSentinel, 0.0L, 0.0L};
    std::vector<std::vector<BracketRow>> sets = {
        {},
        {{0.0L, 0.0L, 0.05L}},
        {{0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.05L}},
        {{0.0L, 0.0L, 0.01L}, {3000.0L, 30.0L, 0.02L}, {1000.0L, 70.0L, 0.03L}, {5000.0L, 10.0L, 0.04L}},
        {{100.0L, 1.0L, 0.01L}, {100.0L, 2.0L, 0.02L}, {200.0L, 3.0L, 0.03L}},
    };
    for (std::size_t length : {kRows - 1, kRows, kRows + 2}) {
        std::vector<BracketRow> rows;
        for (std::size_t k = 0; k < length; ++k)
            rows.push_back({1000.0L * static_cast<Extended>(k), 10.0L * static_cast<Extended>(k),
                            0.01L * static_cast<Extended>(k + 1)});
        sets.push_back(rows);
    }
    std::vector<BracketRow> table;
    for (const auto& set : sets) {
        std::vector<Extended> amounts = {-1.0L, 0.0L, 1e12L, kStateSentinel};
        for (const BracketRow& r : set)
            for (Extended d : std::initializer_list<Extended>{-0.01L, 0.0L, 0.01L}) amounts.push_back(r.Threshold + d);
        for (Extended v : amounts) {
            const Real6Cell a = v;
            const std::size_t k = TableRowOf<kRows>(set, kSentinel, a, table);
            const BracketRow& found = RowHolding<kRows>(set, kSentinel, a);
            EXPECT_TRUE(SameRow(found, table[k])) << "set of " << set.size() << " rows, amount " << v << ", row " << k;
        }
    }
}

TYPED_TEST(StateFrameTest, BracketTaxOfTheRowHoldingA) {
    static constexpr BracketRow kLong[] = {
        {0.0L, 0.0L, 0.01L},      {1000.0L, 10.0L, 0.02L},  {2000.0L, 30.0L, 0.03L},
        {3000.0L, 60.0L, 0.04L},  {4000.0L, 100.0L, 0.05L}, {5000.0L, 150.0L, 0.06L},
        {6000.0L, 210.0L, 0.07L}, {7000.0L, 280.0L, 0.08L}, {8000.0L, 360.0L, 0.09L},
    };
    static constexpr BracketRow kShort[] = {{0.0L, 0.0L, 0.0L}, {2000.0L, 0.0L, 0.05L}};
    EngineState engine{};
    AllTaxRecord rec{};
    TypeParam f(engine, rec, 10000.0L);

    EXPECT_EQ(AsReal6(f.BracketTaxOfA(kLong)), AsReal6(540.0L));  // 360 + .09 x 2,000
    // 10,000 in the short set: row 1 up to the sentinel, 0.05 x 8,000.
    EXPECT_EQ(AsReal6(f.BracketTaxOfA(kShort)), AsReal6(400.0L));
    // Above the sentinel the set's last row goes on: 0.05 x (10^12 - 2,000),
    // not the sentinel row's base and rate of 0. A set as long as the table
    // ends in its own row.
    f.A = 1e12L;
    EXPECT_EQ(AsReal6(f.BracketTaxOfA(kShort)), AsReal6(49999999900.0L));
    EXPECT_EQ(static_cast<Extended>(f.BracketRowOfA(kShort).Threshold), AsReal6(2000.0L));
    EXPECT_EQ(AsReal6(f.BracketTaxOfA(kLong)), AsReal6(89999999640.0L));  // 360 + .09 x (10^12 - 8,000)
}

}  // namespace
}  // namespace levycalc
