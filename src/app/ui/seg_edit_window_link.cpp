#include "seg_edit_window.h"

#include <QAction>
#include <QStatusBar>
#include <QTimer>

#include "command_state.h"
#include "common/ui/program_title.h"
#include "tool_label.h"
#include "devicelink/core/realtime_segment.h"
#include "devicelink/core/run_state.h"
#include "devicelink/ui/adc_data_frame.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/ui/upload_progress_frame.h"
#include "album/ui/session_manager.h"
#include "session/ui/session_commands.h"
#include "editor/ui/range_editor.h"
#include "editor/ui/segment_buffer.h"

// The device link in the main window: the real-time view, the ADC data view, the commands
// locked while the port is open, and Timer1's duties.
namespace lumetra {
namespace {

// Commands that would use the port while it is open, by object name; those not built yet
// are skipped.
constexpr const char* kPortLockedCommands[] = {
    "mnuSetCommPort",    "mnuSeshnUtes",      "mnuUpLoadData",     "mnuSndTable",
    "lblFakeToolBar(5)", "lblFakeToolBar(6)", "lblFakeToolBar(7)",
};
constexpr int kHeadingBlinkMs = 200;

// The switch's look: green and bold while the view is on.
void StyleRealtimeSwitch(ToolLabel& label, bool on) {
    label.setText(on ? QObject::tr("Port Open") : QObject::tr("View Realtime"));
    label.setToolTip(on ? QObject::tr("Click to stop real time viewing")
                        : QObject::tr("Click for realtime viewing of editor data"));
    QFont font = label.font();
    font.setBold(on);
    label.setFont(font);
    label.setStyleSheet(on ? QStringLiteral("QLabel { background-color: #00FF00; color: black; }")
                           : QString());
}

}  // namespace

void SegEditWindow::buildLinkViews() {
    realtimeTool_ = new ToolLabel(11, QString(), this);
    StyleRealtimeSwitch(*realtimeTool_, false);
    statusBar()->addWidget(realtimeTool_);
    connect(realtimeTool_, &ToolLabel::clicked, this, &SegEditWindow::toggleRealtimeView);
    connect(buffer_, &SegmentBuffer::segmentEdited, this, [this] {
        // A run and live sends never overlap.
        if (realtimeViewOn() && !run_->active() && !suppressRealtime_) sendRealtimeSegment();
    });
    connect(link_, &DeviceLink::portLocked, this, &SegEditWindow::lockPortCommands);
    connect(link_, &DeviceLink::deviceLost, this, &SegEditWindow::onDeviceLost);
    connect(link_, &DeviceLink::sensorReading, fraADCdata_, &AdcDataFrame::showReading);
    connect(fraADCdata_, &AdcDataFrame::forwardingChanged, this, [this](bool forward) {
        config_.SendKV2Lmtr = forward ? 1 : 0;
        link_->setForwarding(forward);
    });
    connect(fraADCdata_, &AdcDataFrame::closeRequested, this,
            [this] { mnuViewADC_->setChecked(false); });
}

bool SegEditWindow::realtimeViewOn() const {
    return realtimeTool_->text().toUpper() != QStringLiteral("VIEW REALTIME");
}

void SegEditWindow::toggleRealtimeView() {
    // A click that arrives while the port drains before closing waits for the next one.
    if (link_->closing()) return;
    const bool on = !realtimeViewOn();
    StyleRealtimeSwitch(*realtimeTool_, on);
    mnuViewRealTime_->setText(on ? tr("Disable Realtime Viewing") : tr("View Real Time Updates"));
    showRunButtons();
    // Switching off also ends a run: without the view its buttons and cmdCancel are gone.
    cancelRun();
    if (!on) return;
    link_->setLinkSpeed(kLiveLinkSpeed);
    link_->openPort();
    if (!session_.isOpen()) return;
    // Selecting the start values brings the buffer up to date, which sends the current
    // segment: the device shows it from the start. A special segment has nothing to show.
    buffer_->selectField(1);
    if (buffer_->isEnabled()) buffer_->upDateSegParms();
}

// SendRealtimeSegment: the edited segment, held steady at the values being edited.
void SegEditWindow::sendRealtimeSegment() {
    link_->setLinkSpeed(kLiveLinkSpeed);
    link_->openPort();
    const EditedValues values = buffer_->startValuesInUse() ? EditedValues::Start : EditedValues::Finish;
    link_->queueMessage(RealtimeSegmentMessage(buffer_->editorBuffer().deviceCode(), values));
}

void SegEditWindow::lockPortCommands(bool open, bool liveLink) {
    for (const char* name : kPortLockedCommands)
        if (QObject* command = findChild<QObject*>(name)) SetEnabled(command, !open);
    // The real-time view holds the live link itself; any other use of the port locks it out.
    if (!liveLink || !open) {
        mnuViewRealTime_->setEnabled(!open);
        realtimeTool_->setEnabled(!open);
    }
}

void SegEditWindow::onDeviceLost() {
    if (realtimeViewOn()) {
        StyleRealtimeSwitch(*realtimeTool_, false);
        mnuViewRealTime_->setText(tr("View Real Time Updates"));
        showRunButtons();
    }
    // A run has nowhere to go now.
    cancelRun();
    boxes_.ask({tr("ERROR!"),
                {tr("The Lumetra's serial port has gone away; the port is closed."),
                 tr("Reconnect the device and try again.")},
                MessageButtons::Ok, MessageIcon::Exclamation});
}

void SegEditWindow::setAdcViewVisible(bool visible) {
    config_.ViewADC = visible;
    fraADCdata_->setVisible(visible);
}

void SegEditWindow::restoreViews() {
    // The views left open at the last exit come back with the first tick.
    mnuViewCode_->setChecked(config_.ViewCode);
    buffer_->setCodePanelVisible(config_.ViewCode);
    mnuViewADC_->setChecked(config_.ViewADC);
    setAdcViewVisible(config_.ViewADC);
    // A view back without the hidden key sequence brings its menu item, so it can be closed.
    if (config_.ViewCode) mnuViewCode_->setVisible(true);
    if (config_.ViewADC) mnuViewADC_->setVisible(true);
}

int SegEditWindow::queueCount() const { return link_->queueCount(); }

bool SegEditWindow::headingBlinking() const { return rangeEditor_ && rangeEditor_->blinkingHeading() != 0; }

void SegEditWindow::toggleHeadingStyle() { rangeEditor_->tick(kHeadingBlinkMs); }

bool SegEditWindow::adcDataVisible() const { return !fraADCdata_->isHidden(); }

void SegEditWindow::refreshSensorLabels() { fraADCdata_->refresh(link_->receiver()); }

void SegEditWindow::pump() { link_->tick(); }

void SegEditWindow::runSessionManager(bool includeFile) {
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

void SegEditWindow::showUploadProgress(const UploadProgressView& view) { fraProgBar_->showProgress(view); }

}  // namespace lumetra
