// SPDX-License-Identifier: GPL-3.0-or-later
// Running segments end to end: the window runs a session on a simulated device on a
// pseudo-terminal, which reads back every message byte for byte; the run controls and what
// closing the session does to them.
#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <memory>
#include <sstream>

#include "devicelink/core/live_messages.h"
#include "run/core/realtime_segment.h"
#include "run/core/run_plan.h"
#include "run/core/run_state.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "support/simulated_device_window.h"

namespace lumetra::test {
namespace {

class RunWindowTest : public SimulatedDeviceWindowTest {
protected:
    QPushButton* runButton(int k) { return find<QPushButton>(QStringLiteral("cmdRT(%1)").arg(k)); }
    void clickSwitch() { clickRealtimeSwitch(); }
    void setRepeatDelay(int delay) {
        action("mnuSegRepeatDelay")->trigger();
        find<QSlider>("sldReptDelay")->setValue(delay);
        find<QPushButton>("cmdRptSegOkay")->click();
    }
};

TEST_F(RunWindowTest, RunButtonsComeWithTheRealtimeView) {
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(runButton(k)->isVisible()) << k;
    EXPECT_FALSE(find<QWidget>("cmdCancel")->isVisible());
    clickSwitch();
    const char* captions[] = {"Run Segment", "Run Session", "Run Segments"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(runButton(k)->isVisible()) << k;
        EXPECT_EQ(runButton(k)->text(), captions[k]);
    }
    EXPECT_TRUE(find<QWidget>("cmdCancel")->isVisible());
    clickSwitch();
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(runButton(k)->isVisible()) << k;
    EXPECT_FALSE(find<QWidget>("cmdCancel")->isVisible());
    // Without a session only the editor buffer can run.
    action("mnuCloseFile")->trigger();
    clickSwitch();
    EXPECT_TRUE(runButton(0)->isVisible());
    EXPECT_FALSE(runButton(1)->isVisible());
    EXPECT_FALSE(runButton(2)->isVisible());
    clickSwitch();
    EXPECT_FALSE(runButton(0)->isVisible());
    EXPECT_FALSE(find<QWidget>("cmdCancel")->isVisible());
}

// Closing the session ends the real-time view with it: no run button or Cancel is left in
// the empty window, and the run of the closed session stops on the device too.
TEST_F(RunWindowTest, ClosingTheSessionEndsTheRealtimeViewAndItsRun) {
    clickRow(1);  // a segment of 20 seconds
    clickSwitch();
    runButton(0)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("fraProgBar1")->isVisible(); }, 2000));
    action("mnuCloseFile")->trigger();
    ASSERT_FALSE(window->session().isOpen());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(runButton(k)->isVisible()) << k;
    EXPECT_FALSE(find<QWidget>("cmdCancel")->isVisible());
    EXPECT_FALSE(find<QWidget>("fraProgBar1")->isVisible());
    EXPECT_FALSE(window->link().tickState().run.active);
    EXPECT_EQ(action("mnuViewRealTime")->text(), "View Real Time Updates");
    EXPECT_FALSE(std::filesystem::exists(homeFile(kRunFileName)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->link().isOpen(); }, 3000));
    const std::vector<std::string> lines = receivedHex();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), HexLine(EndLiveControlMessage()));
    EXPECT_TRUE(boxes.asked.isEmpty());
}

// The run buttons and the run's status frame take room of their own: the window grows for
// them and the table keeps its rows.
TEST_F(RunWindowTest, TheRunControlsLeaveTheTableItsRows) {
    const auto rows = [&] {
        QTest::qWait(100);  // the layout and the window's new size settle
        return window->findChild<SessionTable*>()->visibleRows();
    };
    const int before = rows();
    clickRow(1);  // a segment of 20 seconds
    clickSwitch();
    EXPECT_EQ(rows(), before) << "run buttons";
    runButton(0)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("fraProgBar1")->isVisible(); }, 2000));
    EXPECT_EQ(rows(), before) << "a run";
    find<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(rows(), before) << "cancelled";
    clickSwitch();
    EXPECT_EQ(rows(), before) << "view off";
}

TEST_F(RunWindowTest, TabGoesDownTheWindowFromTheBufferThroughTheRunButtonsTableAndTimeline) {
    clickSwitch();
    action("mnuViewTimeline")->trigger();
    // Each shown field's place in the window, in the order Tab visits them.
    QStringList places;
    for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window.get())) continue;
        const QString name = w->objectName();
        const QString place = find<QWidget>("fraBuffer")->isAncestorOf(w) ? "buffer"
                              : name.startsWith("cmdRT(")                  ? "run"
                              : name == "VSlider2"                         ? "table"
                              : name == "picTimeline" || name == "cmdFitTimeline" ? "timeline"
                              : name.startsWith("lblFakeToolBar")          ? "tools"
                                                                           : name;
        if (places.isEmpty() || places.back() != place) places << place;
    }
    EXPECT_EQ(places.join(' ').toStdString(), "buffer run cmdCancel table timeline tools");
    clickSwitch();
}

