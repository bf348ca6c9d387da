// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_controller.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QTimer>

#include "common/core/file_error.h"
#include "common/ui/tab_order.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/ui/device_view.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "link_controller.h"
#include "run/core/realtime_segment.h"
#include "run/ui/repeat_delay_frame.h"
#include "run/ui/run_panel.h"
#include "session/core/session_document.h"
#include "tool_label.h"

namespace lumetra {
namespace {

// The switch's captions, and its look: green and bold while the view is on.
void StyleRealtimeSwitch(QAction& action, ToolLabel& label, bool on) {
    action.setIconText(on ? QObject::tr("Port Open") : QObject::tr("View Realtime"));
    action.setText(on ? QObject::tr("Disable Realtime Viewing")
                      : QObject::tr("View Real Time Updates"));
    label.setToolTip(on ? QObject::tr("Click to stop real time viewing")
                        : QObject::tr("Click for realtime viewing of editor data"));
    QFont font = label.font();
    font.setBold(on);
    label.setFont(font);
    QPalette palette;  // nothing of its own: the window's colours
    if (on) {
        palette.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
        palette.setColor(QPalette::WindowText, Qt::black);
    }
    label.setPalette(palette);
    label.setAutoFillBackground(on);
}

}  // namespace

RunController::RunController(LinkController& links, const HomeFolder& home, RepeatSettings& repeat,
                             RunWindow window, QObject* parent)
    : QObject(parent),
      links_(links),
      link_(links.link()),
      home_(home),
      repeat_(repeat),
      window_(std::move(window)),
      run_(link_.tickState().run) {
    connect(&window_.panel, &RunPanel::runRequested, this, &RunController::startRun);
    connect(&window_.panel, &RunPanel::cancelRequested, this, &RunController::cancelRun);
    connect(&window_.buffer, &SegmentBuffer::segmentEdited, this, [this] {
        // A run and live sends never overlap.
        if (realtimeViewOn_ && !run_.active() && !suppressRealtime_) sendRealtimeSegment();
    });
    // The real-time view holds the live link itself; any other use of the port locks it out.
    connect(&link_, &DeviceLink::portLocked, this, [this](bool open, bool liveLink) {
        if (realtimeAction_ && (!liveLink || !open)) realtimeAction_->setEnabled(!open);
    });
    connect(&links_, &LinkController::deviceLost, this, [this] {
        if (realtimeViewOn_) showRealtimeViewOff();
        // A run has nowhere to go now.
        cancelRun();
    });
}

void RunController::setRealtimeSwitch(QAction* action, ToolLabel* label) {
    realtimeAction_ = action;
    realtimeTool_ = label;
    StyleRealtimeSwitch(*realtimeAction_, *realtimeTool_, false);
    connect(action, &QAction::triggered, this, &RunController::toggleRealtimeView);
}

void RunController::toggleRealtimeView() {
    if (realtimeViewOn_) {
        // Switching off also ends a run: without the view its buttons and Cancel are gone.
        showRealtimeViewOff();
        cancelRun();
        return;
    }
    realtimeViewOn_ = true;
    if (realtimeAction_) StyleRealtimeSwitch(*realtimeAction_, *realtimeTool_, true);
    showRunButtons();
    // A run in progress ends: the view starts from the edited segment.
    cancelRun();
    link_.setLinkSpeed(kLiveLinkSpeed);
    link_.openPort();
    if (!window_.session.isOpen()) return;
    // Selecting the start values brings the buffer up to date, which sends the current
    // segment: the device shows it from the start. A special segment has nothing to show.
    window_.buffer.selectField(1);
    if (window_.buffer.isEnabled()) window_.buffer.updateSegmentFields();
}

void RunController::showRealtimeViewOff() {
    realtimeViewOn_ = false;
    if (realtimeAction_) StyleRealtimeSwitch(*realtimeAction_, *realtimeTool_, false);
    showRunButtons();
}

// With no session there is no edited segment to show, and a run would play segments of the
// closed one. The port closes once the closing is done rather than in the middle of it: its
// wait for the line would let other commands in between.
void RunController::endOnSessionClose() {
    if (!realtimeViewOn_) return;
    showRealtimeViewOff();
    stopRun();
    QTimer::singleShot(0, this, [this] {
        if (!realtimeViewOn_) link_.closePort();
    });
}

void RunController::showRestoredSegment() {
    if (realtimeViewOn_ && !run_.active() && window_.buffer.isEnabled()) sendRealtimeSegment();
}

// The edited segment, held steady at the values being edited.
void RunController::sendRealtimeSegment() {
    link_.setLinkSpeed(kLiveLinkSpeed);
    link_.openPort();
    const EditedValues values =
        window_.buffer.startValuesInUse() ? EditedValues::Start : EditedValues::Finish;
    link_.queueMessage(RealtimeSegmentMessage(window_.buffer.editorBuffer().deviceCode(), values));
}

RepeatDelayFrame* RunController::repeatDelayFrame() {
    if (repeatDelayFrame_) return repeatDelayFrame_;
    repeatDelayFrame_ = new RepeatDelayFrame(window_.column);
    repeatDelayFrame_->hide();
    if (realtimeTool_) FollowInTabOrder(realtimeTool_, repeatDelayFrame_);
    connect(repeatDelayFrame_, &RepeatDelayFrame::settingsChanged, this, [this](const RepeatSettings& repeat) {
        repeat_ = repeat;
    });
    return repeatDelayFrame_;
}

void RunController::askRepeatDelay() { repeatDelayFrame()->ask(repeat_); }

void RunController::showRunButtons() {
    window_.keepTableRows(
        [this] { window_.panel.showButtons(realtimeViewOn_, !window_.table.isHidden()); });
}

void RunController::showRunStatus() {
    const RunStatus& status = run_.status();
    const auto show = [&] { window_.panel.showStatus(status); };
    // The status frame shows for the run's passes; only then does the window change its height.
    if (status.visible != window_.panel.statusShown())
        window_.keepTableRows(show);
    else
        show();
    emit runStatusShown(status);
}

void RunController::startRun(RunCommand command) {
    SegmentBuffer& buffer = window_.buffer;
    SessionDocument& session = window_.session;
    {
        // The editor buffer must hold the current device bytes.
        const QScopedValueRollback quiet(suppressRealtime_, true);
        buffer.updateSegmentFields();
    }
    std::vector<SegmentRecord> records;
    try {
        switch (command) {
        case RunCommand::Segment:
            records = PlanSingleSegment(buffer.editorBuffer(),
                                        session.isOpen() ? std::optional(buffer.currentRecord()) : std::nullopt);
            break;
        case RunCommand::Session:
            records = PlanSegmentRange(session.records(), 1, session.totalRecords());
            break;
        case RunCommand::Segments:
            records = PlanSegmentRange(session.records(), window_.table.selection().start,
                                       window_.table.selection().finish);
            break;
        }
    } catch (const FileError&) {
        // An unreadable session runs nothing; the run file's troubles are not reported.
    }
    WriteRunFile(home_.fsPath(kRunFileName), records);
    if (links_.simulatedPortChosen()) {
        // The simulated device's view names the run's passes and segments as this run counts them.
        std::vector<int> numbers;
        for (const SegmentRecord& record : records) numbers.push_back(record.SegNum);
        links_.deviceView().followRun(std::move(numbers));
    }
    link_.setLinkSpeed(kLiveLinkSpeed);
    link_.openPort();
    run_.start(std::move(records));
}

void RunController::tick() {
    const RepeatSettings repeat = repeat_;
    for (const MessageBytes& message : run_.tick(window_.secondsSinceMidnight(), repeat))
        link_.queueMessage(message);
    showRunStatus();
    if (!run_.active()) RemoveRunFile(home_.fsPath(kRunFileName));
}

void RunController::stopRun() {
    run_.cancel();
    showRunStatus();
    RemoveRunFile(home_.fsPath(kRunFileName));
}

// Cancel: messages already queued still leave before the port closes, and closing the live
// link is what stops the device.
void RunController::cancelRun() {
    stopRun();
    link_.closePort();
}

}  // namespace lumetra
