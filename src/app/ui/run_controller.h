// SPDX-License-Identifier: GPL-3.0-or-later
// Running segments on the device from the main window, and the real-time view: the switch
// that opens the live link and sends the edited segment as it changes, the run buttons and
// Cancel that come with it, the run's step on each tick, its status, and the repeat delay.
#pragma once

#include <QObject>
#include <functional>

#include "common/qt/home_folder.h"
#include "run/core/run_plan.h"
#include "run/core/run_state.h"

class QAction;
class QWidget;

namespace lumetra {

struct RepeatSettings;
class DeviceLink;
class LinkController;
class RepeatDelayFrame;
class RunPanel;
class SegmentBuffer;
class SessionDocument;
class SessionTable;
class ToolLabel;

// What runs use of the window: the session and its editors, the run panel in the column of
// panels, how the window keeps its table rows while the panel changes, and its clock.
struct RunWindow {
    SessionDocument& session;
    SegmentBuffer& buffer;
    SessionTable& table;
    RunPanel& panel;
    QWidget* column;  // the repeat-delay frame stands over it
    std::function<void(const std::function<void()>& change)> keepTableRows;
    std::function<double()> secondsSinceMidnight;
};

class RunController : public QObject {
    Q_OBJECT
public:
    RunController(LinkController& links, const HomeFolder& home, RepeatSettings& repeat, RunWindow window,
                  QObject* parent = nullptr);

    // The real-time view's switch: `action` (its menu item) and `label`, the tool label
    // that stands for it.
    void setRealtimeSwitch(QAction* action, ToolLabel* label);
    ToolLabel* realtimeSwitch() const { return realtimeTool_; }
    void toggleRealtimeView();
    bool realtimeViewOn() const { return realtimeViewOn_; }
    // Closing the session ends the real-time view and any run of the closed session.
    void endOnSessionClose();
    // A segment restored by undo or redo goes to the device while the view is on and no run
    // goes.
    void showRestoredSegment();

    // The run buttons come and go with the real-time view and the session table.
    void showRunButtons();
    // Adjust segment repeat time delay.
    void askRepeatDelay();
    void startRun(RunCommand command);
    // Ends a run without closing the port; cancelRun (Cancel) also closes it.
    void stopRun();
    void cancelRun();
    // The run's duty on a tick.
    void tick();
    bool running() const { return run_.active(); }

signals:
    // The run's status has been shown under the buffer: on every tick of a run, and when it
    // stops.
    void runStatusShown(const RunStatus& status);

private:
    // The switch, its menu item and the run buttons as they are with the view off.
    void showRealtimeViewOff();
    void sendRealtimeSegment();
    void showRunStatus();
    RepeatDelayFrame* repeatDelayFrame();

    LinkController& links_;
    DeviceLink& link_;
    HomeFolder home_;
    RepeatSettings& repeat_;
    RunWindow window_;
    SegmentRun run_;
    QAction* realtimeAction_ = nullptr;
    ToolLabel* realtimeTool_ = nullptr;  // lblFakeToolBar(11)
    RepeatDelayFrame* repeatDelayFrame_ = nullptr;
    bool realtimeViewOn_ = false;
    // The run buttons refresh the editor without sending it live.
    bool suppressRealtime_ = false;
};

}  // namespace lumetra
