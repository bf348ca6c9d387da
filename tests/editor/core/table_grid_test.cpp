// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>

#include "editor/core/table_grid.h"

namespace lumetra {
namespace {

// The values fit 16 cells per grid row: 24 * 16 + 15 = 399, and cell 17 is row 1, column 1. The
// first row starts 45 twips down and each further row is 270 twips lower.
TEST(GridGeometryTest, IndexAndRowPositions) {
    EXPECT_EQ(GridIndex(24, 15), 399);
    EXPECT_EQ(GridRowOf(17), 1);
    EXPECT_EQ(GridColumnOf(17), 1);
    EXPECT_EQ(RowTopTwips(0), 45);
    EXPECT_EQ(RowTopTwips(1) - RowTopTwips(0), 270);
}

// The time column is placed between the number column and the first frequency column. It is 960
// twips wide, and column 15 starts 9585 twips from the left.
TEST(GridGeometryTest, TimeColumnStandsBetweenNumberAndFrequencies) {
    EXPECT_LT(ColumnPlacement(kNumberColumn).left, ColumnPlacement(kTimeColumn).left);
    EXPECT_LT(ColumnPlacement(kTimeColumn).left, ColumnPlacement(1).left);
    EXPECT_EQ(ColumnPlacement(kTimeColumn).width, 960);
    EXPECT_EQ(ColumnPlacement(15).left, 9585);
}

// The filled row count is the smaller of the two counts: 25 and 2 give 2, and 10 and 90 give 10.
// With 0 segments, no row is filled.
TEST(FilledRowsTest, ShortSessionFillsOnlyItsRows) {
    EXPECT_EQ(FilledRows(25, 2), 2);
    EXPECT_EQ(FilledRows(3, 2), 2);
    EXPECT_EQ(FilledRows(10, 90), 10);
    EXPECT_EQ(FilledRows(10, 0), 0);
}

// The answer is a 0-based row or nothing. With top 31 and 10 rows, segments 31 to 40 map to rows 0
// to 9, and segments 30 and 41 fall outside. With top 1 and 2 rows, segment 3 is not shown.
TEST(RowShowingSegmentTest, OnlyFilledRowsCount) {
    EXPECT_EQ(RowShowingSegment(31, 10, 40), 9);
    EXPECT_EQ(RowShowingSegment(31, 10, 31), 0);
    EXPECT_FALSE(RowShowingSegment(31, 10, 41));
    EXPECT_FALSE(RowShowingSegment(31, 10, 30));
    EXPECT_FALSE(RowShowingSegment(1, 2, 3));
}

// The request holds the wanted segment, the segment count, the visible rows, the current top
// (empty when there is none) and a flag that is set only in the two Opened cases.
struct TopCase {
    const char* name;
    TopRequest request;
    int top;
};

class TableTopTest : public ::testing::TestWithParam<TopCase> {};

TEST_P(TableTopTest, ScrollsByTheLeastAmount) {
    EXPECT_EQ(TableTop(GetParam().request), GetParam().top);
}

// The cases show the wanted segment is clamped to 1..count, and the top never leaves rows past the
// end. Segment 25 below a top of 10 gives 25 - 10 + 1 = 16. A stale top of 38 with 40 segments is
// pulled back to 40 - 10 + 1 = 31. A visible segment keeps the current top.
INSTANTIATE_TEST_SUITE_P(
    Tops, TableTopTest,
    ::testing::Values(
        TopCase{"OpenedAtFirst", {1, 90, 10, std::nullopt, true}, 1},
        TopCase{"OpenedNearTheEnd", {85, 90, 10, std::nullopt, true}, 81},
        TopCase{"AlreadyVisible", {15, 90, 10, 10, false}, 10},
        TopCase{"AboveTheTop", {4, 90, 10, 10, false}, 4},
        TopCase{"BelowTheLastRow", {25, 90, 10, 10, false}, 16},
        TopCase{"EmptyFirstRowCountsAsOne", {3, 90, 10, std::nullopt, false}, 1},
        // Rows were deleted: the old top would leave rows past the end.
        TopCase{"PulledBackAfterDeletion", {40, 40, 10, 38, false}, 31},
        TopCase{"TwoSegmentSession", {2, 2, 25, 1, false}, 1},
        TopCase{"SegmentBelowOne", {-3, 90, 10, 10, false}, 1},
        TopCase{"SegmentPastTheEnd", {200, 90, 10, 10, false}, 81}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumetra
