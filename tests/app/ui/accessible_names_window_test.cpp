// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the main window and its panels: every control a user can reach
// or press has a name and a role, the buffer fields say which column and row they are, and
// the light and sound options which group they belong to.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/ui/tool_label.h"
#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

// A control is one a user can reach with Tab, click or drag.
bool Interactive(const QWidget* widget) {
    // A widget counts as a control when it takes focus in any way; a button or slider set to
    // Qt::NoFocus still counts, because it can be clicked or dragged.
    if (qobject_cast<const QScrollBar*>(widget)) return false;  // named by the view it scrolls
    // The editors inside a combo or spin box: the box itself is what is named.
    if (qobject_cast<const QComboBox*>(widget->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()))
        return false;
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

// Every shown control of `top` that a screen reader would read as nameless or roleless.
QStringList NamelessControls(QWidget* top) {
    // Holds one line per problem, as "name: reason", so one widget can add two lines: one for a
    // missing name and one for a bad role.
    QStringList faults;
    // findChildren searches recursively, so controls inside nested frames and panels are walked
    // too, not only the direct children of `top`.
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        // isVisibleTo(top) asks whether the widget would show if `top` did, so a control hidden by
        // a closed frame is skipped even when `top` itself is not yet on screen.
        if (!widget->isVisibleTo(top) || !Interactive(widget)) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // A widget with no objectName is reported by its class name, so the message still says
        // what kind of control failed.
        const QString what = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
        // Without an accessible interface there is no name or role to read, so the widget is
        // reported once and the walk moves on.
        if (!accessible) {
            faults << what + ": no accessible object";
            continue;
        }
        // Trimming makes a name of only spaces count as no name.
        if (accessible->text(QAccessible::Name).trimmed().isEmpty()) faults << what + ": no name";
        const QAccessible::Role role = accessible->role();
        // These three roles are generic containers, which tell a screen reader nothing about what
        // the control does; the role is printed as its number, e.g. "role 0" for NoRole.
        if (role == QAccessible::NoRole || role == QAccessible::Client || role == QAccessible::Grouping)
            faults << what + QStringLiteral(": role %1").arg(int(role));
    }
    // An empty list means every shown control passed.
    return faults;
}

class AccessibleNamesWindowTest : public test::EditorWindowTest {
protected:
    // Pending events are handled first, so layout and visibility changes from the trigger or key
    // clicks just before are in place when the walk runs.
    void expectNamed(const QString& what) {
        QApplication::processEvents();
        const QStringList faults = NamelessControls(window.get());
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    }
    // Opens a window that runs its own event loop, walks it once it shows and closes it.
    void expectDialogNamed(const char* command) {
        // Stays false when the timer finds no other shown window, so a command that opens nothing
        // fails below instead of passing with nothing checked.
        bool seen = false;
        // A zero timer runs from the next event loop, which is the one the command starts while
        // its window is up; if the command returns without running one, the lambda has not run by
        // the check below.
        QTimer::singleShot(0, [&] {
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                // The main window, hidden windows and popup menus are also top-level widgets and
                // are passed over.
                if (shown == window.get() || !shown->isVisible() || shown->inherits("QMenu")) continue;
                seen = true;
                const QStringList faults = NamelessControls(shown);
                EXPECT_TRUE(faults.isEmpty()) << command << ":\n  " << faults.join("\n  ").toStdString();
                // Rejecting a QDialog, clicking a Cancel button or closing the window ends the
                // loop the command runs in, so trigger() can return.
                if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
                else if (auto* cancel = shown->findChild<QPushButton*>("cmdCancel")) cancel->click();
                else shown->close();
                // Only the first matching window is walked and closed.
                return;
            }
        });
        action(command)->trigger();
        EXPECT_TRUE(seen) << command << " showed no window";
    }
    QString nameOf(const QString& objectName) {
        // The name a screen reader reads for the widget with this objectName; roleOf below gives
        // its role the same way.
        return QAccessible::queryAccessibleInterface(find<QWidget>(objectName))->text(QAccessible::Name);
    }
    QAccessible::Role roleOf(const QString& objectName) {
        return QAccessible::queryAccessibleInterface(find<QWidget>(objectName))->role();
    }
};

// The main window is walked at each stage: empty, with a 20-segment session, after typing into
// field 1, then with each view and each panel opened in turn.
TEST_F(AccessibleNamesWindowTest, MainWindowAndItsPanels) {
    expectNamed("empty main window");
    newSession("20");
    expectNamed("main window with a session");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");
    expectNamed("main window with the hidden tools");
    for (const char* view : {"mnuViewCode", "mnuViewADC", "mnuViewTimeline"}) {
        action(view)->trigger();
        expectNamed(view);
    }
    for (const char* panel : {"mnuChangeTimerInt", "mnuSegRepeatDelay", "mnuSlctBndry", "mnuSendSupCmnds",
                              "mnuEditBFseg", "mnuWinProg", "mnuPrintSetup"}) {
        action(panel)->trigger();
        expectNamed(panel);
    }
}

