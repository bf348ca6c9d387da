// SPDX-License-Identifier: GPL-3.0-or-later
// The editor with "Simulated Lumetra" as its port: the device view, the choice kept in the
// settings, and a run whose timing is read off a clock the test steps.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "devicelink/core/live_messages.h"
#include "run/core/run_plan.h"
#include "devicelink/core/sensor_frame.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/simulated_port_setting.h"
#include "devicelink/qt/simulated_serial_port.h"
#include "devicelink/ui/device_view.h"
#include "app/core/config_file.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/editor_window_fixture.h"
#include "support/file_manager_answer.h"
#include "tool_commands.h"

namespace lumetra::test {
namespace {

// Time of day for the window and time for the device, both stepped by the test.
class SteppedClock : public LogClock {
public:
    std::string dateText() const override { return "2026-01-01"; }
    float secondsSinceMidnight() const override { return static_cast<float>(seconds); }
    SimTime deviceTime() const { return SimTime(std::llround(seconds * 1e6)); }
    double seconds = 1000;
};

class SimulatedLumetraWindowTest : public EditorWindowTest {
protected:
    SimulatedLumetraWindowTest() {
        window->setTimeOfDay(clock);
        window->simulatedPort().setClock([this] { return clock.deviceTime(); });
    }
    void chooseSimulated() {
        setCommPort();
        emit find<QRadioButton>("optSimulatedPort")->pressed();
    }
    QWidget* deviceViewWindow() { return find<QWidget>("frmDeviceView"); }
    // Moves the clock on in steps, letting the window's timer and the port work at each.
    void pass(
        double seconds, const std::function<void()>& atEachStep = [] {}) {
        for (double done = 0; done < seconds; done += kStep) {
            clock.seconds += kStep;
            QTest::qWait(25);  // two ticks of the main tick or more
            window->simulatedPort().advance();
            atEachStep();
        }
    }

