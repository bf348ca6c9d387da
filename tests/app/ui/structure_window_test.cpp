// SPDX-License-Identifier: GPL-3.0-or-later
// Structure edits and random segments through the main window's Edit and Utilities menus.
#include <QFile>
#include <gtest/gtest.h>

#include "editor/ui/session_table.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

using StructureWindowTest = test::EditorWindowTest;

// Only channel 1's start and finish frequencies differ from the default record, so the tests tell
// records apart by Ch1FreqStart.
SegmentRecord Regular(float startHz, float finishHz) {
    SegmentRecord r = DefaultSegment('.');
    r.Ch1FreqStart = startHz;
    r.Ch1FreqFinish = finishHz;
    return r;
}

// The kind comes from the raw flag byte given, and the label goes in through setSegTime; the tests
// use 0x20 "BF Seg1" and 0x40 "BF Seg2" as the two records of a pair.
SegmentRecord Special(std::uint8_t kind, const char* label) {
    SegmentRecord r = DefaultSegment('.');
    r.KindFlags = kind;
    r.setSegTime(label);
    return r;
}

TEST_F(StructureWindowTest, DeleteOnEitherRecordOfAPairDeletesThePair) {
    // Rows 1 and 2 are the pair's two records, and the file is written again on each pass because
    // the last pass deleted from it.
    for (int row : {1, 2}) {
        WriteSession(file("Pair.LM2"), {Regular(8, 8), Special(0x20, "BF Seg1"), Special(0x40, "BF Seg2"),
                                        Regular(8, 8)});
        openFile("Pair.LM2");
        ASSERT_TRUE(window->session().isOpen());
        clickRow(row);
        boxes.answers = {MessageAnswer::Yes};
        action("mnuDeleteRow")->trigger();
        ASSERT_FALSE(boxes.asked.isEmpty());
        EXPECT_EQ(boxes.asked[0].lines, QStringList{"Do you really want to delete this segment?"});
        std::vector<SegmentRecord> left = ReadSession(file("Pair.LM2"));
        // Four records less the pair leave the two regular ones, whichever half was marked.
        ASSERT_EQ(left.size(), 2u) << row;
        EXPECT_TRUE(left[0].isRegular() && left[1].isRegular());
        EXPECT_EQ(window->session().totalRecords(), 2);
        // The session is closed before the next pass writes the file again; Yes answers any
        // question that closing asks.
        boxes.answers = {MessageAnswer::Yes};
        action("mnuCloseFile")->trigger();
        boxes.asked.clear();
    }
}

// The new record at row 1 runs from 10, where record 0 finishes, to 4, where the old record 1
// starts, and that record moves down to become segment 3.
TEST_F(StructureWindowTest, InsertSegmentBridgesItsNeighbours) {
    WriteSession(file("Bridge.LM2"), {Regular(8, 10), Regular(4, 6)});
    openFile("Bridge.LM2");
    clickRow(1);
    action("mnuInsertRow")->trigger();
    std::vector<SegmentRecord> now = ReadSession(file("Bridge.LM2"));
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[1].Ch1FreqStart, 10.0f);
    EXPECT_EQ(now[1].Ch1FreqFinish, 4.0f);
    EXPECT_EQ(now[2].SegNum, 3);
    EXPECT_TRUE(window->session().dataChanged());
}

TEST_F(StructureWindowTest, CutAndPasteCarryRecordsIntoAnotherSession) {
    WriteSession(file("From.LM2"), {Regular(1, 1), Regular(2, 2), Regular(3, 3)});
    WriteSession(file("To.LM2"), {Regular(7, 7), Regular(9, 9)});
    openFile("From.LM2");
    EXPECT_FALSE(action("mnuPaste")->isEnabled());
    clickRow(1);
    // Segments 2 and 3, at 2 and 3 Hz, are selected, so the cut leaves only the 1 Hz record in
    // From.LM2.
    window->findChild<SessionTable*>()->setSelection({2, 3});
    action("mnuCut")->trigger();
    EXPECT_TRUE(action("mnuPaste")->isEnabled());
    EXPECT_EQ(ReadSession(file("From.LM2")).size(), 1u);

    boxes.answers = {MessageAnswer::Yes};
    action("mnuCloseFile")->trigger();
    openFile("To.LM2");
    clickRow(0);
    // Pasting with row 0 marked puts the block ahead of 7 and 9, and every record is numbered
    // again from 1.
    action("mnuPaste")->trigger();
    std::vector<SegmentRecord> now = ReadSession(file("To.LM2"));
    ASSERT_EQ(now.size(), 4u);
    const float expected[] = {2, 3, 7, 9};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(now[n].Ch1FreqStart, expected[n]) << n;
        EXPECT_EQ(now[n].SegNum, n + 1);
    }
    // Recoding a copy changes nothing, which shows the paste had already recoded the session.
    std::vector<SegmentRecord> recoded = now;
    RecodeSession(recoded);
    EXPECT_EQ(now, recoded);  // soft-on, soft-off and last marks repaired
    EXPECT_EQ(find<QLabel>("lblStrtSeg")->text(), "1");
    EXPECT_EQ(find<QLabel>("lblFinSeg")->text(), "2");
    // The pasted block's first segment is marked "x" until the table is drawn again.
    EXPECT_EQ(find<QLabel>("lblGrid(0)")->text(), "x");
    clickRow(1);
    EXPECT_EQ(find<QLabel>("lblGrid(0)")->text(), "1");
}

TEST_F(StructureWindowTest, AFullSessionRefusesInsertAndPaste) {
    // A session of 1600 segments is full here, so the Insert Segment action and tool label 3 start
    // disabled.
    newSession("1600");
    EXPECT_FALSE(action("mnuInsertRow")->isEnabled());
    EXPECT_FALSE(tool(3)->isEnabled());
    // Even the single copied segment is too many to paste, so a message is shown and the count
    // stays at 1600.
    action("mnuCopy")->trigger();  // segment 1
    ASSERT_TRUE(action("mnuPaste")->isEnabled());
    boxes.asked.clear();
    action("mnuPaste")->trigger();
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].lines.first(), "Cannot Paste so many segments");
    EXPECT_EQ(window->session().totalRecords(), 1600);
}

TEST_F(StructureWindowTest, RandomSegmentsAreTheSameAfterEveryStart) {
    std::vector<std::vector<SegmentRecord>> runs;
    for (int start = 0; start < 2; ++start) {
        if (start > 0) {
            boxes.answers = {MessageAnswer::No};
            window->close();
            // The second start is a new MainWindow on the same home folder; the No answer drops
            // the unnamed session when the old window closes.
            window = std::make_unique<MainWindow>(HomeFolder(dir.filePath("home")), boxes);
            ASSERT_TRUE(window->load());
        }
        newSession("6");
        action("mnuSlctAll")->trigger();
        action("mnuRndmSegs")->trigger();
        runs.push_back(ReadSession(homeFile("New.LM2")));
    }
    EXPECT_EQ(runs[0], runs[1]);
    // The two runs match, yet within a run the records differ, so the equal runs are not simply
    // default records.
    EXPECT_NE(runs[0][0], runs[0][1]);
}

}  // namespace
}  // namespace lumetra
