// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_controller.h"

#include <QAction>

#include "common/ui/message_boxes.h"
#include "devicelink/core/receive_parser.h"
#include "devicelink/qt/chosen_serial_port.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/port_slot_resolver.h"
#include "devicelink/qt/qt_serial_port.h"
#include "devicelink/ui/adc_data_frame.h"
#include "devicelink/ui/device_view.h"
#include "devicelink/ui/port_select_frame.h"
#include "devicelink/ui/transfer_rate_frame.h"
#include "devicelink/ui/upload_progress_frame.h"
#include "app/core/config_file.h"

namespace lumetra {

// The name lambda runs each time DeviceLink asks for a port name. A change of simulated_.chosen or
// settings_.commPort therefore takes effect at the next port opening.
LinkController::LinkController(const HomeFolder& home, LinkSettings& settings, MessageBoxes& boxes,
                               LinkWindow window, SerialPort* systemPort, QObject* parent)
    : QObject(parent),
      home_(home),
      settings_(settings),
      boxes_(boxes),
      window_(std::move(window)),
      simulated_(SimulatedPortSetting::load(home_)),
      port_(new ChosenSerialPort(systemPort)),
      link_(new DeviceLink(port_,
                           [this] {
                               // With the simulated port chosen the fixed simulated name is used;
                               // otherwise the stored slot number is resolved against the home
                               // folder.
                               return simulated_.chosen ? kSimulatedPortName
                                                        : ResolvePortSlot(home_, settings_.commPort);
                           },
                           this)) {
    // The list is read when the signal arrives, so a list given later through lockWhilePortOpen is
    // the one switched: disabled while the port is open, enabled when it closes.
    connect(link_, &DeviceLink::portLocked, this, [this](bool open) {
        for (QAction* command : portCommands_) command->setEnabled(!open);
    });
    connect(link_, &DeviceLink::deviceLost, this, &LinkController::onDeviceLost);
}

SimulatedSerialPort& LinkController::simulatedPort() { return port_->simulated(); }

PortSelectFrame* LinkController::portSelectFrame() {
    if (portSelectFrame_) return portSelectFrame_;
    // The frame is made on first use and starts hidden. Its factory builds a new system port each
    // time the frame asks for one.
    portSelectFrame_ = new PortSelectFrame(home_, [] { return std::make_unique<QtSerialPort>(); },
                                           window_.column);
    portSelectFrame_->hide();
    connect(portSelectFrame_, &PortSelectFrame::portChosen, this, [this](int n) {
        // Choosing a real port stores its number and switches the simulated port off.
        settings_.commPort = n;
        chooseSimulatedPort(false);
    });
    connect(portSelectFrame_, &PortSelectFrame::simulatedChosen, this, [this] { chooseSimulatedPort(true); });
    return portSelectFrame_;
}

// The search starts from the stored port number and the simulated choice.
void LinkController::choosePort() { portSelectFrame()->discover(settings_.commPort, simulated_.chosen); }

void LinkController::cancelPortChoice() {
    if (portSelectFrame_) portSelectFrame_->cancel();
}

void LinkController::chooseSimulatedPort(bool simulated) {
    // The choice is stored on every call. For example, the first simulated choice sets viewShown,
    // stores it and opens the view; later simulated choices do not open it, and a real port never
    // does.
    simulated_.chosen = simulated;
    // The view opens by itself the first time only; later it is under Utilities.
    const bool firstTime = simulated && !simulated_.viewShown;
    if (firstTime) simulated_.viewShown = true;
    simulated_.store(home_);
    if (firstTime) showDeviceView();
}

DeviceView& LinkController::deviceView() {
    if (!deviceView_) {
        // The view is built once over the simulated port as a tool window of the main window, at
        // least 560 by 600 pixels.
        deviceView_ = new DeviceView(port_->simulated(), window_.window);
        deviceView_->setObjectName("frmDeviceView");
        deviceView_->setWindowFlag(Qt::Tool);
        deviceView_->resize(deviceView_->sizeHint().expandedTo({560, 600}));
    }
    return *deviceView_;
}

DeviceView& LinkController::showDeviceView() {
    DeviceView& view = deviceView();
    view.show();
    view.raise();
    return view;
}

TransferRateFrame* LinkController::transferRateFrame() {
    if (transferRateFrame_) return transferRateFrame_;
    transferRateFrame_ = new TransferRateFrame(window_.column);
    transferRateFrame_->hide();
    connect(transferRateFrame_, &TransferRateFrame::rateChanged, this, [this](int value) {
        settings_.transferRate = value;
        // The tick interval is ten times the rate value; for example, 5 gives 50.
        emit tickIntervalChosen(value * 10);
    });
    return transferRateFrame_;
}

void LinkController::askTransferRate() { transferRateFrame()->ask(settings_.transferRate); }

// This replaces any earlier list. The commands' enabled state changes only at the next portLocked
// signal.
void LinkController::lockWhilePortOpen(QList<QAction*> commands) { portCommands_ = std::move(commands); }

void LinkController::onDeviceLost() {
    // Listeners hear of the loss before the message box is shown.
    emit deviceLost();
    boxes_.ask({tr("ERROR!"),
                {tr("The Lumetra's serial port has gone away; the port is closed."),
                 tr("Reconnect the device and try again.")},
                MessageButtons::Ok, MessageIcon::Exclamation});
}

void LinkController::setSensorViewAction(QAction* action) {
    sensorViewAction_ = action;
    // Toggling the action shows or hides the view through showSensorView.
    connect(action, &QAction::toggled, this, &LinkController::showSensorView);
}

AdcDataFrame* LinkController::sensorView() {
    if (sensorView_) return sensorView_;
    sensorView_ = new AdcDataFrame(window_.column);
    // The view is created on first use in the window's column, and the window places it.
    window_.placeSensorView(sensorView_);
    // Until the view is first shown its channels are fresh exactly when they were ever read:
    // it opens with their last readings.
    const ReceiveParser& parser = link_->receiver();
    // Each channel that was ever read shows the first of its stored values.
    for (int channel = 0; channel < kSensorChannelCount; ++channel)
        if (parser.sensorFresh(channel))
            sensorView_->showReading(channel, parser.sensorValues()[std::size_t(channel)][0]);
    // Forwarding starts from the saved setting, where any nonzero value means on.
    sensorView_->setForwarding(settings_.forwardSensorData != 0);
    connect(link_, &DeviceLink::sensorReading, sensorView_, &AdcDataFrame::showReading);
    connect(sensorView_, &AdcDataFrame::forwardingChanged, this, [this](bool forward) {
        settings_.forwardSensorData = forward ? 1 : 0;
        link_->setForwarding(forward);
    });
    // Unchecking the action makes its toggled signal hide the view.
    connect(sensorView_, &AdcDataFrame::closeRequested, this, [this] {
        if (sensorViewAction_) sensorViewAction_->setChecked(false);
    });
    return sensorView_;
}

// The visibility is saved before the view changes. Hiding a view that was never made creates
// nothing.
void LinkController::showSensorView(bool visible) {
    settings_.viewSensorData = visible;
    window_.keepTableRows([this, visible] {
        // The change runs inside keepTableRows.
        if (visible || sensorView_) sensorView()->setVisible(visible);
    });
}

// setChecked emits toggled only when the state changes, so showSensorView is also called directly
// to apply the saved state.
void LinkController::restoreSensorView() {
    if (sensorViewAction_) sensorViewAction_->setChecked(settings_.viewSensorData);
    showSensorView(settings_.viewSensorData);
    // A view back without the hidden key sequence brings its menu item, so it can be closed.
    if (settings_.viewSensorData && sensorViewAction_) sensorViewAction_->setVisible(true);
}

// This is false until the view has been made.
bool LinkController::sensorViewShown() const { return sensorView_ && !sensorView_->isHidden(); }

// The sensor view must already exist; this does not create it.
void LinkController::refreshSensorView() { sensorView_->refresh(link_->receiver()); }

// The frame is made once; its cancel button cancels the link's upload.
UploadProgressFrame* LinkController::uploadProgressFrame() {
    if (!uploadProgressFrame_) {
        uploadProgressFrame_ = new UploadProgressFrame(window_.window);
        connect(uploadProgressFrame_, &UploadProgressFrame::cancelRequested, link_, &DeviceLink::cancelUpload);
    }
    return uploadProgressFrame_;
}

// Progress is shown once the frame exists, or when the view asks for a first showing or for
// visibility.
void LinkController::showUploadProgress(const UploadProgressView& view) {
    // An idle tick only hides the frame: none is made for it.
    if (uploadProgressFrame_ || view.firstShow || view.visible)
        uploadProgressFrame()->showProgress(view);
}

}  // namespace lumetra
