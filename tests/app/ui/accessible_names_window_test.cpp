// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the main window and its panels: every control a user can reach
// or press has a name and a role, the buffer fields say which column and row they are, and
// the light and sound options which group they belong to.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "app/ui/tool_label.h"
#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

// A control is one a user can reach with Tab, click or drag.
bool Interactive(const QWidget* widget) {
    if (qobject_cast<const QScrollBar*>(widget)) return false;  // named by the view it scrolls
    if (qobject_cast<const QComboBox*>(widget->parentWidget())) return false;  // the box's own editor
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

// Every shown control of `top` that a screen reader would read as nameless or roleless.
QStringList NamelessControls(QWidget* top) {
    QStringList faults;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(top) || !Interactive(widget)) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString what = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
        if (!accessible) {
            faults << what + ": no accessible object";
            continue;
        }
        if (accessible->text(QAccessible::Name).trimmed().isEmpty()) faults << what + ": no name";
        const QAccessible::Role role = accessible->role();
        if (role == QAccessible::NoRole || role == QAccessible::Client || role == QAccessible::Grouping)
            faults << what + QStringLiteral(": role %1").arg(int(role));
    }
    return faults;
}

class AccessibleNamesWindowTest : public test::EditorWindowTest {
protected:
    void expectNamed(const QString& what) {
        QApplication::processEvents();
        const QStringList faults = NamelessControls(window.get());
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    }
    QString nameOf(const QString& objectName) {
        return QAccessible::queryAccessibleInterface(find<QWidget>(objectName))->text(QAccessible::Name);
    }
    QAccessible::Role roleOf(const QString& objectName) {
        return QAccessible::queryAccessibleInterface(find<QWidget>(objectName))->role();
    }
};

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
    for (int f = 1; f <= 5; ++f) {
        EXPECT_FALSE(description(f).isEmpty()) << f;
        EXPECT_EQ(description(f), description(f + 5)) << f;
    }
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
    for (const auto& c : cases) {
        EXPECT_EQ(nameOf(c.box), c.name) << c.box;
        // The box still shows its own caption only.
        EXPECT_FALSE(find<QAbstractButton>(c.box)->text().contains(',')) << c.box;
    }
}

// The timeline says which segment is current, and says it again when that changes.
TEST_F(AccessibleNamesWindowTest, TimelineNamesTheCurrentSegment) {
    newSession("20");
    action("mnuViewTimeline")->trigger();
    QAccessibleInterface* timeline = QAccessible::queryAccessibleInterface(find<QWidget>("picTimeline"));
    EXPECT_EQ(timeline->role(), QAccessible::Chart);
    EXPECT_EQ(timeline->text(QAccessible::Name), "Timeline");
    EXPECT_TRUE(timeline->text(QAccessible::Description).contains("Current segment 1"));
    QTest::keyClick(find<QWidget>("VSlider2"), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(timeline->text(QAccessible::Description).startsWith("Current segment 2"))
        << timeline->text(QAccessible::Description).toStdString();
}

TEST_F(AccessibleNamesWindowTest, ToolLabelsAreButtonsNamedByTheirCaption) {
    newSession("20");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");  // every tool shown
    const QList<ToolLabel*> labels = window->findChildren<ToolLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (ToolLabel* label : labels) {
        const std::string what = label->objectName().toStdString();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(accessible->role(), QAccessible::Button) << what;
        EXPECT_FALSE(label->text().isEmpty()) << what;
        EXPECT_EQ(accessible->text(QAccessible::Name), label->text()) << what;
        EXPECT_TRUE(label->objectName().startsWith("lblFakeToolBar(")) << what;
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << what;
    }
}

// The press action is the click, and a checkable action's state is the label's.
TEST(ToolLabelAccessible, PressRunsTheActionAndTheStateFollowsIt) {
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
    toggle.setEnabled(false);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(toggle.isChecked()) << "a disabled label runs nothing";
    toggle.setIconText(QStringLiteral("Live"));
    EXPECT_EQ(accessible->text(QAccessible::Name), "Live");
}

}  // namespace
}  // namespace lumetra
