// SPDX-License-Identifier: GPL-3.0-or-later
// The real-time view and the ADC data view end to end: the window talks to a simulated
// device on a pseudo-terminal, which reads back every message byte for byte.
#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <memory>
#include <sstream>

#include "app/ui/tool_label.h"
#include "run/core/realtime_segment.h"
#include "devicelink/core/sensor_frame.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/segment_buffer.h"
#include "session/core/record_file.h"
#include "support/simulated_device_window.h"

namespace lumetra::test {
namespace {

constexpr char kEndLiveLine[] = "A3 BA 14 01 71 ";

class RealtimeWindowTest : public SimulatedDeviceWindowTest {
protected:
    ToolLabel* realtimeSwitch() { return static_cast<ToolLabel*>(tool(11)); }
    void clickSwitch() { clickRealtimeSwitch(); }
};

TEST_F(RealtimeWindowTest, EditsReachTheDeviceBetweenTwoEndsOfLiveControl) {
    clickSwitch();
    EXPECT_EQ(realtimeSwitch()->text(), "Port Open");
    EXPECT_EQ(realtimeSwitch()->toolTip(), "Click to stop real time viewing");
    // Lit while on: bold black on green, and back to the window's look when off.
    EXPECT_TRUE(realtimeSwitch()->font().bold());
    EXPECT_TRUE(realtimeSwitch()->autoFillBackground());
    EXPECT_EQ(realtimeSwitch()->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(realtimeSwitch()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(action("mnuViewRealTime")->text(), "Disable Realtime Viewing");
    EXPECT_TRUE(action("mnuViewRealTime")->isEnabled());
    typeField(1, "12");
    const SegmentRecord edited = find<SegmentBuffer>("fraBuffer")->editorBuffer();
    EXPECT_FLOAT_EQ(edited.Ch1FreqStart, 12.0f);
    clickSwitch();
    EXPECT_EQ(realtimeSwitch()->text(), "View Realtime");
    EXPECT_FALSE(realtimeSwitch()->font().bold());
    EXPECT_FALSE(realtimeSwitch()->autoFillBackground());
    EXPECT_EQ(realtimeSwitch()->palette().color(QPalette::Window), window->palette().color(QPalette::Window));
    EXPECT_EQ(action("mnuViewRealTime")->text(), "View Real Time Updates");

    const std::vector<std::string> lines = received();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().rfind(kEndLiveLine, 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind(kEndLiveLine, 0), 0u) << lines.back();
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("A3 BA 20 ", 0), 0u) << lines[i];
    // The last segment message holds the edited start values.
    EXPECT_EQ(lines[lines.size() - 2].rfind(HexLine(RealtimeSegmentMessage(edited.deviceCode(), EditedValues::Start)), 0),
              0u);
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(RealtimeWindowTest, SwitchingOnShowsTheCurrentSegmentsStartValuesAtOnce) {
    clickRow(1);
    typeField(1, "12");
    typeField(6, "30");
    // The finish values are in use before the switch.
    QTest::mouseClick(find<QLineEdit>("txtSegPram(6)"), Qt::LeftButton);
    ASSERT_TRUE(received().empty());
    clickSwitch();
    const SegmentRecord current = find<SegmentBuffer>("fraBuffer")->editorBuffer();
    EXPECT_FLOAT_EQ(current.Ch1FreqStart, 12.0f);
    EXPECT_FLOAT_EQ(current.Ch1FreqFinish, 30.0f);
    const std::vector<std::string> expected = {
        kEndLiveLine, HexLine(RealtimeSegmentMessage(current.deviceCode(), EditedValues::Start))};
    EXPECT_EQ(receivedHex(), expected);
    clickSwitch();
    EXPECT_EQ(receivedHex(), std::vector<std::string>{kEndLiveLine});
}

TEST_F(RealtimeWindowTest, SwitchingOnOverASpecialSegmentOnlyEndsLiveControl) {
    SegmentRecord special = DefaultSegment('.');
    special.KindFlags = static_cast<std::uint8_t>(SegmentKind::Supplemental);
    special.setSegTime("SpclSeg");
    WriteSession(file("Special.LM2"), {DefaultSegment('.'), special, DefaultSegment('.')});
    boxes.answers = {MessageAnswer::No};
    action("mnuCloseFile")->trigger();
    openFile("Special.LM2");
    ASSERT_TRUE(window->session().isOpen());
    clickRow(1);
    ASSERT_FALSE(find<SegmentBuffer>("fraBuffer")->isEnabled());
    clickSwitch();
    EXPECT_EQ(receivedHex(), std::vector<std::string>{kEndLiveLine});
    clickSwitch();
}

TEST_F(RealtimeWindowTest, SensorFramesShowInTheAdcView) {
    clickSwitch();
    // A frame is decoded once the next one follows it.
    const auto sendTwice = [&](const SensorFrame& frame) {
        device->send(frame);
        device->send(frame);
    };
    // Readings that came before the view was first opened show when it opens.
    sendTwice(EncodeSensorFrame(4, 4660, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->link().receiver().sensorFresh(4); }, 3000));
    openAdcView();
    auto* input = find<QLabel>("ADCInput(4)");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(), "4660");
    EXPECT_EQ(find<QLabel>("ADCInput(3)")->text(), "");
    // Later ones show as they come.
    sendTwice(EncodeSensorFrame(4, 1234, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return input->text() == "1234"; }, 3000))
        << input->text().toStdString();
    clickSwitch();
}

TEST_F(RealtimeWindowTest, ADeviceThatGoesAwayIsReportedOnceAndTheWindowStaysUsable) {
    clickSwitch();
    EXPECT_FALSE(received().empty());
    device.reset();
    // The freed pseudo-terminal's name may be given to another program's terminal at once,
    // so the slot is pointed at a device that cannot turn up.
    mapPortSlot2(dir.filePath("gone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.asked.isEmpty(); }, 3000));
    EXPECT_EQ(boxes.asked.front().title, "ERROR!");
    EXPECT_EQ(realtimeSwitch()->text(), "View Realtime");
    typeField(1, "14");
    QTest::qWait(100);
    EXPECT_EQ(boxes.asked.size(), 1);
    // The switch works again; with no device the port simply stays closed.
    clickSwitch();
    EXPECT_EQ(realtimeSwitch()->text(), "Port Open");
    typeField(1, "15");
    clickSwitch();
    EXPECT_EQ(realtimeSwitch()->text(), "View Realtime");
    EXPECT_EQ(boxes.asked.size(), 1);
    // What was queued for the absent port goes at the next tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->link().queueCount() == 0; }, 1000));
}

TEST_F(RealtimeWindowTest, AnOpenPortLocksOutTheRealtimeViewUnlessItHoldsTheLiveLink) {
    window->link().openPort();  // at the start-up speed, as an upload would
    EXPECT_FALSE(action("mnuViewRealTime")->isEnabled());
    EXPECT_FALSE(realtimeSwitch()->isEnabled());
    window->link().closePort();
    EXPECT_TRUE(portClosed());
    EXPECT_TRUE(action("mnuViewRealTime")->isEnabled());
    EXPECT_TRUE(realtimeSwitch()->isEnabled());
    EXPECT_TRUE(received().empty());
}

TEST_F(RealtimeWindowTest, TheAdcViewComesWithTheHiddenToolsAndKeepsForwardingInTheSettings) {
    EXPECT_FALSE(action("mnuViewADC")->isVisible());
    auto* field = find<QLineEdit>("txtSegPram(1)");
    QTest::keyClicks(field, "KESTRAL");
    ASSERT_TRUE(action("mnuViewADC")->isVisible());
    action("mnuViewADC")->trigger();
    EXPECT_TRUE(find<QWidget>("fraADCdata")->isVisible());
    auto* forward = find<QCheckBox>("chkSendKV2Lmtr");
    EXPECT_EQ(forward->text(), "Send KV data to Lumetra");
    forward->click();
    EXPECT_EQ(window->config().link.forwardSensorData, 1);
    EXPECT_TRUE(window->config().link.viewSensorData);
}

}  // namespace
}  // namespace lumetra::test

namespace lumetra::test {
namespace {

// Undo shows the restored segment on the device, as an edit does.
TEST_F(RealtimeWindowTest, AnUndoSendsTheRestoredSegment) {
    clickRow(1);
    typeField(1, "12");
    QApplication::processEvents();
    clickSwitch();
    received();
    action("mnuUndo")->trigger();
    const SegmentRecord restored = find<SegmentBuffer>("fraBuffer")->editorBuffer();
    EXPECT_NE(restored.Ch1FreqStart, 12.0f);
    const std::vector<std::string> lines = receivedHex();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), HexLine(RealtimeSegmentMessage(restored.deviceCode(), EditedValues::Start)));
    clickSwitch();
}

}  // namespace
}  // namespace lumetra::test
