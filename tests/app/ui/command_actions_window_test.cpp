// SPDX-License-Identifier: GPL-3.0-or-later
// Every command is one action: its menu item, its tool label and its keys, also in the
// History and Check Session windows, trigger that action, and locking the commands that use
// the port switches the menu item and its tool label together.
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QUndoView>

#include "app/ui/tool_label.h"
#include "devicelink/qt/device_link.h"
#include "support/simulated_device_window.h"

namespace lumetra::test {
namespace {

class CommandActionsWindowTest : public SimulatedDeviceWindowTest {
protected:
    ToolLabel* label(int i) { return qobject_cast<ToolLabel*>(tool(i)); }
    std::string record1() { return window->session().record(1).segTimeText(); }
    // Ctrl and `key` in `target`, once its window is the active one.
    void pressCtrl(QWidget* target, Qt::Key key) {
        target->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(target->window()));
        QTest::keyClick(target, key, Qt::ControlModifier);
    }
};

TEST_F(CommandActionsWindowTest, EachToolLabelStandsForItsMenuCommandWithItsOwnCaption) {
    const struct {
        int tool;
        const char* action;
        const char* caption;
    } tools[] = {
        {9, "mnuNewFile", "New File"},         {1, "mnuOpenFile", "Open File"},
        {2, "mnuSaveFile", "Save File"},       {0, "mnuCloseFile", "Close File"},
        {3, "mnuInsertRow", "Insert Segment"}, {4, "mnuDeleteRow", "Delete Segment"},
        {6, "mnuSeshnUtes", "Session Mangr."}, {10, "mnuConvFormat", "Convert Ses Files"},
        {11, "mnuViewRealTime", "View Realtime"},
    };
    for (const auto& t : tools) {
        ASSERT_NE(label(t.tool), nullptr) << t.tool;
        EXPECT_EQ(label(t.tool)->action(), action(t.action)) << t.tool;
        EXPECT_EQ(label(t.tool)->text(), t.caption) << t.tool;
    }
    // The tool row's own command, which no menu offers.
    ASSERT_NE(label(8)->action(), nullptr);
    EXPECT_EQ(label(8)->text(), "Edit Aux Segment");
}

TEST_F(CommandActionsWindowTest, AToolLabelClickAndTheMenuCommandRunTheSameAction) {
    QSignalSpy runs(action("mnuDeleteRow"), &QAction::triggered);
    boxes.answers = {MessageAnswer::Yes, MessageAnswer::Yes};  // "Do you really want to delete ...?"
    QTest::mouseClick(tool(4), Qt::LeftButton);
    EXPECT_EQ(runs.size(), 1);
    EXPECT_EQ(window->session().totalRecords(), 2);
    action("mnuDeleteRow")->trigger();
    EXPECT_EQ(runs.size(), 2);
    EXPECT_EQ(window->session().totalRecords(), 1);
    // Disabled in one place, it is disabled in both, and a click runs nothing.
    action("mnuCloseFile")->trigger();
    EXPECT_FALSE(action("mnuDeleteRow")->isEnabled());
    EXPECT_FALSE(tool(4)->isEnabled());
    QTest::mouseClick(tool(4), Qt::LeftButton);
    EXPECT_EQ(runs.size(), 2);
}

TEST_F(CommandActionsWindowTest, AnOpenPortLocksTheMenuCommandsAndTheirToolLabelsTogether) {
    const char* portCommands[] = {"mnuSetCommPort", "mnuSeshnUtes", "mnuUpLoadData", "mnuSndTable"};
    const auto expectPortCommands = [&](bool enabled, bool realtimeEnabled, const char* when) {
        for (const char* name : portCommands) EXPECT_EQ(action(name)->isEnabled(), enabled) << name << when;
        EXPECT_EQ(tool(6)->isEnabled(), enabled) << when;
        EXPECT_EQ(action("mnuViewRealTime")->isEnabled(), realtimeEnabled) << when;
        EXPECT_EQ(tool(11)->isEnabled(), realtimeEnabled) << when;
        // Commands that do not use the port are left as they were.
        EXPECT_TRUE(action("mnuSaveFile")->isEnabled()) << when;
        EXPECT_TRUE(tool(1)->isEnabled()) << when;
    };
    expectPortCommands(true, true, " at start");
    window->link().openPort();  // at the start-up speed, as an upload would
    expectPortCommands(false, false, " while an upload holds the port");
    window->link().closePort();
    ASSERT_TRUE(portClosed());
    expectPortCommands(true, true, " once it is closed");
    // The real-time view holds the live link itself: its switch stays usable to end it.
    clickRealtimeSwitch();
    expectPortCommands(false, true, " while the real-time view holds the port");
    action("mnuViewRealTime")->trigger();
    EXPECT_EQ(label(11)->text(), "View Realtime");
    ASSERT_TRUE(portClosed());
    expectPortCommands(true, true, " once the view is off");
}

TEST_F(CommandActionsWindowTest, TheUndoKeysWorkInTheHistoryAndCheckSessionWindows) {
    const std::string before = record1();
    clickRow(0);
    typeField(11, "0:00.5");
    QTest::qWait(0);  // the step goes onto the history once the edit is handled
    const std::string after = record1();
    ASSERT_NE(after, before);

    action("mnuHistory")->trigger();
    auto* history = find<QUndoView>("lstHistory");
    ASSERT_NE(history, nullptr);
    pressCtrl(history, Qt::Key_Z);
    EXPECT_EQ(record1(), before);
    pressCtrl(history, Qt::Key_Y);
    EXPECT_EQ(record1(), after);
    find<QDialog>("frmHistory")->close();

    action("mnuCheckSession")->trigger();
    auto* check = find<QDialog>("frmCheckSession");
    ASSERT_NE(check, nullptr);
    pressCtrl(check, Qt::Key_Z);
    EXPECT_EQ(record1(), before);
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
}

}  // namespace
}  // namespace lumetra::test
