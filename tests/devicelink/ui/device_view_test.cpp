// SPDX-License-Identifier: GPL-3.0-or-later
// The device view over the simulated port, on a clock the test steps.
#include "devicelink/ui/device_view.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "album/core/album_upload.h"
#include "album/core/session_image.h"
#include "devicelink/core/live_messages.h"
#include "devicelink/qt/simulated_serial_port.h"
#include "support/numbered_session.h"

namespace lumetra {
namespace {

using std::chrono::seconds;

class DeviceViewTest : public ::testing::Test {
protected:
    DeviceViewTest() { port.open(kSimulatedPortName, 19200); }
    // Sends the messages and lets the clock run `later` past the moment they are through.
    void send(const std::vector<MessageBytes>& messages, SimTime later = SimTime{0}) {
        for (const MessageBytes& m : messages)
            port.write(QByteArray(reinterpret_cast<const char*>(m.data()), qsizetype(m.size())));
        time += seconds(1) + later;
        port.advance();
        view.refresh();
    }

    SimTime time{0};
    SimulatedSerialPort port{[this] { return time; }};
    DeviceView view{port};
};

TEST_F(DeviceViewTest, ShowsTheSegmentPlayingWithItsLightsRampingAndItsTimeLeft) {
    EXPECT_EQ(view.stateText(), "Idle");
    SegmentRecord r = test::NumberedSession(1, [](SegmentRecord&) {})[0];
    r.TimeCode = 100;  // 10 s
    r.CodeBits = 0;
    r.Ch1FreqStartCode = 10;
    r.Ch1FreqFinishCode = 20;
    r.Ch1BritePair = 0xB3;
    send({RunSegmentMessage(r.deviceCode(), true)}, std::chrono::milliseconds(4000));
    EXPECT_EQ(view.stateText(), "Pass 1, segment 1");
    EXPECT_EQ(view.timeText(), "0:05.0 of 0:10.0 left");
    EXPECT_EQ(view.channelText(1), "3.0 Hz, brightness 7.0");
    EXPECT_EQ(view.channelBar(1), 70);
    EXPECT_NE(view.soundText().indexOf("sound table 1"), -1);
    EXPECT_NE(view.messagesText().indexOf("run segment"), -1);

    send({EndLiveControlMessage()});
    EXPECT_EQ(view.stateText(), "Idle");
    EXPECT_EQ(view.channelBar(1), 0);
}

// A run the view follows counts its passes from 1, however many the device played before,
// and names its segments by their numbers in the session (0: the editor's buffer).
TEST_F(DeviceViewTest, NamesTheSegmentsOfTheRunItFollows) {
    const SegmentRecord r = test::NumberedSession(1, [](SegmentRecord&) {})[0];
    const DeviceCode code = r.deviceCode();
    send({RunSegmentMessage(code, true), EndLiveControlMessage(), RunSegmentMessage(code, true)});
    EXPECT_EQ(view.stateText(), "Pass 2, segment 1");
    const struct {
        std::vector<int> numbers;
        std::vector<QString> shown;
    } runs[] = {
        {{7, 8}, {"Pass 1, segment 7", "Pass 1, segment 8", "Pass 2, segment 7"}},
        {{0}, {"Pass 1, the editor's segment", "Pass 2, the editor's segment"}},
    };
    for (const auto& run : runs) {
        send({EndLiveControlMessage()});
        view.followRun(run.numbers);
        std::vector<QString> shown;
        while (shown.size() < run.shown.size())
            for (std::size_t i = 0; i < run.numbers.size() && shown.size() < run.shown.size();
                 ++i) {
                send({RunSegmentMessage(code, i == 0)});
                shown.push_back(view.stateText());
            }
        EXPECT_EQ(shown, run.shown);
    }
}

TEST_F(DeviceViewTest, ShowsTheSessionManagersSizesAfterAnUpload) {
    std::vector<SessionCodes> album(2);
    for (int n : {0, 1})
        for (const SegmentRecord& r : test::NumberedSession(3 + n, [](SegmentRecord&) {}))
            album[n].push_back(r.deviceCode());
    send(AlbumUploadMessages(BuildSessionImage(album, UploadTarget::Primary)));
    EXPECT_NE(view.memoryText().indexOf("Primary area: 2 sessions, sizes 38, 50; all 95 bytes"), -1)
        << view.memoryText().toStdString();
    EXPECT_NE(view.memoryText().indexOf("Free: 19840 bytes"), -1);
}

TEST_F(DeviceViewTest, TheSensorChoiceSetsWhatTheDeviceSends) {
    view.sensorChoice()->setCurrentIndex(2);
    emit view.sensorChoice()->activated(2);
    EXPECT_EQ(port.sensors().mode(), SensorMode::RandomWalk);
}

// Shown, on the device's own clock: the view follows the device by itself, refreshing while
// a segment moves no more than four times a second, and sleeping while the device is idle.
TEST(DeviceViewOnItsOwn, FollowsTheDeviceAFewTimesASecondAndSleepsWhileItIsIdle) {
    SimulatedSerialPort port;
    ASSERT_TRUE(port.open(kSimulatedPortName, 19200));
    DeviceView view(port);
    QSignalSpy refreshes(view.findChild<QTimer*>(), &QTimer::timeout);
    view.show();
    const auto write = [&port](const MessageBytes& m) {
        port.write(QByteArray(reinterpret_cast<const char*>(m.data()), qsizetype(m.size())));
    };
    QTest::qWait(600);
    EXPECT_EQ(refreshes.count(), 0);

    SegmentRecord r = test::NumberedSession(1, [](SegmentRecord&) {})[0];
    r.TimeCode = 100;  // 10 s
    r.CodeBits = 0;
    write(RunSegmentMessage(r.deviceCode(), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.stateText() == "Pass 1, segment 1"; }, 2000));
    const QString left = view.timeText();
    QElapsedTimer playing;
    playing.start();
    refreshes.clear();
    QTest::qWait(1000);
    EXPECT_NE(view.timeText(), left);
    EXPECT_GE(refreshes.count(), 1);
    EXPECT_LE(refreshes.count(), playing.elapsed() / DeviceView::kRefreshMs + 1);

    write(EndLiveControlMessage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.stateText() == "Idle"; }, 2000));
    QTest::qWait(DeviceView::kRefreshMs);  // a refresh asked for before the device went idle
    refreshes.clear();
    QTest::qWait(600);
    EXPECT_EQ(refreshes.count(), 0);
}

}  // namespace
}  // namespace lumetra
