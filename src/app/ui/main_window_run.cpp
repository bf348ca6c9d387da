#include <QAction>
#include <QScopedValueRollback>

#include "common/core/file_error.h"
#include "common/ui/tab_order.h"
#include "devicelink/core/run_state.h"
#include "devicelink/qt/device_link.h"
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
        config_.noRepeat = repeat.noRepeat;
        config_.repeatDelay = repeat.delay;
    });
    return repeatDelayFrame_;
}

void MainWindow::showRunButtons() { runPanel_->showButtons(realtimeViewOn(), !table_->isHidden()); }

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
    link_->setLinkSpeed(kLiveLinkSpeed);
    link_->openPort();
    run_->start(std::move(records));
}

void MainWindow::runSegmentsTick() {
    const RepeatSettings repeat{config_.noRepeat, config_.repeatDelay};
    for (const MessageBytes& message : run_->tick(timeOfDay_->secondsSinceMidnight(), repeat))
        link_->queueMessage(message);
    runPanel_->showStatus(run_->status());
    showRunOnTimeline(run_->status());
    if (!run_->active()) RemoveRunFile(home_.fsPath(kRunFileName));
}

// cmdCancel: messages already queued still leave before the port closes, and closing the
// live link is what stops the device.
void MainWindow::cancelRun() {
    run_->cancel();
    runPanel_->showStatus(run_->status());
    showRunOnTimeline(run_->status());
    RemoveRunFile(home_.fsPath(kRunFileName));
    link_->closePort();
}

}  // namespace lumetra
