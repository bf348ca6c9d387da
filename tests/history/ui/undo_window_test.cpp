// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo through the Edit menu, for every kind of change a user makes to a session:
// undoing gives back the session file byte for byte as it was before the change, redoing
// byte for byte as it was after, and the window shows the restored session.
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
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
         [this] {
             QTest::mousePress(find<QCheckBox>("chkSegCtrl(2)"), Qt::RightButton);
             QTest::mouseRelease(find<QCheckBox>("chkSegCtrl(2)"),
                                 Qt::RightButton);  // no button left held
         }},
        {"Undo Random Segments", [this] { selectAll(); },
         [this] { action("mnuRndmSegs")->trigger(); }},
        {"Undo Cut",
         [this] {
             table()->setSelection({2, 3});
         },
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

// A value typed but not accepted never reaches a step unchecked: Ctrl+Z or Undo puts the
// field back without a step and leaves what there is to redo; Redo stores the value as the
// field's check accepts it first. No state of the history holds what the field would refuse.
TEST_F(UndoWindowTest, TypingNotYetAcceptedIsUndoneInItsFieldOrStoredChecked) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* finish = find<QLineEdit>("txtSegPram(6)");
    const auto ctrlKey = [finish](Qt::Key key) {
        return [finish, key] { QTest::keyClick(finish, key, Qt::ControlModifier); };
    };
    struct Route {
        const char* what;
        std::function<void()> press;
        const char* fieldAfter;
        float storedAfter;
        bool redoKept;
    };
    const Route routes[] = {
        {"Ctrl+Z in the field", ctrlKey(Qt::Key_Z), "9", 9.0f, true},
        {"Edit > Undo", [this] { action("mnuUndo")->trigger(); }, "9", 9.0f, true},
        {"Ctrl+Y in the field", ctrlKey(Qt::Key_Y), "50", 50.0f, false},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        startSession();
        typeField(6, "9");  // LFO #1 Finish
        settle();
        typeField(5, "300");
        settle();
        typeField(10, "400");
        settle();
        action("mnuUndo")->trigger();
        action("mnuUndo")->trigger();  // two steps to redo
        ASSERT_EQ(window->session().record(1).Ch1FreqFinish, 9.0f);
        const QString undoText = action("mnuUndo")->text();
        const QString redoText = action("mnuRedo")->text();

        QTest::mouseClick(finish, Qt::LeftButton);
        finish->end(false);
        QTest::keyClicks(finish, "99");
        ASSERT_EQ(finish->text(), "999");
        route.press();
        settle();
        EXPECT_EQ(finish->text(), route.fieldAfter);
        EXPECT_EQ(window->session().record(1).Ch1FreqFinish, route.storedAfter);
        EXPECT_EQ(ReadSession(homeFile("New.LM2"))[0].Ch1FreqFinish, route.storedAfter);
        if (route.redoKept) {
            EXPECT_EQ(action("mnuUndo")->text(), undoText);
            EXPECT_EQ(action("mnuRedo")->text(), redoText);
            // The redo steps are still there and made as they were.
            QTest::keyClick(finish, Qt::Key_Y, Qt::ControlModifier);
            QTest::keyClick(finish, Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(window->session().record(1).PitchStart, 300);
            EXPECT_EQ(window->session().record(1).PitchFinish, 400);
            EXPECT_EQ(window->session().record(1).Ch1FreqFinish, 9.0f);
        } else {
            EXPECT_FALSE(action("mnuRedo")->isEnabled());  // a new edit ends what was to redo
        }

        // Every state the history can go back or forward to holds values the fields accept.
        const auto accepted = [this] {
            for (const SegmentRecord& r : ReadSession(homeFile("New.LM2"))) {
                EXPECT_GE(r.Ch1FreqFinish, 0.5f);
                EXPECT_LE(r.Ch1FreqFinish, 50.0f);
            }
        };
        int steps = 0;
        for (; action("mnuUndo")->isEnabled(); ++steps) {
            action("mnuUndo")->trigger();
            accepted();
        }
        for (; action("mnuRedo")->isEnabled(); --steps) {
            action("mnuRedo")->trigger();
            accepted();
        }
        EXPECT_EQ(steps, 0);
        boxes.answers = {MessageAnswer::No};
        action("mnuCloseFile")->trigger();
    }
}

// The slider's handle as the style draws it now.
QRect SliderHandle(QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

// One drag of the slider, however many moves it writes, is one step; each arrow key on the
// slider stays a step of its own.
TEST_F(UndoWindowTest, OneSliderDragIsOneStep) {
    startSession();
    const SegmentRecord before = ReadSession(homeFile("New.LM2"))[0];
    QTest::mouseClick(find<QLineEdit>("txtSegPram(5)"), Qt::LeftButton);  // Sound Pitch Start
    auto* slider = find<QSlider>("HSlider1");
    ASSERT_TRUE(slider->isVisible());
    const QPoint grip = SliderHandle(slider).center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, grip);
    ASSERT_TRUE(slider->isSliderDown());
    for (int dx = 6; dx <= 60; dx += 6) {
        QTest::mouseMove(slider, grip + QPoint(dx, 0));
        settle();  // every move is written to the file at once
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, grip + QPoint(60, 0));
    settle();
    const SegmentRecord dragged = ReadSession(homeFile("New.LM2"))[0];
    ASSERT_GT(dragged.PitchStart, before.PitchStart);
    EXPECT_TRUE(action("mnuUndo")->text().startsWith("Undo Edit Pitch Start, segment 1"));

    action("mnuUndo")->trigger();
    EXPECT_EQ(ReadSession(homeFile("New.LM2"))[0], before);
    EXPECT_FALSE(action("mnuUndo")->isEnabled());  // the drag was the only step
    action("mnuRedo")->trigger();
    EXPECT_EQ(ReadSession(homeFile("New.LM2"))[0], dragged);

    // The drag ended with the button: the keys after it are steps of their own.
    QTest::keyClick(slider, Qt::Key_Right);
    settle();
    QTest::keyClick(slider, Qt::Key_Right);
    settle();
    action("mnuUndo")->trigger();
    action("mnuUndo")->trigger();
    EXPECT_EQ(ReadSession(homeFile("New.LM2"))[0], dragged);
}

// Steps follow the user's actions, not the turns of the event loop: a drag held while the
// window's timer ticks on is one step, and two edits made in one turn are two.
TEST_F(UndoWindowTest, StepsFollowTheUsersActionsNotTheEventLoop) {
    startSession();
    const std::string opened = sessionBytes();
    typeField(5, "300");
    find<QCheckBox>("chkSegCtrl(2)")->click();  // no turn of the event loop in between
    const std::string edited = sessionBytes();
    EXPECT_TRUE(action("mnuUndo")->text().startsWith("Undo Edit Options, segment 1"));
    action("mnuUndo")->trigger();
    EXPECT_TRUE(action("mnuUndo")->text().startsWith("Undo Edit Pitch Start, segment 1"));
    action("mnuUndo")->trigger();
    EXPECT_EQ(sessionBytes(), opened);
    action("mnuRedo")->trigger();
    action("mnuRedo")->trigger();
    ASSERT_EQ(sessionBytes(), edited);

    QTest::mouseClick(find<QLineEdit>("txtSegPram(5)"), Qt::LeftButton);
    auto* slider = find<QSlider>("HSlider1");
    ASSERT_TRUE(slider->isVisible());
    const QPoint grip = SliderHandle(slider).center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, grip);
    for (int dx = 10; dx <= 40; dx += 10) {
        QTest::mouseMove(slider, grip + QPoint(dx, 0));
        QTest::qWait(30);  // the window's timer ticks between the moves
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 0));
    ASSERT_NE(sessionBytes(), edited);
    action("mnuUndo")->trigger();
    EXPECT_EQ(sessionBytes(), edited);
}

}  // namespace
}  // namespace lumetra::test
