// Undo and redo through the Edit menu, for every kind of change a user makes to a session:
// undoing gives back the session file byte for byte as it was before the change, redoing
// byte for byte as it was after, and the window shows the restored session.
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QUndoView>
#include <functional>
#include <gtest/gtest.h>

#include "editor/ui/session_table.h"
#include "session/core/record_file.h"
#include "support/editor_window_fixture.h"

namespace lumetra::test {
namespace {

class UndoWindowTest : public EditorWindowTest {
protected:
    UndoWindowTest() { window->resize(window->width(), 1000); }  // room for every row

    std::string sessionBytes() { return ReadWholeFile(homeFile("New.LM2"), 1u << 20); }
    void settle() { QApplication::processEvents(); }
    void startSession() {
        newSession("6");
        settle();
    }
    void selectAll() { action("mnuSlctAll")->trigger(); }
    SessionTable* table() { return window->findChild<SessionTable*>(); }
};

struct Change {
    const char* caption;  // how the Undo command reads after it
    std::function<void()> prepare;
    std::function<void()> make;
};

TEST_F(UndoWindowTest, EveryKindOfChangeIsUndoneAndRedoneByteForByte) {
    const auto none = [] {};
    const auto insertSupplemental = [this] {
        clickRow(1);
        action("mnuSendSupCmnds")->trigger();
        find<QPushButton>("cmdSpclValus(0)")->click();
    };
    const auto insertBiofeedback = [this] {
        clickRow(3);
        action("mnuEditBFseg")->trigger();
        find<QPushButton>("cmdInsertInSes")->click();
    };
    const Change changes[] = {
        {"Undo Edit Pitch Start, segment 1", none, [this] { typeField(5, "300"); }},
        {"Undo Edit Options, segment 1", none,
         [this] { find<QCheckBox>("chkSegCtrl(2)")->click(); }},
        {"Undo Edit Sound Table, segment 1", none,
         [this] { find<QRadioButton>("optSndTable(2)")->click(); }},
        {"Undo Set All", [this] { selectAll(); },
         [this] {
             QTest::mouseClick(find<QLabel>("lblSetAll(5)"), Qt::LeftButton);
             // A run of slider keys on the field is one step.
             for (int i = 0; i < 3; ++i) {
                 QTest::keyClick(find<QSlider>("HSlider1"), Qt::Key_Right);
                 settle();
             }
         }},
        {"Undo Copy Option to Range, segments 2\u20135",  // soft off stays in the last
         [this] {
             selectAll();
             find<QCheckBox>("chkSegCtrl(2)")->click();  // segment 1 differs from the rest
         },
         [this] { QTest::mousePress(find<QCheckBox>("chkSegCtrl(2)"), Qt::RightButton); }},
        {"Undo Random Segments", [this] { selectAll(); },
         [this] { action("mnuRndmSegs")->trigger(); }},
        {"Undo Cut", [this] { table()->setSelection({2, 3}); },
         [this] { action("mnuCut")->trigger(); }},
        {"Undo Paste",
         [this] {
             table()->setSelection({2, 3});
             action("mnuCopy")->trigger();
             clickRow(4);
         },
         [this] { action("mnuPaste")->trigger(); }},
        {"Undo Insert Segment", [this] { clickRow(2); },
         [this] { action("mnuInsertRow")->trigger(); }},
        {"Undo Delete Segment", [this] { clickRow(2); },
         [this] {
             boxes.answers = {MessageAnswer::Yes};
             action("mnuDeleteRow")->trigger();
         }},
        {"Undo Insert Supplemental Segment", none, insertSupplemental},
        {"Undo Insert Biofeedback Segment", none, insertBiofeedback},
        {"Undo Update Supplemental Segment, segment 2",
         [=, this] {
             insertSupplemental();
             settle();
             QTest::mouseClick(find<QWidget>("lblGrid(17)"), Qt::LeftButton);  // the supplemental row
         },
         [this] {
             find<QCheckBox>("chkSpclValu(4)")->setChecked(true);
             find<QPushButton>("cmdSpclValus(0)")->click();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.caption);
        startSession();
        change.prepare();
        settle();
        const std::string before = sessionBytes();
        change.make();
        settle();
        const std::string after = sessionBytes();
        ASSERT_NE(after, before);
        EXPECT_TRUE(action("mnuUndo")->text().startsWith(change.caption)) << action("mnuUndo")->text().toStdString();

        action("mnuUndo")->trigger();
        EXPECT_EQ(sessionBytes(), before);
        EXPECT_EQ(window->session().records(), ReadSession(homeFile("New.LM2")));
        action("mnuRedo")->trigger();
        EXPECT_EQ(sessionBytes(), after);
        boxes.answers = {MessageAnswer::No};
        action("mnuCloseFile")->trigger();
        EXPECT_FALSE(action("mnuUndo")->isEnabled());  // closing a session clears its history
    }
}

TEST_F(UndoWindowTest, AnUndoShowsTheRestoredSegmentAndUndoingToTheSavedStateAsksNothing) {
    startSession();
    boxes.answers = {};
    AnswerFileManager("Undo.LM2");
    action("mnuSaveFile")->trigger();  // the unnamed session is saved under a name
    settle();
    ASSERT_FALSE(window->session().dataChanged());
    clickRow(3);
    typeField(1, "12.5");
    settle();
    clickRow(0);
    EXPECT_TRUE(window->session().dataChanged());

    action("mnuUndo")->trigger();
    EXPECT_EQ(table()->currentRecord(), 4);
    EXPECT_EQ(find<QLineEdit>("txtSegPram(1)")->text(), QString::number(window->session().record(4).Ch1FreqStart));
    EXPECT_FALSE(window->session().dataChanged());
    boxes.asked.clear();
    action("mnuCloseFile")->trigger();
    EXPECT_TRUE(boxes.asked.empty());  // no "Save changes" question
}

TEST_F(UndoWindowTest, TheHistoryPanelGoesBackToAStep) {
    startSession();
    typeField(5, "200");
    settle();  // each typed value is a user action of its own
    typeField(10, "300");
    settle();
    action("mnuHistory")->trigger();
    auto* view = window->findChild<QUndoView*>("lstHistory");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    ASSERT_EQ(view->model()->rowCount(), 3);  // the opened state and two steps
    view->setCurrentIndex(view->model()->index(0, 0));
    settle();
    EXPECT_EQ(window->session().record(1).PitchStart, ReadSession(homeFile("New.LM2"))[0].PitchStart);
    EXPECT_NE(window->session().record(1).PitchStart, 200);
    EXPECT_TRUE(action("mnuRedo")->isEnabled());
}

// The undo keys in a buffer field undo the session's last edit, not the field's text.
TEST_F(UndoWindowTest, TheUndoKeysInABufferFieldReachTheSession) {
    startSession();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::string before = sessionBytes();
    typeField(5, "300");
    settle();
    const std::string after = sessionBytes();
    ASSERT_NE(after, before);
    auto* field = find<QLineEdit>("txtSegPram(5)");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(sessionBytes(), before);
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(sessionBytes(), after);
}

}  // namespace
}  // namespace lumetra::test
