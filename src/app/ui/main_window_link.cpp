#include <QAction>
#include <QStatusBar>
#include <QTimer>

#include "album/ui/session_manager.h"
#include "common/ui/program_title.h"
#include "devicelink/core/realtime_segment.h"
#include "devicelink/core/receive_parser.h"
#include "devicelink/core/run_state.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/ui/adc_data_frame.h"
#include "devicelink/ui/upload_progress_frame.h"
#include "editor/ui/range_editor.h"
#include "editor/ui/segment_buffer.h"
#include "main_window.h"
#include "session/ui/new_session_panel.h"
#include "session/ui/session_commands.h"
#include "tool_label.h"

// The device link in the main window: the real-time view, the ADC data view, the commands
// locked while the port is open, and Timer1's duties.
namespace lumetra {
namespace {

constexpr int kHeadingBlinkMs = 200;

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

void MainWindow::buildLinkViews() {
    realtimeTool_ = new ToolLabel(11, viewRealTimeAction_, this);
    StyleRealtimeSwitch(*viewRealTimeAction_, *realtimeTool_, false);
    statusBar()->addWidget(realtimeTool_);
    connect(buffer_, &SegmentBuffer::segmentEdited, this, [this] {
        // A run and live sends never overlap.
        if (realtimeViewOn() && !run_->active() && !suppressRealtime_) sendRealtimeSegment();
    });
    connect(commands_, &SessionCommands::sessionClosed, this, &MainWindow::endRealtimeViewOnClose);
    connect(link_, &DeviceLink::portLocked, this, &MainWindow::lockPortCommands);
    connect(link_, &DeviceLink::deviceLost, this, &MainWindow::onDeviceLost);
}

AdcDataFrame* MainWindow::adcDataFrame() {
    if (sensorDataFrame_) return sensorDataFrame_;
    sensorDataFrame_ = new AdcDataFrame(centralWidget());
    insertPanel(sensorDataFrame_, buffer_, {newSessionPanel_, buffer_});
    // Until the view is first shown its channels are fresh exactly when they were ever read:
    // it opens with their last readings.
    const ReceiveParser& parser = link_->receiver();
    for (int channel = 0; channel < kSensorChannelCount; ++channel)
        if (parser.SensorFresh(channel))
            sensorDataFrame_->showReading(channel, parser.SensorValues()[std::size_t(channel)][0]);
    sensorDataFrame_->setForwarding(config_.link.forwardSensorData != 0);
    connect(link_, &DeviceLink::sensorReading, sensorDataFrame_, &AdcDataFrame::showReading);
    connect(sensorDataFrame_, &AdcDataFrame::forwardingChanged, this, [this](bool forward) {
        config_.link.forwardSensorData = forward ? 1 : 0;
        link_->setForwarding(forward);
    });
    connect(sensorDataFrame_, &AdcDataFrame::closeRequested, this,
            [this] { viewSensorDataAction_->setChecked(false); });
    return sensorDataFrame_;
}

void MainWindow::toggleRealtimeView() {
    if (realtimeViewOn()) {
        // Switching off also ends a run: without the view its buttons and cmdCancel are gone.
        showRealtimeViewOff();
        cancelRun();
        return;
    }
    realtimeViewOn_ = true;
    StyleRealtimeSwitch(*viewRealTimeAction_, *realtimeTool_, true);
    showRunButtons();
    // A run in progress ends: the view starts from the edited segment.
    cancelRun();
    link_->setLinkSpeed(kLiveLinkSpeed);
    link_->openPort();
    if (!session_.isOpen()) return;
    // Selecting the start values brings the buffer up to date, which sends the current
    // segment: the device shows it from the start. A special segment has nothing to show.
    buffer_->selectField(1);
    if (buffer_->isEnabled()) buffer_->updateSegmentFields();
}

void MainWindow::showRealtimeViewOff() {
    realtimeViewOn_ = false;
    StyleRealtimeSwitch(*viewRealTimeAction_, *realtimeTool_, false);
    showRunButtons();
}

// With no session there is no edited segment to show, and a run would play segments of the
// closed one. The port closes once the closing is done rather than in the middle of it: its
// wait for the line would let other commands in between.
void MainWindow::endRealtimeViewOnClose() {
    if (!realtimeViewOn()) return;
    showRealtimeViewOff();
    stopRun();
    QTimer::singleShot(0, this, [this] {
        if (!realtimeViewOn()) link_->closePort();
    });
}

// SendRealtimeSegment: the edited segment, held steady at the values being edited.
void MainWindow::sendRealtimeSegment() {
    link_->setLinkSpeed(kLiveLinkSpeed);
    link_->openPort();
    const EditedValues values = buffer_->startValuesInUse() ? EditedValues::Start : EditedValues::Finish;
    link_->queueMessage(RealtimeSegmentMessage(buffer_->editorBuffer().deviceCode(), values));
}

void MainWindow::lockPortCommands(bool open, bool liveLink) {
    for (QAction* command : portCommands_) command->setEnabled(!open);
    // The real-time view holds the live link itself; any other use of the port locks it out.
    if (!liveLink || !open) viewRealTimeAction_->setEnabled(!open);
}

void MainWindow::onDeviceLost() {
    if (realtimeViewOn()) showRealtimeViewOff();
    // A run has nowhere to go now.
    cancelRun();
    boxes_.ask({tr("ERROR!"),
                {tr("The Lumetra's serial port has gone away; the port is closed."),
                 tr("Reconnect the device and try again.")},
                MessageButtons::Ok, MessageIcon::Exclamation});
}

void MainWindow::setAdcViewVisible(bool visible) {
    config_.window.viewSensorData = visible;
    keepTableRows([this, visible] {
        if (visible || sensorDataFrame_) adcDataFrame()->setVisible(visible);
    });
}

void MainWindow::restoreViews() {
    // The views left open at the last exit come back with the first tick.
    viewBufferCodeAction_->setChecked(config_.window.viewBufferCode);
    buffer_->setCodePanelVisible(config_.window.viewBufferCode);
    viewSensorDataAction_->setChecked(config_.window.viewSensorData);
    setAdcViewVisible(config_.window.viewSensorData);
    // A view back without the hidden key sequence brings its menu item, so it can be closed.
    if (config_.window.viewBufferCode) viewBufferCodeAction_->setVisible(true);
    if (config_.window.viewSensorData) viewSensorDataAction_->setVisible(true);
}

int MainWindow::queueCount() const { return link_->queueCount(); }

bool MainWindow::headingBlinking() const { return rangeEditor_ && rangeEditor_->blinkingHeading() != 0; }

void MainWindow::toggleHeadingStyle() { rangeEditor_->tick(kHeadingBlinkMs); }

bool MainWindow::adcDataVisible() const {
    return sensorDataFrame_ && !sensorDataFrame_->isHidden();
}

void MainWindow::refreshSensorLabels() { sensorDataFrame_->refresh(link_->receiver()); }

void MainWindow::pump() { link_->tick(); }

void MainWindow::runSessionManager(bool includeFile) {
    if (session_.dataChanged() &&
        boxes_.ask({kProgramTitle,
                    {tr("Data in the open file has not been saved."),
                     tr("If you want to send the open data file "),
                     tr("you should save it before proceeding."), tr("Do you wish to procede?")},
                    MessageButtons::YesNo, MessageIcon::Question}) != MessageAnswer::Yes)
        return;
    if (!sessionManager_)
        sessionManager_ = new SessionManager({boxes_, home_, *link_, commands_->lastFolder, this});
    sessionManager_->run(includeFile);
}

void MainWindow::showUploadProgress(const UploadProgressView& view) {
    // An idle tick only hides the frame: none is made for it.
    if (uploadProgressFrame_ || view.firstShow || view.visible)
        uploadProgressFrame()->showProgress(view);
}

}  // namespace lumetra
