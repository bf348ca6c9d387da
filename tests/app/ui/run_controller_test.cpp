// SPDX-License-Identifier: GPL-3.0-or-later
// The runs' controller without the main window, over the in-memory port: the real-time
// switch and the port lock, a run's status on every step, and what ends a run.
#include "app/ui/run_controller.h"

#include <QAction>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/ui/link_controller.h"
#include "app/ui/tool_label.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "run/ui/run_panel.h"
#include "app/core/config_file.h"
#include "session/core/session_document.h"
#include "support/fake_serial_port.h"
#include "support/scripted_message_boxes.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// Notes, for every question, whether a run or the real-time view was still going.
class WatchingBoxes : public test::ScriptedMessageBoxes {
public:
    // Records the state before the scripted answer is given, so each entry shows what was still
    // going when that question came up; with no controller attached it records false.
    MessageAnswer ask(const MessageRequest& request) override {
        stillGoing << (runs && (runs->running() || runs->realtimeViewOn()));
        return ScriptedMessageBoxes::ask(request);
    }
    // Set in the fixture's constructor, because the boxes are built before the controller they
    // watch.
    const RunController* runs = nullptr;
    QList<bool> stillGoing;
};

class RunControllerTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so links and runs, declared last, get a
    // config, boxes, widgets and port that already exist; the widgets are parented to window.
    RunControllerTest()
        : session(home / "Backup.bak"),
          buffer(new SegmentBuffer(&window)),
          table(new SessionTable(boxes, &window)),
          panel(new RunPanel(&window)),
          port(new FakeSerialPort),
          links(homeFolder(), config.link, boxes, {&window, &window, [](QWidget*) {}, keepRows()}, port),
          runs(links, homeFolder(), config.run,
               {session, *buffer, *table, *panel, &window, keepRows(), [this] { return now; }}) {
        boxes.runs = &runs;
        // Ties the controller to the fixture's action and a tool label numbered 11, so the tests
        // can switch the view through the action.
        runs.setRealtimeSwitch(&realtime, new ToolLabel(11, &realtime, &window));
    }

    HomeFolder homeFolder() const { return HomeFolder(QString::fromStdString(home.path().string())); }
    // Carries out each row change at once, with nothing done before or after it.
    static std::function<void(const std::function<void()>&)> keepRows() {
        return [](const std::function<void()>& change) { change(); };
    }
    bool runFileExists() const { return std::filesystem::exists(home / kRunFileName); }

    testing::TempFolder home;
    AppConfig config = BuiltInConfig('.');
    WatchingBoxes boxes;
    SessionDocument session;
    QWidget window;
    SegmentBuffer* buffer;
    SessionTable* table;
    RunPanel* panel;
    FakeSerialPort* port;  // the link's
    // Fixed, so the clock the controller reads does not move during a test.
    double now = 1000;     // seconds since midnight
    LinkController links;
    RunController runs;
    QAction realtime;
};

TEST_F(RunControllerTest, TheSwitchOpensTheLiveLinkWhichOnlyOtherUsesOfThePortLock) {
    DeviceLink& link = links.link();
    EXPECT_EQ(realtime.iconText(), "View Realtime");

    // Another feature holds the port at its own speed: the switch waits for it.
    link.setLinkSpeed(kStartLinkSpeed);
    // Opening at the start-up speed stands for another feature holding the port, which disables
    // the switch.
    link.openPort();
    EXPECT_FALSE(realtime.isEnabled());
    // closePortNow ends the lock straight away, so the switch is enabled again without waiting for
    // events.
    link.closePortNow();
    EXPECT_TRUE(realtime.isEnabled());

    realtime.trigger();
    EXPECT_TRUE(runs.realtimeViewOn());
    EXPECT_TRUE(link.isOpen());
    // The live view reopens the port at its own speed, not the start-up speed set above.
    EXPECT_EQ(port->baud(), kLiveLinkSpeed.toInt());
    EXPECT_TRUE(realtime.isEnabled());  // it must stay there to switch the view off again
    EXPECT_EQ(realtime.iconText(), "Port Open");
    EXPECT_FALSE(panel->findChild<QWidget*>("cmdRT(0)")->isHidden());

    realtime.trigger();
    EXPECT_FALSE(runs.realtimeViewOn());
    // Switching off starts the port closing instead of closing it at once.
    EXPECT_TRUE(link.closing());
    EXPECT_EQ(realtime.iconText(), "View Realtime");
    EXPECT_TRUE(panel->findChild<QWidget*>("cmdRT(0)")->isHidden());
}

TEST_F(RunControllerTest, EveryStepOfARunShowsItsStatusAndTellsTheTimeline) {
    std::vector<RunStatus> shown;
    QObject::connect(&runs, &RunController::runStatusShown, [&](const RunStatus& s) { shown.push_back(s); });
    realtime.trigger();
    // Statuses from opening the view are dropped, so only the run's own statuses are counted.
    shown.clear();
    runs.startRun(RunCommand::Segment);
    EXPECT_TRUE(runs.running());
    EXPECT_TRUE(runFileExists());

    // The status appears on a tick, not when the run starts.
    runs.tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].visible);
    EXPECT_EQ(shown[0].label, "Running Segment -Buffer");
    EXPECT_TRUE(panel->statusShown());

    // Cancelling removes the run file, hides the status and starts closing the port.
    runs.cancelRun();
    EXPECT_FALSE(runs.running());
    EXPECT_FALSE(runFileExists());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1].visible);
    EXPECT_FALSE(panel->statusShown());
    EXPECT_TRUE(links.link().closing());
}

TEST_F(RunControllerTest, ALostDeviceEndsTheRunAndTheViewBeforeTheUserIsTold) {
    realtime.trigger();
    runs.startRun(RunCommand::Segment);
    runs.tick();
    ASSERT_TRUE(runs.running());

    // The injected error must end the run and the view first; stillGoing holding a single false
    // shows exactly one question was asked, after both had ended.
    port->injectError(SerialPortError::DeviceGone);
    EXPECT_FALSE(runs.running());
    EXPECT_FALSE(runs.realtimeViewOn());
    EXPECT_FALSE(runFileExists());
    EXPECT_FALSE(panel->statusShown());
    EXPECT_EQ(realtime.iconText(), "View Realtime");
    EXPECT_TRUE(realtime.isEnabled());
    EXPECT_EQ(boxes.stillGoing, QList<bool>{false});
}

TEST_F(RunControllerTest, ClosingTheSessionEndsTheViewAndTheRunAndThenThePort) {
    realtime.trigger();
    runs.startRun(RunCommand::Segment);
    runs.tick();

    // Ends the view and the run at once; the port's closing follows later from the event loop.
    runs.endOnSessionClose();
    EXPECT_FALSE(runs.running());
    EXPECT_FALSE(runs.realtimeViewOn());
    // The port closes once the closing is done, not in the middle of it.
    EXPECT_FALSE(links.link().closing());
    // qWaitFor processes events, which lets the deferred closing begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return links.link().closing(); }, 1000));
}

}  // namespace
}  // namespace lumetra
