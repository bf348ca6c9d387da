#include <QAction>
#include <QScopedValueRollback>

#include "common/core/file_error.h"
#include "common/ui/tab_order.h"
#include "devicelink/core/run_state.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/ui/device_view.h"
#include "devicelink/ui/repeat_delay_frame.h"
#include "devicelink/ui/run_panel.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "main_window.h"
#include "tool_label.h"

// Running segments on the device from the main window: the run buttons, cmdCancel, the
// run's step on each Timer1 tick and the repeat settings.
namespace lumetra {

void MainWindow::buildRunViews() {
    run_ = std::make_unique<SegmentRun>(link_->timerState().run);
    connect(runPanel_, &RunPanel::runRequested, this, &MainWindow::startRun);
    connect(runPanel_, &RunPanel::cancelRequested, this, &MainWindow::cancelRun);
}

RepeatDelayFrame* MainWindow::repeatDelayFrame() {
    if (repeatDelayFrame_) return repeatDelayFrame_;
    repeatDelayFrame_ = new RepeatDelayFrame(centralWidget());
    repeatDelayFrame_->hide();
    FollowInTabOrder(realtimeTool_, repeatDelayFrame_);
    connect(repeatDelayFrame_, &RepeatDelayFrame::settingsChanged, this, [this](const RepeatSettings& repeat) {
        config_.run = repeat;
    });
    return repeatDelayFrame_;
}

// The run buttons come and go with the real-time view; the table keeps its rows meanwhile.
void MainWindow::showRunButtons() {
    keepTableRows([this] { runPanel_->showButtons(realtimeViewOn(), !table_->isHidden()); });
}

void MainWindow::showRunStatus() {
    const RunStatus& status = run_->status();
    const auto show = [&] { runPanel_->showStatus(status); };
    // fraProgBar1 shows for the run's passes; only then does the window change its height.
    if (status.visible != runPanel_->statusShown())
        keepTableRows(show);
    else
        show();
    showRunOnTimeline(status);
}

void MainWindow::startRun(RunCommand command) {
    {
        // The editor buffer must hold the current device bytes.
        const QScopedValueRollback quiet(suppressRealtime_, true);
        buffer_->updateSegmentFields();
    }
    std::vector<SegmentRecord> records;
    try {
        switch (command) {
        case RunCommand::Segment:
            records = PlanSingleSegment(buffer_->editorBuffer(),
                                        session_.isOpen() ? std::optional(buffer_->currentRecord())
                                                          : std::nullopt);
            break;
        case RunCommand::Session:
            records = PlanSegmentRange(session_.records(), 1, session_.totalRecords());
            break;
        case RunCommand::Segments:
            records = PlanSegmentRange(session_.records(), table_->selection().start,
                                       table_->selection().finish);
            break;
        }
    } catch (const FileError&) {
        // An unreadable session runs nothing; the run file's troubles are not reported.
    }
    WriteRunFile(home_.fsPath(kRunFileName), records);
    if (simulatedPortChosen()) {
        // The simulated device's view names the run's passes and segments as this run counts them.
        std::vector<int> numbers;
        for (const SegmentRecord& record : records) numbers.push_back(record.SegNum);
        deviceView().followRun(std::move(numbers));
    }
    link_->setLinkSpeed(kLiveLinkSpeed);
    link_->openPort();
    run_->start(std::move(records));
}

void MainWindow::runSegmentsTick() {
    const RepeatSettings& repeat = config_.run;
    for (const MessageBytes& message : run_->tick(timeOfDay_->secondsSinceMidnight(), repeat))
        link_->queueMessage(message);
    showRunStatus();
    if (!run_->active()) RemoveRunFile(home_.fsPath(kRunFileName));
}

void MainWindow::stopRun() {
    run_->cancel();
    showRunStatus();
    RemoveRunFile(home_.fsPath(kRunFileName));
}

// cmdCancel: messages already queued still leave before the port closes, and closing the
// live link is what stops the device.
void MainWindow::cancelRun() {
    stopRun();
    link_->closePort();
}

}  // namespace lumetra
