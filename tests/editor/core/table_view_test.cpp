// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/table_view.h"
#include "table_test_records.h"

namespace lumetra {
namespace {

using testing::RecordsOfKinds;
using testing::ViewOf;

// Bits of OptFlagsB (channel active) and KindFlags (dual option) that the channel 2 cases combine.
constexpr std::uint8_t kLightsActive = 0x01, kSoundActive = 0x02;
constexpr std::uint8_t kDualLfos = 0x01, kDualBB = 0x02;

// In "RRABRSRRRR", records 3 and 4 are a biofeedback pair and record 6 is supplemental. The other
// records are regular.
class TableViewTest : public ::testing::Test {
protected:
    // top is the first segment shown and rows the visible row count. The decimal separator is
    // always '.' here.
    TableView Build(int top, int rows, TableMarks marks = {}) {
        return BuildTableView(ViewOf(records), top, rows, marks, '.');
    }
    std::vector<SegmentRecord> records = RecordsOfKinds("RRABRSRRRR");
};

// Only rows holding a record are built, so 2 records give 2 rows at every height.
TEST_F(TableViewTest, TwoSegmentSessionShowsTwoRowsWhateverTheHeight) {
    records = RecordsOfKinds("RR");
    for (int rows : {3, 10, 25}) EXPECT_EQ(Build(1, rows).rows.size(), 2u) << rows;
}

// Cells are indexed by column: 0 number, 1 and 6 channel 1 frequency start and finish, 9 channel 2
// brightness finish, 10 pitch finish, 11 time. 8.0 shows as "8", and the time cell carries a
// trailing space.
TEST_F(TableViewTest, RegularRowShowsTheFieldsInColumnOrder) {
    records[0].Ch1FreqStart = 12.5f;
    records[0].Ch1FreqFinish = 8.0f;
    records[0].Ch2BriteFinish = 7;
    records[0].PitchFinish = 630;
    records[0].setSegTime("0:15.0");
    const TableView view = Build(1, 5);
    const GridRow& row = view.rows.at(0);
    EXPECT_EQ(row.segment, 1);
    EXPECT_EQ(row.cells[0].text, "1");
    EXPECT_EQ(row.cells[1].text, "12.5");
    EXPECT_EQ(row.cells[6].text, "8");
    EXPECT_EQ(row.cells[9].text, "7");
    EXPECT_EQ(row.cells[10].text, "630");
    EXPECT_EQ(row.cells[11].text, "0:15.0 ");
}

// The last argument of BuildTableView sets the separator shown in number cells.
TEST_F(TableViewTest, ShowsTheComputersDecimalSeparator) {
    records[0].Ch2FreqStart = 4.5f;
    const TableView view = BuildTableView(ViewOf(records), 1, 3, {}, ',');
    EXPECT_EQ(view.rows.at(0).cells[3].text, "4,5");
}

// Rows 3, 4 and 6 (indices 2, 3 and 5) are the pair and the supplemental record. Columns 1 to 10
// show "-", every cell is black on the 3D highlight colour, and the number and time columns keep
// the segment number and label.
TEST_F(TableViewTest, SpecialRowsShowDashesAndTheirLabel) {
    const TableView view = Build(1, 10);
    for (int i : {2, 3, 5}) {
        const GridRow& row = view.rows.at(static_cast<std::size_t>(i));
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(row.cells[static_cast<std::size_t>(k)].text, "-");
        for (const GridCell& cell : row.cells) {
            EXPECT_EQ(cell.backColour, kSys3DHighlight);
            EXPECT_EQ(cell.foreColour, kColourBlack);
        }
    }
    EXPECT_EQ(view.rows.at(3).cells[kTimeColumn].text, "BF Seg2");
    EXPECT_EQ(view.rows.at(5).cells[kNumberColumn].text, "6");
}

struct Ch2Case {
    std::uint8_t optFlagsB, kindFlags;
    bool enabled;
};

class Ch2CellsTest : public ::testing::TestWithParam<Ch2Case> {};

// Channel 2 frequency cells are enabled only when a dual option and its own channel are both
// active. Channel 1 cells stay enabled in every case.
TEST_P(Ch2CellsTest, GreyedUnlessADualOptionIsActive) {
    auto records = RecordsOfKinds("R");
    records[0].OptFlagsB = GetParam().optFlagsB;
    records[0].KindFlags = GetParam().kindFlags;
    const GridRow row = BuildTableView(ViewOf(records), 1, 3, {}, '.').rows.at(0);
    EXPECT_EQ(row.cells[kCh2FreqStartColumn].enabled, GetParam().enabled);
    EXPECT_EQ(row.cells[kCh2FreqFinishColumn].enabled, GetParam().enabled);
    EXPECT_TRUE(row.cells[1].enabled);
    EXPECT_TRUE(row.cells[6].enabled);
}

INSTANTIATE_TEST_SUITE_P(Options, Ch2CellsTest,
                         ::testing::Values(Ch2Case{kLightsActive, kDualLfos, true},
                                           Ch2Case{kLightsActive, 0, false},
                                           Ch2Case{kSoundActive, kDualBB, true},
                                           // Each dual option needs its own channel active.
                                           Ch2Case{kLightsActive, kDualBB, false},
                                           Ch2Case{kSoundActive, kDualLfos, false},
                                           Ch2Case{0, kDualLfos | kDualBB, false}));

// The marks are current record 8, selection 7..9 and no pasting. Rows in the selection use
// highlight colours, the current row uses button colours even inside the selection, and the rows
// outside use window colours.
TEST_F(TableViewTest, RoleColours) {
    const TableView view = Build(1, 10, {8, {7, 9}, false});
    auto back = [&](int segment) { return view.rows.at(segment - 1).cells[4].backColour; };
    auto fore = [&](int segment) { return view.rows.at(segment - 1).cells[0].foreColour; };
    EXPECT_EQ(back(1), kSysWindow);
    EXPECT_EQ(fore(1), kSysWindowText);
    EXPECT_EQ(back(7), kSysHighlight);
    EXPECT_EQ(fore(9), kSysHighlightText);
    EXPECT_EQ(back(8), kSysButtonFace);
    EXPECT_EQ(fore(8), kSysButtonText);
    EXPECT_EQ(back(10), kSysWindow);
}

// The selection 1..10 covers the pair start at index 2, yet that row keeps its special colour.
TEST_F(TableViewTest, SelectedSpecialRowKeepsItsOwnColour) {
    const TableView view = Build(1, 10, {1, {1, 10}, false});
    EXPECT_EQ(view.rows.at(2).cells[0].backColour, kSys3DHighlight);
}

// top is the first shown segment, current the marked record, and y the expected marker line
// position, or nothing.
struct MarkerCase {
    const char* name;
    int top, current;
    std::optional<int> y;
};

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// With five rows shown, the line sits at 15 + 270 * row. Record 4 marks its pair start (row 2,
// 555) unless that start is scrolled off, and then it marks its own row (15). Record 6 with top 2
// is row 4, giving 1095. Record 9 is out of view.
TEST_P(MarkerTest, LineAboveTheMarkedRow) {
    const auto records = RecordsOfKinds("RRABRSRRRR");
    const MarkerCase& c = GetParam();
    const TableView view = BuildTableView(ViewOf(records), c.top, 5, {c.current, {}, false}, '.');
    EXPECT_EQ(view.markerY, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, MarkerTest,
    ::testing::Values(MarkerCase{"FirstRow", 1, 1, 15},
                      MarkerCase{"ThirdRow", 1, 3, 555},
                      MarkerCase{"SecondPairRecordMarksThePairStart", 1, 4, 555},
                      MarkerCase{"PairStartScrolledOff", 4, 4, 15},
                      MarkerCase{"Supplemental", 2, 6, 1095},
                      MarkerCase{"NotInView", 1, 9, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// While pasting, only the current record's number cell shows "x". The other rows keep their
// numbers.
TEST_F(TableViewTest, PastingShowsXInTheCurrentNumberCell) {
    const TableView view = Build(1, 10, {2, {2, 2}, true});
    EXPECT_EQ(view.rows.at(1).cells[kNumberColumn].text, "x");
    EXPECT_EQ(view.rows.at(0).cells[kNumberColumn].text, "1");
}

// Top 6 with 3 rows shows segments 6 to 8.
TEST_F(TableViewTest, WindowOntoTheMiddleOfTheSession) {
    const TableView view = Build(6, 3);
    ASSERT_EQ(view.rows.size(), 3u);
    EXPECT_EQ(view.rows.front().segment, 6);
    EXPECT_EQ(view.rows.back().cells[kNumberColumn].text, "8");
}

// The top is not pulled back here. From top 9, the view simply ends at record 10 with 2 rows.
TEST_F(TableViewTest, StaleTopStopsAtTheLastRecord) {
    const TableView view = Build(9, 5);
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows.back().segment, 10);
}

// In range, the record is kept with no note. Out of range, it is clamped to 1 or to the total, and
// the note names the call with the asked record and the broken bound.
TEST(ClampMarkedRecordTest, PullsIntoTheSessionAndLogs) {
    EXPECT_EQ(ClampMarkedRecord(5, 10).record, 5);
    EXPECT_FALSE(ClampMarkedRecord(5, 10).note);
    const MarkedRecord low = ClampMarkedRecord(0, 10);
    EXPECT_EQ(low.record, 1);
    EXPECT_EQ(low.note, (LogNote{"HighLiteRow(0)", " 'Recrd2Mark' < 1. "}));
    const MarkedRecord high = ClampMarkedRecord(12, 10);
    EXPECT_EQ(high.record, 10);
    EXPECT_EQ(high.note, (LogNote{"HighLiteRow(12)", " 'Recrd2Mark' > 'TotalNumbrOfRecrds'. "}));
}

}  // namespace
}  // namespace lumetra
