// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/table_grid.h"
#include "editor/core/table_view.h"

namespace lumetra {
namespace {

// Fixed height passed with every case. Each height is built as this value plus TableFrameHeight of
// a row count.
constexpr int kPanels = 5000;

struct RowsCase {
    int available;
    int rows;
};

class VisibleRowsTest : public ::testing::TestWithParam<RowsCase> {};

// The row count is clamped to 3..25 and rounds down. One twip short of the 11-row frame still
// gives 10 rows, and a height of 0 still gives 3.
TEST_P(VisibleRowsTest, ThreeToTwentyFiveRows) {
    EXPECT_EQ(VisibleRowsForHeight(GetParam().available, kPanels), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, VisibleRowsTest,
    ::testing::Values(RowsCase{0, 3}, RowsCase{kPanels + TableFrameHeight(3) - 1, 3},
                      RowsCase{kPanels + TableFrameHeight(10), 10},
                      RowsCase{kPanels + TableFrameHeight(11) - 1, 10},
                      RowsCase{kPanels + TableFrameHeight(25), 25}, RowsCase{100000, 25}));

// The 25-row frame reaches at least the bottom of the last row. Each extra row adds exactly one
// row pitch.
TEST(TableFrameHeightTest, HoldsAllRows) {
    EXPECT_GE(TableFrameHeight(25), RowTopTwips(24) + kRowPitchTwips);
    EXPECT_EQ(TableFrameHeight(4) - TableFrameHeight(3), kRowPitchTwips);
}

}  // namespace
}  // namespace lumetra