    static constexpr double kStep = 0.05;
    SteppedClock clock;
};

TEST_F(SimulatedLumetraWindowTest, ChoosingItOpensTheDeviceViewTheFirstTimeOnlyAndIsKept) {
    EXPECT_FALSE(deviceViewWindow());
    const int slot = window->config().link.commPort;
    chooseSimulated();
    EXPECT_TRUE(window->simulatedPortChosen());
    ASSERT_TRUE(deviceViewWindow());
    EXPECT_TRUE(deviceViewWindow()->isVisible());
    deviceViewWindow()->close();
    chooseSimulated();
    EXPECT_FALSE(deviceViewWindow()->isVisible());
    action("mnuDeviceView")->trigger();
    EXPECT_TRUE(deviceViewWindow()->isVisible());
    // The settings file keeps the real slot, as every release reads it.
    EXPECT_EQ(window->config().link.commPort, slot);
    const SimulatedPortSetting kept = SimulatedPortSetting::load(HomeFolder(dir.filePath("home")));
    EXPECT_TRUE(kept.chosen);
    EXPECT_TRUE(kept.viewShown);

    setCommPort();
    EXPECT_TRUE(find<QRadioButton>("optSimulatedPort")->isChecked());
    emit find<QRadioButton>("optPortNum(0)")->pressed();
    EXPECT_FALSE(window->simulatedPortChosen());
    EXPECT_FALSE(SimulatedPortSetting::load(HomeFolder(dir.filePath("home"))).chosen);
}

TEST_F(SimulatedLumetraWindowTest, LiveEditsShowInTheDeviceView) {
    chooseSimulated();
    DeviceView& view = window->showDeviceView();
    newSession("3");
    QTest::mouseClick(tool(11), Qt::LeftButton);  // the real-time view: the port opens at 4800
    ASSERT_TRUE(window->link().isOpen());
    EXPECT_EQ(window->simulatedPort().baud(), 4800);
    typeField(1, "12");
    pass(0.5);
    view.refresh();
    EXPECT_EQ(view.stateText(), "Live segment");
    EXPECT_TRUE(view.channelText(1).startsWith("12.0 Hz")) << view.channelText(1).toStdString();
}

TEST_F(SimulatedLumetraWindowTest, TheSimulatedSensorReadingsReachTheLink) {
    chooseSimulated();
    DeviceView& view = window->showDeviceView();
    QSignalSpy readings(&window->link(), &DeviceLink::sensorReading);
    QTest::mouseClick(tool(11), Qt::LeftButton);
    view.sensorChoice()->setCurrentIndex(1);
    emit view.sensorChoice()->activated(1);  // steady values
    pass(1.2);
    ASSERT_GE(readings.count(), kSensorChannelCount);
    for (int c = 0; c < kSensorChannelCount; ++c) EXPECT_EQ(readings[c][0].toInt(), c);
}

// A regular segment of 2 s, a biofeedback pair the device takes at once, and a regular
// segment of 1 s: each shows in the view for its device duration.
TEST_F(SimulatedLumetraWindowTest, ARunShowsEachSegmentForItsDeviceDuration) {
    std::vector<SegmentRecord> records(4, DefaultSegment('.'));
    records[0].setSegTime(" 0:02.0");
    records[3].setSegTime(" 0:01.0");
    RecodeSession(records);
    records[1].KindFlags = 0x20;
    records[2].KindFlags = 0x40;
    WriteSession(file("Sim.LM2"), records);
    openFile("Sim.LM2");
    ASSERT_TRUE(window->session().isOpen());
    chooseSimulated();
    DeviceView& view = window->showDeviceView();
    QTest::mouseClick(tool(11), Qt::LeftButton);
    find<QPushButton>("cmdRT(1)")->click();

    std::map<QString, double> firstSeen;
    bool ended = false;
    pass(6, [&] {
        view.refresh();
        const QString state = view.stateText();
        if (state.startsWith("Pass")) firstSeen.emplace(state, clock.seconds);
        if (state == "Idle" && firstSeen.size() == 4 && !ended) {
            ended = true;
            firstSeen.emplace("end", clock.seconds);
        }
    });
    ASSERT_EQ(firstSeen.size(), 5u) << view.messagesText().toStdString();
    // A message reaches the device a tick or two after the window queues it; one tick is
    // about one step of the clock here.
    const auto gap = [&](const char* from, const char* to) {
        return firstSeen[to] - firstSeen[from];
    };
    EXPECT_NEAR(gap("Pass 1, segment 1", "Pass 1, segment 2"), 2.0, 3 * kStep);
    EXPECT_LE(gap("Pass 1, segment 2", "Pass 1, segment 4"), 3 * kStep);
    EXPECT_NEAR(gap("Pass 1, segment 4", "end"), 1.0, 3 * kStep);

    // The messages of Run Session, as lumetra-tool run sends them too; the real-time view
    // also sent the edited segment when it was switched on.
    std::vector<MessageBytes> expected{EndLiveControlMessage()};
    const std::vector<SegmentRecord> plan =
        PlanSegmentRange(window->session().records(), 1, 4);
    for (std::size_t i = 0; i < plan.size(); ++i)
        expected.push_back(RunSegmentMessage(plan[i].deviceCode(), i == 0));
    expected.push_back(EndLiveControlMessage());
    std::vector<MessageBytes> received;
    for (const ReceivedMessage& m : window->simulatedPort().model().history())
        if (m.bytes[2] != kCmdRealtimeSegment) received.push_back(m.bytes);
    EXPECT_EQ(received, expected);
}

// Each run counts its passes from 1, and the view names the segment playing by its number in
// the session, whichever run button started it.
TEST_F(SimulatedLumetraWindowTest, TheDeviceViewCountsEachRunsPassesAndNamesItsSegments) {
    std::vector<SegmentRecord> records(3, DefaultSegment('.'));
    for (SegmentRecord& record : records) record.setSegTime(" 0:00.5");
    RecodeSession(records);
    WriteSession(file("Passes.LM2"), records);
    openFile("Passes.LM2");
    ASSERT_TRUE(window->session().isOpen());
    chooseSimulated();
    DeviceView& view = window->showDeviceView();
    const auto setRepeat = [&](bool noRepeat) {
        action("mnuSegRepeatDelay")->trigger();
        find<QSlider>("sldReptDelay")->setValue(0);
        find<QCheckBox>("chkNoRepeat")->setChecked(noRepeat);
        find<QPushButton>("cmdRptSegOkay")->click();
    };
    std::set<std::string> seen;
    const auto watch = [&] {
        view.refresh();
        if (view.stateText().startsWith("Pass")) seen.insert(view.stateText().toStdString());
    };
    setRepeat(false);
    QTest::mouseClick(tool(11), Qt::LeftButton);
    find<QPushButton>("cmdRT(1)")->click();  // Run Session, 1.5 s a pass
    pass(3.6, watch);
    EXPECT_TRUE(seen.count("Pass 1, segment 3")) << view.messagesText().toStdString();
    EXPECT_TRUE(seen.count("Pass 2, segment 1"));
    // The pass playing is the run's last.
    setRepeat(true);
    pass(2, watch);
    ASSERT_FALSE(window->link().tickState().run.active);

    const struct {
        int row;
        const char* button;
        std::string shown;
    } runs[] = {
        {1, "cmdRT(0)", "Pass 1, segment 2"},  // Run Segment
        {2, "cmdRT(0)", "Pass 1, segment 3"},
        {0, "cmdRT(1)", "Pass 1, segment 1"},  // Run Session again
    };
    for (const auto& run : runs) {
        clickRow(run.row);
        seen.clear();
        find<QPushButton>(run.button)->click();
        pass(0.3, watch);
        EXPECT_EQ(seen, std::set<std::string>{run.shown}) << run.button << " on row " << run.row;
        pass(2);  // the run ends
        ASSERT_FALSE(window->link().tickState().run.active);
    }
}

// An album sent from the Session Manager fills the device view's primary area with the sizes
// the Session Manager showed. The device keeps its own time here, so the upload can drain.
TEST_F(EditorWindowTest, AnAlbumUploadToTheSimulatedLumetraShowsInTheDeviceView) {
    QDir(dir.path()).mkpath("albums");
    for (const auto& [name, segments] : {std::pair{"Calm.LM2", "3"}, {"Focus.LM2", "5"}}) {
        std::ostringstream out, err;
        ASSERT_EQ(
            RunTool({"new", segments, dir.filePath("albums/").toStdString() + name}, out, err), 0);
    }
    setCommPort();
    emit find<QRadioButton>("optSimulatedPort")->pressed();
    boxes.answers = {MessageAnswer::Yes};  // overwrite the primary session data
    QString allSize;
    WorkInFileManager([&](FileManager& fm) {
        Press(fm, "cmdFileOption");  // "Open (New) Album"
        fm.showFolder(dir.filePath("albums"));
        for (const char* name : {"Calm.LM2", "Focus.LM2"}) {
            ChooseFile(fm, name);
            Press(fm, "cmdAdd2List");
        }
        allSize = fm.findChild<QLabel*>("Label10(1)")->text();
        Press(fm, "cmdSendPrimary");
        waitForUpload();
    });
    action("mnuSeshnUtes")->trigger();
    DeviceView& view = window->showDeviceView();
    view.refresh();
    EXPECT_EQ(allSize, "107");
    EXPECT_NE(view.memoryText().indexOf(
                  "Primary area: 2 sessions, sizes 38, 62; all 107 bytes, image 128"),
              -1)
        << view.memoryText().toStdString() << view.messagesText().toStdString();
    EXPECT_NE(view.memoryText().indexOf("Free: 19840 bytes"), -1);
}

// While an upload goes, its progress box stands over the window that runs it, counting up;
// it is gone once the device has everything.
TEST_F(EditorWindowTest, AnUploadShowsItsProgressUntilTheDeviceHasEverything) {
    std::ostringstream out, err;
    ASSERT_EQ(RunTool({"new", "100", dir.filePath("Long.LM2").toStdString()}, out, err), 0);
    setCommPort();
    emit find<QRadioButton>("optSimulatedPort")->pressed();
    boxes.answers = {MessageAnswer::Yes};  // overwrite the primary session data
    std::vector<int> shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* frame = find<QWidget>("fraProgBar");
        if (frame && frame->isVisible())
            shown.push_back(find<QProgressBar>("ProgressBar1")->value());
    });
    watch.start(1);
    WorkInFileManager([&](FileManager& fm) {
        Press(fm, "cmdFileOption");
        fm.showFolder(dir.path());
        ChooseFile(fm, "Long.LM2");
        Press(fm, "cmdAdd2List");
        Press(fm, "cmdSendPrimary");
        waitForUpload();
    });
    action("mnuSeshnUtes")->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window->link().tickState().upload.active; }, 5000));
    QTest::qWait(50);
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(find<QWidget>("fraProgBar")->isVisible());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.back(), shown.front());
}

}  // namespace
}  // namespace lumetra::test