TEST_F(RunWindowTest, ASessionRunAndCancelSendExactlyTheRunMessagesInOrder) {
    for (int row = 0; row < 3; ++row) {
        clickRow(row);
        typeField(11, "0:00.5");
    }
    setRepeatDelay(10);  // the next pass is ten seconds away
    const std::vector<SegmentRecord> run = PlanSegmentRange(window->session().records(), 1, 3);
    ASSERT_EQ(run.size(), 3u);
    const SegmentRecord current = find<SegmentBuffer>("fraBuffer")->editorBuffer();
    clickSwitch();
    runButton(1)->click();
    auto* status = find<QLabel>("Label3a");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("fraProgBar1")->isVisible(); }, 2000));
    EXPECT_FALSE(runButton(0)->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(homeFile(kRunFileName)));
    // Edits while the run plays are not sent live.
    typeField(1, "12");
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text() == "Running Segment -3"; }, 3000))
        << status->text().toStdString();
    const RunPacing& pacing = window->link().tickState().run;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pacing.repeatDelayActive; }, 3000));
    EXPECT_FALSE(find<QWidget>("fraProgBar1")->isVisible());
    find<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(pacing.active);
    EXPECT_TRUE(runButton(0)->isEnabled());
    EXPECT_TRUE(portClosed());
    EXPECT_FALSE(std::filesystem::exists(homeFile(kRunFileName)));

    const std::string endLive = HexLine(EndLiveControlMessage());
    const std::vector<std::string> expected = {
        endLive,
        // The view starts with the current segment.
        HexLine(RealtimeSegmentMessage(current.deviceCode(), EditedValues::Start)),
        HexLine(RunSegmentMessage(run[0].deviceCode(), true)),
        HexLine(RunSegmentMessage(run[1].deviceCode(), false)),
        HexLine(RunSegmentMessage(run[2].deviceCode(), false)),
        endLive,  // the end of the pass
        endLive,  // the port closing
    };
    EXPECT_EQ(receivedHex(), expected);
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(RunWindowTest, RunSegmentPlaysItsSegmentBeforeTheRunEnds) {
    action("mnuSegRepeatDelay")->trigger();
    find<QCheckBox>("chkNoRepeat")->click();
    find<QPushButton>("cmdRptSegOkay")->click();
    clickRow(1);
    const SegmentRecord segment = find<SegmentBuffer>("fraBuffer")->editorBuffer();
    ASSERT_DOUBLE_EQ(RunDurationSeconds(segment), 20.0);
    clickSwitch();
    runButton(0)->click();
    // While the device takes the message and goes quiet, the 20-second segment plays on.
    const std::vector<std::string> lines = receivedHex();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), HexLine(RunSegmentMessage(segment.deviceCode(), true)));
    EXPECT_TRUE(window->link().tickState().run.active);
    EXPECT_EQ(find<QLabel>("Label3a")->text(), "Running Segment -2");
    EXPECT_TRUE(find<QWidget>("fraProgBar1")->isVisible());
    find<QPushButton>("cmdCancel")->click();
}

TEST_F(RunWindowTest, RunningTheBufferWithoutASessionNamesTheBuffer) {
    action("mnuCloseFile")->trigger();
    clickSwitch();
    runButton(0)->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("Label3a")->text() == "Running Segment -Buffer"; }, 2000));
    clickSwitch();
    EXPECT_FALSE(window->link().tickState().run.active);
    EXPECT_FALSE(find<QWidget>("fraProgBar1")->isVisible());
}

TEST_F(RunWindowTest, TheRepeatDelayShowsItsValueBesideTheSlider) {
    action("mnuSegRepeatDelay")->trigger();
    auto* slider = find<QSlider>("sldReptDelay");
    auto* value = find<QLabel>("lblReptDelay");
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->isVisible());
    EXPECT_EQ(value->text(), QString::number(window->config().run.delay));
    for (const int delay : {0, 10, 3}) {
        slider->setValue(delay);
        EXPECT_EQ(value->text(), QString::number(delay));
    }
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(value->text(), "8");
    find<QPushButton>("cmdRptSegOkay")->click();
    // Opened again, it shows the value kept.
    action("mnuSegRepeatDelay")->trigger();
    EXPECT_EQ(value->text(), "8");
}

TEST_F(RunWindowTest, RepeatSettingsAreKeptInTheSettingsFile) {
    action("mnuSegRepeatDelay")->trigger();
    auto* frame = find<QWidget>("fraSegRepeatTime");
    EXPECT_TRUE(frame->isVisible());
    auto* slider = find<QSlider>("sldReptDelay");
    EXPECT_EQ(slider->maximum(), 10);
    EXPECT_EQ(slider->pageStep(), 5);
    find<QCheckBox>("chkNoRepeat")->click();
    slider->setValue(7);
    find<QPushButton>("cmdRptSegOkay")->click();
    EXPECT_FALSE(frame->isVisible());
    window->close();
    window.reset();

    MainWindow again(HomeFolder(dir.filePath("home")), boxes);
    ASSERT_TRUE(again.load());
    EXPECT_TRUE(again.config().run.noRepeat);
    EXPECT_EQ(again.config().run.delay, 7);
    again.close();
}

}  // namespace
}  // namespace lumetra::test
