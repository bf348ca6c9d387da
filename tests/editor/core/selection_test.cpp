// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>

#include "editor/core/selection.h"
#include "editor/core/table_grid.h"
#include "table_test_records.h"

namespace lumetra {
namespace {

using testing::RecordsOfKinds;
using testing::ViewOf;

// Surrounding spaces are trimmed and 0 is accepted, since ranges are checked elsewhere (the
// boundary test refuses 0 as out of bounds). Empty or blank text, fractions, signs, trailing
// letters, inner spaces and the ten-digit text are all refused.
TEST(SegmentNumberTextTest, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(SegmentNumberText("12"), 12);
    EXPECT_EQ(SegmentNumberText(" 7 "), 7);
    EXPECT_EQ(SegmentNumberText("0"), 0);
    for (const char* text : {"", "  ", "1.5", "-3", "7a", "1 2", "1234567890"})
        EXPECT_FALSE(SegmentNumberText(text)) << '"' << text << '"';
}

// PressRow takes a zero-based table row and the segment shown there. The anchor and the
// one-segment selection come from the segment, while downRow is the row plus one: row 4 gives 5.
TEST(PressRowTest, AnchorsOnThePressedSegment) {
    const TablePress press = PressRow(4, 23);
    EXPECT_EQ(press.anchor, 23);
    EXPECT_EQ(press.downRow, 5);
    EXPECT_EQ(press.selection, (Selection{23, 23}));
    // A segment number of 0 is raised to 1 for the anchor.
    EXPECT_EQ(PressRow(0, 0).anchor, 1);
}

// DragBaseRow returns one less than its argument: 5 gives row 4 and no message.
TEST(DragBaseRowTest, MissingPressFallsBackToTheFirstRowWithAMessage) {
    EXPECT_EQ(DragBaseRow(5).row, 4);
    EXPECT_FALSE(DragBaseRow(5).message);
    // Zero would give -1, so the row falls back to 0 and a message names the negative 'temp'.
    const DragBase base = DragBaseRow(0);
    EXPECT_EQ(base.row, 0);
    ASSERT_TRUE(base.message);
    EXPECT_EQ(base.message->lines,
              std::vector<std::string>{"<lblGrid_MouseMove> 'temp' calculated to < 0"});
}

// One drag: the anchored segment, the base segment shown by the pressed row, the pointer's y
// offset from the pressed cell in twips, the session size, and the expected slider value and
// selection.
struct DragCase {
    const char* name;
    int anchor, base;
    double y;
    int total;
    int value;
    Selection selection;
};

class DragToTest : public ::testing::TestWithParam<DragCase> {};

// With a row pitch of 270 every case fits value = base + floor(y / 270), clamped to 1..total. For
// example, 600 gives 5 + 2 = 7, -1 gives 5 - 1 = 4, and -5000 gives 5 - 19, clamped to 1.
TEST_P(DragToTest, MovesSliderAndOrdersSelection) {
    const DragCase& c = GetParam();
    const TableDrag drag = DragTo(c.anchor, c.base, c.y, 270, c.total);
    EXPECT_EQ(drag.sliderValue, c.value);
    EXPECT_EQ(drag.selection, c.selection);
}

// The last case has base 12 and anchor 20: -300 gives 12 - 2 = 10. The selection is then ordered
// low to high as {10, 20}, whichever end the anchor is.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragToTest,
    ::testing::Values(
        DragCase{"InsidePressedCell", 5, 5, 100, 30, 5, {5, 5}},
        DragCase{"TwoRowsDown", 5, 5, 600, 30, 7, {5, 7}},
        DragCase{"JustAbovePressedCell", 5, 5, -1, 30, 4, {4, 5}},
        DragCase{"ExactlyOneRowAbove", 5, 5, -270, 30, 4, {4, 5}},
        DragCase{"FarAboveTheTopSelectsDownToOne", 5, 5, -5000, 30, 1, {1, 5}},
        DragCase{"PastTheLastSegment", 5, 5, 50000, 30, 30, {5, 30}},
        // The table scrolled under the drag: the pressed row now shows segment 12.
        DragCase{"ScrolledTableKeepsGoing", 20, 12, -300, 30, 10, {10, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's loop: each drag moves the slider, which scrolls the table, which changes the
// number the pressed row shows for the next move.
TEST(DragSequenceTest, DraggingAboveTheTopSelectsDownToOneAndScrollsUp) {
    // Ninety segments with ten visible rows, and the table starts with segment 21 at the top.
    constexpr int kTotal = 90, kRows = 10;
    int top = 21;
    // The press is on zero-based row 4, which shows segment 25. That segment stays the anchor for
    // every move.
    const TablePress press = PressRow(4, top + 4);
    TableDrag drag;
    for (int move = 0; move < 30; ++move) {
        // Pointer held just above the table, five rows above the pressed fifth row.
        drag = DragTo(press.anchor, top + press.downRow - 1, -1300, kRowPitchTwips, kTotal);
        // The slider value from the drag is turned back into a new top segment, much as the window
        // scrolls. The next move's base is then computed from that new top.
        top = TableTop({drag.sliderValue, kTotal, kRows, top, false});
    }
    // After thirty moves the selection has reached segment 1 and the table has scrolled to its
    // first row, while segment 25 is still the other end.
    EXPECT_EQ(drag.selection, (Selection{1, 25}));
    EXPECT_EQ(top, 1);
}

// Dragging the slider thumb to 40 scrolls the table. RowShowingSegment then finds which visible
// row shows segment 40, and pressing that row selects exactly {40, 40}.
TEST(DragSequenceTest, ThumbDragActsAsPressOnTheRowReached) {
    const int top = TableTop({40, 90, 10, 1, false});
    const auto row = RowShowingSegment(top, 10, 40);
    ASSERT_TRUE(row);
    EXPECT_EQ(PressRow(*row, top + *row).selection, (Selection{40, 40}));
}

// One widening case: the record kinds as letters (A opens a pair, B closes it, S is supplemental,
// R is regular) and the selection before and after.
struct WidenCase {
    const char* name;
    const char* kinds;
    Selection in, out;
};

class WidenForPairsTest : public ::testing::TestWithParam<WidenCase> {};

// Each selection end that falls inside an A-B pair is moved outward over the whole pair. For
// example, in "ABRABR" the selection {2, 4} starts on a B and ends on an A, so it grows to {1, 5}.
TEST_P(WidenForPairsTest, NeverSplitsABiofeedbackPair) {
    const WidenCase& c = GetParam();
    const auto records = RecordsOfKinds(c.kinds);
    EXPECT_EQ(WidenForPairs(c.in, ViewOf(records)), c.out);
}

// A lone B at record 1 has no record before it, and a lone A at the last record has none after it.
// In both cases the end stays where it is instead of leaving the session.
INSTANTIATE_TEST_SUITE_P(
    Pairs, WidenForPairsTest,
    ::testing::Values(WidenCase{"EndsOnFirstRecord", "RRABR", {1, 3}, {1, 4}},
                      WidenCase{"StartsOnSecondRecord", "RRABR", {4, 5}, {3, 5}},
                      WidenCase{"BothEnds", "ABRABR", {2, 4}, {1, 5}},
                      WidenCase{"WholePairUntouched", "RABR", {2, 3}, {2, 3}},
                      WidenCase{"SupplementalNotWidened", "RSSR", {2, 3}, {2, 3}},
                      // Broken pairs at the session's ends stay inside it.
                      WidenCase{"BrokenPairAtStart", "BRR", {1, 2}, {1, 2}},
                      WidenCase{"BrokenPairAtEnd", "RRA", {2, 3}, {2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty session still yields {1, 1}, never a range whose finish is below its start.
TEST(SelectAllTest, CoversTheSession) {
    EXPECT_EQ(SelectAll(90), (Selection{1, 90}));
    EXPECT_EQ(SelectAll(0), (Selection{1, 1}));
}

// Counters are {total, current, start caption, finish caption}. The captions are text, so
// non-numeric values can be checked, and each repair adds its messages in order.
struct RepairCase {
    const char* name;
    TableCounters in;
    TableCounters out;
    std::vector<std::string> messages;
};

class RepairCountersTest : public ::testing::TestWithParam<RepairCase> {};

// Every note carries the context "SetSomeValus", so only the messages differ between cases and
// they are compared as one ordered list.
TEST_P(RepairCountersTest, PutsCountersInBounds) {
    const RepairCase& c = GetParam();
    const CounterRepair repair = RepairCounters(c.in);
    EXPECT_EQ(repair.counters.total, c.out.total);
    EXPECT_EQ(repair.counters.current, c.out.current);
    EXPECT_EQ(repair.counters.startCaption, c.out.startCaption);
    EXPECT_EQ(repair.counters.finishCaption, c.out.finishCaption);
    std::vector<std::string> messages;
    for (const LogNote& note : repair.notes) {
        EXPECT_EQ(note.context, "SetSomeValus");
        messages.push_back(note.message);
    }
    EXPECT_EQ(messages, c.messages);
}

// A start above the finish pulls the finish up to the start (6, 6). After a deletion, current,
// start and finish are each pulled down to the new total, with one note each in that order. A
// non-numeric caption is left unchanged and logged once.
INSTANTIATE_TEST_SUITE_P(
    Repairs, RepairCountersTest,
    ::testing::Values(
        RepairCase{"AllInBounds", {10, 3, "2", "5"}, {10, 3, "2", "5"}, {}},
        RepairCase{"NoRecords", {0, 1, "1", "1"}, {1, 1, "1", "1"},
                   {" 'TotalNumbrOfRecrds' < 1. = 0"}},
        RepairCase{"CurrentBelowOne", {10, 0, "1", "1"}, {10, 1, "1", "1"},
                   {" 'CurrentRecrdNum' < 1. = 0"}},
        RepairCase{"StartZero", {10, 1, "0", "4"}, {10, 1, "1", "4"}, {" 'lblStrtSeg' < 1. = 0"}},
        RepairCase{"StartAfterFinish", {10, 1, "6", "4"}, {10, 1, "6", "6"},
                   {"6 'lblStrtSeg' > 'lblFinSeg'."}},
        // After deleting rows every counter past the new end is pulled back at once.
        RepairCase{"AfterRowsWereDeleted",
                   {5, 9, "7", "9"},
                   {5, 5, "5", "5"},
                   {" 'CurrentRecrdNum' > 'TotalNumbrOfRecrds'. = 9",
                    "7 'lblStrtSeg' > 'TotalNumbrOfRecrds'.",
                    "9 'lblFinSeg' > 'TotalNumbrOfRecrds'."}},
        RepairCase{"FinishNotNumeric", {10, 1, "2", "x"}, {10, 1, "2", "x"},
                   {" 'lblFinSeg.Caption' is not numeric. = x"}},
        RepairCase{"StartNotNumeric", {10, 99, "", "3"}, {10, 99, "", "3"},
                   {" 'lblStrtSeg.Caption' is not numeric. = "}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumetra
