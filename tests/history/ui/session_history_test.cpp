// SPDX-License-Identifier: GPL-3.0-or-later
// The history over a session with special segments: a few hundred edits of every kind,
// all undone and all redone, leave the file byte for byte as it was at each end; the saved
// state counts as unchanged.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <random>

#include "editor/core/range_edits.h"
#include "editor/core/random_segments.h"
#include "editor/core/structure_edits.h"
#include "editor/core/table_test_records.h"
#include "history/ui/session_history.h"
#include "session/core/session_document.h"
#include "session/core/supplemental_block.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) { return ReadWholeFile(p, 1u << 20); }

class SessionHistoryTest : public ::testing::Test {
protected:
    SessionHistoryTest() {
        WriteSession(dir / "Mixed.LM2", testing::RecordsOfKinds("RRSRABRRRRRR"));
        doc.open(dir / "Mixed.LM2");
        history.reset();
    }
    // One user action: its changes become one step.
    void act(const std::function<void()>& edit) {
        const HistoryStep step(doc);
        edit();
    }
    void replace(const StructureEditResult& result, const char* action) {
        if (result.rebuilt()) doc.replaceRecords(result.session, action);
    }
    int anyRecord() { return std::uniform_int_distribution<int>(1, doc.totalRecords())(engine); }
    RecordRange anyRange() {
        const int a = anyRecord(), b = anyRecord();
        return {std::min(a, b), std::max(a, b)};
    }
    RangeCaptions captionsOf(RecordRange r) { return {std::to_string(r.start), std::to_string(r.finish)}; }

    // An edit of a kind drawn at random, through the same edit functions the window uses.
    void randomEdit() {
        std::vector<SegmentRecord> records = doc.records();
        const RecordRange range = anyRange();
        switch (std::uniform_int_distribution<int>(0, 8)(engine)) {
            case 0: {  // a typed value
                const int n = anyRecord();
                if (!records[n - 1].isRegular()) return;
                SegmentRecord r = records[n - 1];
                r.PitchStart = static_cast<std::int16_t>(40 + anyRecord() * 10);
                act([&] { doc.writeRecords({{n, r}}, true, "Edit Pitch Start"); });
                return;
            }
            case 1: {
                const MassChangeResult result = DoMassChange(records, captionsOf(range), 2, std::to_string(anyRecord() % 16), '.');
                act([&] { doc.writeChanged(records, result.edit.changed, "Set All"); });
                return;
            }
            case 2: {
                const RangeEditResult result = CopyOptionBoxToRange(records, captionsOf(range), anyRecord() % 6, engine() % 2, '.');
                act([&] { doc.writeChanged(records, result.changed, "Copy Option"); });
                return;
            }
            case 3: {
                const RangeEditResult result = CopySoundTableToRange(records, captionsOf(range), anyRecord() % 4);
                act([&] { doc.writeChanged(records, result.changed, "Copy Sound Table"); });
                return;
            }
            case 4: {
                const std::vector<int> changed = RandomizeRange(records, range, RandomPrefs{}, random, '.');
                act([&] { doc.writeChanged(records, changed, "Random Segments"); });
                return;
            }
            case 5: {
                const CutResult cut = CutRecords(records, range);
                if (!cut.copy.clipboard.empty()) clipboard = cut.copy.clipboard;
                act([&] { replace(cut.edit, "Cut"); });
                return;
            }
            case 6:
                if (doc.totalRecords() + static_cast<int>(clipboard.size()) > 60) return;
                act([&] { replace(PasteRecords(records, anyRecord(), clipboard), "Paste"); });
                return;
            case 7:
                act([&] { replace(records.size() < 40 ? InsertSegment(records, anyRecord())
                                                      : DeleteSegment(records, anyRecord()),
                                  "Insert or Delete Segment"); });
                return;
            default:
                act([&] {
                    replace(InsertSpecialSegment(records, anyRecord(), {SupplementalRecord({}, 1)},
                                                 InsertKind::Supplemental),
                            "Insert Supplemental Segment");
                });
        }
    }

    testing::TempFolder dir;
    SessionDocument doc{dir / "Backup.bak"};
    SessionHistory history{doc};
    std::mt19937 engine{7};
    SeededRandom random;
    std::vector<SegmentRecord> clipboard;
};

TEST_F(SessionHistoryTest, HundredsOfEditsOfEveryKindAreAllUndoneAndAllRedone) {
    const std::string original = Bytes(doc.path());
    for (int i = 0; i < 300; ++i) randomEdit();
    const std::string edited = Bytes(doc.path());
    ASSERT_NE(edited, original);
    ASSERT_GT(history.stack().count(), 100);
    while (history.stack().canUndo()) history.undo();
    EXPECT_EQ(Bytes(doc.path()), original);
    EXPECT_FALSE(doc.dataChanged());
    while (history.stack().canRedo()) history.redo();
    EXPECT_EQ(Bytes(doc.path()), edited);
    EXPECT_TRUE(doc.dataChanged());
}

TEST_F(SessionHistoryTest, BackAtTheSavedStateTheSessionCountsAsUnchanged) {
    SegmentRecord r = doc.record(1);
    r.PitchStart = 200;
    act([&] { doc.writeRecords({{1, r}}, true, "Edit Pitch Start"); });
    EXPECT_EQ(history.stack().undoText().toStdString(), "Edit Pitch Start, segment 1");
    doc.save();
    history.markSaved();
    EXPECT_FALSE(doc.dataChanged());
    history.undo();
    EXPECT_TRUE(doc.dataChanged());
    history.redo();
    EXPECT_FALSE(doc.dataChanged());
    r.PitchStart = 210;
    act([&] { doc.writeRecords({{1, r}}, true, "Edit Pitch Start"); });
    EXPECT_TRUE(doc.dataChanged());
    history.reset();
    EXPECT_FALSE(history.stack().canUndo());
}

// The steps of one action (a drag of the slider) join into one; the action's end is the
// step's end, and an action that comes back to where it began leaves no step.
TEST_F(SessionHistoryTest, TheStepsOfOneActionJoinIntoOne) {
    const std::string opened = Bytes(doc.path());
    SegmentRecord record = doc.record(1);
    const auto write = [&](int pitch) {
        record.PitchStart = static_cast<std::int16_t>(pitch);
        act([&] { doc.writeRecords({{1, record}}, true, "Edit Pitch Start"); });
    };
    {
        const HistoryStep drag(doc);
        for (int pitch : {100, 200, 300}) write(pitch);
    }
    const std::string dragged = Bytes(doc.path());
    write(400);
    EXPECT_EQ(history.stack().count(), 2);
    history.undo();
    EXPECT_EQ(Bytes(doc.path()), dragged);
    history.undo();
    EXPECT_EQ(Bytes(doc.path()), opened);
    history.redo();
    history.redo();

    {
        const HistoryStep drag(doc);
        write(500);
        write(400);
    }
    EXPECT_EQ(history.stack().count(), 2);
    EXPECT_EQ(history.stack().index(), 2);
}

// A step is what one user action did, opened and closed by the action: however many turns
// of the event loop it takes (a timer's edit in the middle joins it), and however many steps
// open inside it. Two actions in one turn are two steps, and a change outside any action is
// a step of its own.
TEST_F(SessionHistoryTest, AStepFollowsItsActionNotTheTurnsOfTheEventLoop) {
    const auto write = [&](int n, int pitch) {
        SegmentRecord record = doc.record(n);
        record.PitchStart = static_cast<std::int16_t>(pitch);
        doc.writeRecords({{n, record}}, true, "Edit Pitch Start");
    };
    const std::string opened = Bytes(doc.path());
    {
        const HistoryStep action(doc);
        write(1, 100);
        bool timerEdited = false;
        QTimer::singleShot(20, [&] {
            act([&] { write(2, 200); });
            timerEdited = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return timerEdited; }));
        EXPECT_EQ(history.stack().count(), 0);  // the action goes on
        write(1, 300);
    }
    const std::string acted = Bytes(doc.path());
    EXPECT_EQ(history.stack().count(), 1);

    act([&] { write(1, 400); });
    act([&] { write(2, 500); });  // the same turn of the event loop
    write(3, 600);
    write(3, 700);
    EXPECT_EQ(history.stack().count(), 5);

    for (int i = 0; i < 4; ++i) history.undo();
    EXPECT_EQ(Bytes(doc.path()), acted);
    history.undo();
    EXPECT_EQ(Bytes(doc.path()), opened);
}

// Steps of the largest edits in place (every record of 1600 before and after) pass the
// memory bound long before the count bound: the oldest go, the rest still undo and redo.
TEST(SessionHistoryBound, TheOldestStepsGoPastTheMemoryBound) {
    testing::TempFolder dir;
    WriteSession(dir / "Full.LM2", std::vector<SegmentRecord>(1600, DefaultSegment('.')));
    SessionDocument doc(dir / "Backup.bak");
    doc.open(dir / "Full.LM2");
    SessionHistory history(doc);
    history.reset();
    const RangeCaptions all{"1", "1600"};
    for (int i = 0; i < 600; ++i) {
        std::vector<SegmentRecord> records = doc.records();
        const MassChangeResult result = DoMassChange(records, all, 5, std::to_string(100 + i % 2 * 100), '.');
        doc.writeChanged(records, result.edit.changed, "Paste Values");  // steps that never merge
        history.closeStep();
    }
    const int steps = history.stack().count();
    EXPECT_LT(steps, 600);
    EXPECT_GT(steps, 200);
    const std::string edited = Bytes(doc.path());
    while (history.stack().canUndo()) history.undo();
    EXPECT_TRUE(doc.dataChanged());  // the opened state is out of reach
    while (history.stack().canRedo()) history.redo();
    EXPECT_EQ(Bytes(doc.path()), edited);
}

}  // namespace
}  // namespace lumetra