// Opening each file for writing and closing it when the loop body ends leaves an empty file with
// that name in the test folder.
TEST_F(AccessibleNamesWindowTest, Dialogs) {
    for (const char* name : {"Supplemental.LM2", "Supplemental.LA2", "Supplemental.snd"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Open and Import are walked before any session is open; the other dialogs are walked after a
    // session is made and the hidden tools are shown.
    expectDialogNamed("mnuOpenFile");
    expectDialogNamed("mnuImportSeshn");
    newSession("20");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");
    for (const char* command : {"mnuExportSeshn", "mnuSeshnUtes", "mnuSeshnIncFile", "mnuUpLoadData",
                                "mnuConvFormat", "mnuConvrtSX", "mnuSndTable", "mnuEditRndmPrefs",
                                "mnuHelpAbout", "mnuExportTimeline"})
        expectDialogNamed(command);
}

// Check Session is found and walked straight after the trigger, with no timer; the thresholds
// dialog and port selection each run their own loop, so a zero timer walks them.
TEST_F(AccessibleNamesWindowTest, CheckSessionThresholdsAndPortSelection) {
    newSession("20");
    action("mnuCheckSession")->trigger();
    QApplication::processEvents();
    auto* check = find<QDialog>("frmCheckSession");
    ASSERT_NE(check, nullptr);
    // Comparing the joined faults with "" prints each fault in the failure message.
    EXPECT_EQ(NamelessControls(check).join("\n  ").toStdString(), "");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* thresholds = find<QDialog>("frmCheckThresholds");
        ASSERT_NE(thresholds, nullptr);
        seen = true;
        EXPECT_EQ(NamelessControls(thresholds).join("\n  ").toStdString(), "");
        thresholds->reject();
    });
    check->findChild<QPushButton*>("cmdThresholds")->click();
    EXPECT_TRUE(seen);
    check->close();

    seen = false;
    QTimer::singleShot(0, [&] {
        auto* okay = find<QPushButton>("cmdSelctPortOkay");
        // The timer returns early when the port list's OK button is absent or hidden, which leaves
        // seen false and fails the check after setCommPort().
        if (!okay || !okay->isVisible()) return;
        seen = true;
        expectNamed("port selection");
        okay->click();
    });
    setCommPort();
    EXPECT_TRUE(seen);
}

TEST_F(AccessibleNamesWindowTest, BiofeedbackAdditionalControlsAndAnAlbum) {
    newSession("20");
    action("mnuEditBFseg")->trigger();
    // Clicking the label opens the frame of extra biofeedback controls; the assert makes sure the
    // walk below covers them.
    QTest::mouseClick(find<QWidget>("lblAdjBFbits"), Qt::LeftButton);
    ASSERT_TRUE(find<QWidget>("fraAdjBFbits")->isVisible());
    expectNamed("additional controls");

    bool seen = false;
    // seen is set only inside the callback, so the check after the trigger shows the file manager
    // really ran it while the command was handled.
    test::WorkInFileManager([&](FileManager& fm) {
        fm.findChild<QLineEdit*>("txtFM")->setText("Samples.LA2");
        fm.findChild<QPushButton*>("cmdFileOption")->click();  // a new album
        QApplication::processEvents();
        seen = true;
        EXPECT_EQ(NamelessControls(&fm).join("\n  ").toStdString(), "");
    });
    action("mnuSeshnUtes")->trigger();
    EXPECT_TRUE(seen);
}

// Fields 1 to 5 are the Start column of each setting, 6 to 10 their Finish partners, and 11 the
// time, e.g. field 1 is "LFO #1, Start" and field 6 "LFO #1, Finish".
TEST_F(AccessibleNamesWindowTest, BufferFieldsNameTheirColumnAndRow) {
    newSession("20");
    const struct {
        int field;
        const char* name;
    } cases[] = {{0, "Segment"},           {1, "LFO #1, Start"},      {2, "LF #1 Brite, Start"},
                 {4, "LF #2 Brite, Start"}, {5, "Sound Pitch, Start"}, {6, "LFO #1, Finish"},
                 {10, "Sound Pitch, Finish"}, {11, "Time, Finish"}};
    for (const auto& c : cases) {
        const QString field = QStringLiteral("txtSegPram(%1)").arg(c.field);
        EXPECT_EQ(nameOf(field), c.name) << c.field;
        EXPECT_EQ(roleOf(field), QAccessible::EditableText) << c.field;
    }
    // Partners share their range, and the description gives it.
    const auto description = [&](int f) {
        return QAccessible::queryAccessibleInterface(find<QWidget>(QStringLiteral("txtSegPram(%1)").arg(f)))
            ->text(QAccessible::Description);
    };
    // Each start field is compared with the field five places on, e.g. 2 with 7, both "LF #1
    // Brite".
    for (int f = 1; f <= 5; ++f) {
        EXPECT_FALSE(description(f).isEmpty()) << f;
        EXPECT_EQ(description(f), description(f + 5)) << f;
    }
    // Two different columns give different descriptions, so the equality above shows more than all
    // descriptions being alike.
    EXPECT_NE(description(1), description(2));

    // The slider under a selected field says which field it sets.
    for (int f : {2, 7, 11}) {
        QTest::mouseClick(find<QLineEdit>(QStringLiteral("txtSegPram(%1)").arg(f)), Qt::LeftButton);
        ASSERT_TRUE(find<QWidget>("HSlider1")->isVisible()) << f;
        EXPECT_EQ(nameOf("HSlider1"), nameOf(QStringLiteral("txtSegPram(%1)").arg(f))) << f;
        EXPECT_EQ(roleOf("HSlider1"), QAccessible::Slider) << f;
    }
    expectNamed("buffer with a selected field");
}

