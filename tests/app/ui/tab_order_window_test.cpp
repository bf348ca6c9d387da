// Tab goes through each panel and window in the order its fields stand on the screen.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "support/editor_window_fixture.h"

namespace lumetra::test {
namespace {

// The names of the fields of `panel` that Tab reaches, in the order it reaches them; a run
// of port slots counts once, as how many are free depends on the computer.
std::string TabOrderIn(const QWidget* panel) {
    QStringList names;
    const QWidget* top = panel->window();
    for (QWidget* w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
        if (!panel->isAncestorOf(w)) continue;
        const QString name = w->objectName().startsWith("optPortNum(") ? "optPortNum" : w->objectName();
        if (names.isEmpty() || names.back() != name) names << name;
    }
    return names.join(' ').toStdString();
}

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
