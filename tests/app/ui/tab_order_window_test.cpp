// SPDX-License-Identifier: GPL-3.0-or-later
// Tab goes through each panel and window in the order its fields stand on the screen.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "support/editor_window_fixture.h"
#include "support/tab_order_names.h"

namespace lumetra::test {
namespace {

class TabOrderWindowTest : public EditorWindowTest {};

TEST_F(TabOrderWindowTest, OverlayPanelsAndTheDeviceViewReadDown) {
    newSession("3");
    const struct {
        const char* action;
        const char* panel;  // the window's child, or a window of its own
        const char* order;
    } cases[] = {
        {"mnuPrintSetup", "fraPrintSetup",
         "Combo1 chkPrintOpt(0) chkPrintOpt(1) txPrntrSample chkPrintAppendix cmdSelectFont cmdEndPrintSetup"},
        {"mnuSetCommPort", "fraSelctPort", "optPortNum optSimulatedPort cmdSelctPortOkay"},
        {"mnuDeviceView", "DeviceView", "cboSensorReadings txtDeviceMessages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        action(c.action)->trigger();
        waitForPortDiscovery();
        QWidget* panel = find<QWidget>(c.panel);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!panel && top->isVisible() && top->metaObject()->className() == std::string("lumetra::") + c.panel)
                panel = top;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TabOrderIn(panel), c.order);
        panel->hide();
    }
}

TEST_F(TabOrderWindowTest, AFrameOpensWithTheKeyboardInItSoTabGoesToItsFirstField) {
    newSession("3");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct {
        const char* action;
        const char* panel;
        const char* first;  // what has the focus after one Tab
    } cases[] = {
        {"mnuPrintSetup", "fraPrintSetup", "Combo1"},
        {"mnuChangeTimerInt", "fraChngTIrate", "cmdXferSpeed"},  // the slider has it at first
        {"mnuSegRepeatDelay", "fraSegRepeatTime", "chkNoRepeat"},
        {"mnuSendSupCmnds", "fraXtraCmnds", "chkSpclValu(0)"},
        {"mnuEditBFseg", "fraKVctrl", "LblKVParm(0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        find<QWidget>("txtSegPram(5)")->setFocus();  // as if the user had been typing there
        action(c.action)->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.first);
        find<QWidget>(c.panel)->hide();
    }
    // Shift+Tab from the frame goes to its last field.
    action("mnuPrintSetup")->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "cmdEndPrintSetup");
}

TEST_F(TabOrderWindowTest, ExportOptionsComeBetweenTheNameAndTheExportButton) {
    newSession("3");
    action("mnuViewTimeline")->trigger();  // else only the whole session can be exported
    std::string order;
    WorkInFileManager([&](FileManager& fm) { order = TabOrderIn(&fm); });
    action("mnuExportTimeline")->trigger();
    EXPECT_EQ(order,
              "drvFM txtFolder dirFM filFM txtFM cboTimelineFormat optTimelineShown optTimelineWhole "
              "cmdFileOption cmdCancel");
}

}  // namespace
}  // namespace lumetra::test
