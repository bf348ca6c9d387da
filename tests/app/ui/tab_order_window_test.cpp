// Tab goes through each panel and window in the order its fields stand on the screen.
#include <QApplication>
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
        QWidget* panel = find<QWidget>(c.panel);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!panel && top->isVisible() && top->metaObject()->className() == std::string("lumetra::") + c.panel)
                panel = top;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TabOrderIn(panel), c.order);
        panel->hide();
    }
}

TEST_F(TabOrderWindowTest, ExportOptionsComeBetweenTheNameAndTheExportButton) {
    newSession("3");
    std::string order;
    WorkInFileManager([&](FileManager& fm) { order = TabOrderIn(&fm); });
    action("mnuExportTimeline")->trigger();
    EXPECT_EQ(order,
              "drvFM txtFolder dirFM filFM txtFM cboTimelineFormat optTimelineShown optTimelineWhole "
              "cmdFileOption cmdCancel");
}

}  // namespace
}  // namespace lumetra::test