TEST_F(AccessibleNamesWindowTest, LightAndSoundOptionsNameTheirGroup) {
    newSession("20");
    const struct {
        const char* box;
        const char* name;
    } cases[] = {{"chkSegCtrl(0)", "Light Frames, Active"}, {"chkSegCtrl(1)", "Light Frames, Soft on"},
                 {"chkSegCtrl(2)", "Light Frames, Soft off"}, {"chkSegCtrl(4)", "Sound, Active"},
                 {"chkSegCtrl(5)", "Sound, Soft on"},         {"chkSegCtrl(6)", "Sound, Soft off"},
                 {"optSndTable(2)", "Sound Table, Table3"}};
    // Each checkbox or option button is read as its group, then a comma, then its own caption,
    // e.g. "Sound, Soft on".
    for (const auto& c : cases) {
        EXPECT_EQ(nameOf(c.box), c.name) << c.box;
        // The box still shows its own caption only.
        EXPECT_FALSE(find<QAbstractButton>(c.box)->text().contains(',')) << c.box;
    }
}

// The timeline says which segment is current, and says it again when that changes.
TEST_F(AccessibleNamesWindowTest, TimelineNamesTheCurrentSegment) {
    // Pressing Down on VSlider2 makes segment 2 current; processEvents lets the timeline update
    // its description before it is read again.
    newSession("20");
    action("mnuViewTimeline")->trigger();
    QAccessibleInterface* timeline = QAccessible::queryAccessibleInterface(find<QWidget>("picTimeline"));
    EXPECT_EQ(timeline->role(), QAccessible::Chart);
    EXPECT_EQ(timeline->text(QAccessible::Name), "Timeline");
    // Before the move the description only has to contain the phrase; after it, it must start with
    // the new segment.
    EXPECT_TRUE(timeline->text(QAccessible::Description).contains("Current segment 1"));
    QTest::keyClick(find<QWidget>("VSlider2"), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(timeline->text(QAccessible::Description).startsWith("Current segment 2"))
        << timeline->text(QAccessible::Description).toStdString();
}

TEST_F(AccessibleNamesWindowTest, ToolLabelsAreButtonsNamedByTheirCaption) {
    newSession("20");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");  // every tool shown
    // Field 1 was typed into just before, so hidden tools are among the labels found; each one
    // must be a named, pressable button.
    const QList<ToolLabel*> labels = window->findChildren<ToolLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (ToolLabel* label : labels) {
        const std::string what = label->objectName().toStdString();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(accessible->role(), QAccessible::Button) << what;
        EXPECT_FALSE(label->text().isEmpty()) << what;
        EXPECT_EQ(accessible->text(QAccessible::Name), label->text()) << what;
        // Every tool label found has an objectName that starts with "lblFakeToolBar(".
        EXPECT_TRUE(label->objectName().startsWith("lblFakeToolBar(")) << what;
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << what;
    }
}

// The press action is the click, and a checkable action's state is the label's.
TEST(ToolLabelAccessible, PressRunsTheActionAndTheStateFollowsIt) {
    // No fixture here: a bare checkable action and one label show that the accessible state and
    // press come from the action.
    QAction toggle(QStringLiteral("Real Time"));
    toggle.setCheckable(true);
    ToolLabel label(11, &toggle);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->state().checkable);
    EXPECT_FALSE(accessible->state().checked);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_TRUE(accessible->state().checked);
    // With the action disabled, a press leaves it checked, as it was after the first press.
    toggle.setEnabled(false);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(toggle.isChecked()) << "a disabled label runs nothing";
    // The name follows the action's icon text, so changing the text renames the label with no
    // other call.
    toggle.setIconText(QStringLiteral("Live"));
    EXPECT_EQ(accessible->text(QAccessible::Name), "Live");
}

}  // namespace
}  // namespace lumetra
