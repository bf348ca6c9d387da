// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, Redo and the History window's controller over a session and its table, without the
// main window: the commands follow the history, a step taken back shows in the table within
// the session's bounds, and only a save keeps the history through the reopening.
#include <gtest/gtest.h>
#include <QAction>
#include <QDialog>
#include <QSignalSpy>

#include "editor/ui/segment_buffer.h"
#include "history/ui/history_controller.h"
#include "support/session_table_fixture.h"

namespace lumetra {
namespace {

class HistoryControllerTest : public testing::SessionTableTest {
protected:
    HistoryControllerTest() {
        history.setCommands(&undo, &redo, &showHistory);
        show(testing::Segments(4));
        history.sessionOpened();
    }
    // One user action: segment `n` gets a new pitch.
    void editPitch(int n, std::int16_t pitch) {
        const HistoryStep step(session);
        SegmentRecord record = session.record(n);
        record.PitchStart = pitch;
        session.writeRecords({{n, record}}, true, "Edit Pitch Start");
    }

    QWidget window;
    SegmentBuffer buffer;
    int stores = 0;  // how often the segment being edited was handed in
    HistoryController history{session, table, buffer, boxes, [this] { ++stores; }, &window};
    QAction undo;
    QAction redo;
    QAction showHistory;
};

TEST_F(HistoryControllerTest, UndoAndRedoAreEnabledAndNamedAsTheHistoryStands) {
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    const std::int16_t before = session.record(2).PitchStart;
    editPitch(2, 321);
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_TRUE(undo.text().startsWith("Undo Edit Pitch Start")) << undo.text().toStdString();

    QSignalSpy shown(&history, &HistoryController::restoredShown);
    undo.trigger();
    EXPECT_EQ(session.record(2).PitchStart, before);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_TRUE(redo.isEnabled());
    EXPECT_EQ(undo.text(), "Undo");
    // The restored record is the table's current and selected one; the buffer was handed in first.
    EXPECT_EQ(table.currentRecord(), 2);
    EXPECT_EQ(table.selection().start, 2);
    EXPECT_EQ(table.selection().finish, 2);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(stores, 1);

    redo.trigger();
    EXPECT_EQ(session.record(2).PitchStart, 321);
    EXPECT_EQ(stores, 2);
}

TEST_F(HistoryControllerTest, ARestoredRangeIsShownWithinTheSessionsRecords) {
    struct Case {
        int first, last;
        int current, selectedLast;
    };
    const Case cases[] = {
        {2, 3, 2, 3}, {0, 2, 1, 2},  // before the first record
        {3, 9, 3, 4},                // records gone with a step taken back
        {7, 9, 4, 4}, {3, 1, 3, 3},  // a range that ends before it starts
    };
    for (const Case& c : cases) {
        history.showRestored(c.first, c.last);
        EXPECT_EQ(table.currentRecord(), c.current) << c.first << "-" << c.last;
        EXPECT_EQ(table.selection().start, c.current) << c.first << "-" << c.last;
        EXPECT_EQ(table.selection().finish, c.selectedLast) << c.first << "-" << c.last;
    }
}

TEST_F(HistoryControllerTest, OnlyASaveKeepsTheHistoryThroughTheNextOpening) {
    editPitch(1, 300);
    history.sessionSaved();
    history.sessionOpened();  // Save As reopens the session under its new name
    EXPECT_TRUE(undo.isEnabled());
    history.sessionOpened();  // another session
    EXPECT_FALSE(undo.isEnabled());
    editPitch(1, 310);
    history.sessionClosed();
    EXPECT_FALSE(undo.isEnabled());
}

TEST_F(HistoryControllerTest, TheHistoryWindowOffersUndoAndRedoAndEndsTheStepUnderWay) {
    showHistory.trigger();
    auto* shown = window.findChild<QDialog*>("frmHistory");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->actions(), (QList<QAction*>{&undo, &redo}));
    EXPECT_EQ(stores, 1);
}

}  // namespace
}  // namespace lumetra
