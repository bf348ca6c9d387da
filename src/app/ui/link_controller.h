// SPDX-License-Identifier: GPL-3.0-or-later
// The device link of the main window: the port it opens (a port slot or the simulated
// Lumetra, with the simulated device's view), the pace of the link, the ADC data view, the
// upload progress frame, the commands locked while the port is open, and the word to the
// user when the device goes away.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "common/qt/home_folder.h"
#include "devicelink/qt/simulated_port_setting.h"

class QAction;
class QWidget;

namespace lumetra {

struct LinkSettings;
class AdcDataFrame;
class ChosenSerialPort;
class DeviceLink;
class DeviceView;
class MessageBoxes;
class PortSelectFrame;
class SerialPort;
class SimulatedSerialPort;
class TransferRateFrame;
class UploadProgressFrame;
struct UploadProgressView;

// Where the link's views stand in the window, and how the window keeps its table rows
// while a panel comes or goes.
struct LinkWindow {
    QWidget* window;  // the device view and the upload progress stand over it
    QWidget* column;  // the Serial Port menu's frames stand over it
    // Puts the ADC data view in the column of panels, hidden.
    std::function<void(QWidget* view)> placeSensorView;
    std::function<void(const std::function<void()>& change)> keepTableRows;
};

class LinkController : public QObject {
    Q_OBJECT
public:
    // `systemPort` stands in for the system's serial port when given (tests hand in their
    // own); the link owns it.
    LinkController(const HomeFolder& home, LinkSettings& settings, MessageBoxes& boxes, LinkWindow window,
                   SerialPort* systemPort = nullptr, QObject* parent = nullptr);

    DeviceLink& link() { return *link_; }
    // The simulated Lumetra the link talks to when "Simulated Lumetra" is the port.
    SimulatedSerialPort& simulatedPort();
    bool simulatedPortChosen() const { return simulated_.chosen; }
    // The simulated device's view, made hidden when first needed; showDeviceView() shows it.
    DeviceView& deviceView();
    DeviceView& showDeviceView();

    // Set Comm Port: the port slots are probed and the user picks one or the simulated device.
    void choosePort();
    // Leaving: a port choice that has not probed yet ends.
    void cancelPortChoice();
    // Change data transfer rate.
    void askTransferRate();
    // `commands` would use the port: they are disabled while it is open.
    void lockWhilePortOpen(QList<QAction*> commands);

    // The ADC data view, shown and hidden by the checkable `action`, which it unchecks when
    // closed by its own button.
    void setSensorViewAction(QAction* action);
    void showSensorView(bool visible);
    // The view as the settings left it at the last exit; the action shows too when it is on.
    void restoreSensorView();
    bool sensorViewShown() const;
    // The tick's colouring of the readings.
    void refreshSensorView();
    // The tick's upload progress duty.
    void showUploadProgress(const UploadProgressView& view);

signals:
    // The transfer rate was changed: the main tick comes every `ms` milliseconds from now on.
    void tickIntervalChosen(int ms);
    // The device vanished while the port was open. Signalled before the user is told, so
    // that whatever used the port has stopped by then.
    void deviceLost();

private:
    // The port selection chose the simulated Lumetra (true) or a port slot (false).
    void chooseSimulatedPort(bool simulated);
    void onDeviceLost();
    // The frames, made when first needed.
    PortSelectFrame* portSelectFrame();
    TransferRateFrame* transferRateFrame();
    AdcDataFrame* sensorView();
    UploadProgressFrame* uploadProgressFrame();

    HomeFolder home_;
    LinkSettings& settings_;
    MessageBoxes& boxes_;
    LinkWindow window_;
    SimulatedPortSetting simulated_;
    ChosenSerialPort* port_;
    DeviceLink* link_;
    QList<QAction*> portCommands_;
    QAction* sensorViewAction_ = nullptr;
    DeviceView* deviceView_ = nullptr;
    PortSelectFrame* portSelectFrame_ = nullptr;
    TransferRateFrame* transferRateFrame_ = nullptr;
    AdcDataFrame* sensorView_ = nullptr;
    UploadProgressFrame* uploadProgressFrame_ = nullptr;
};

}  // namespace lumetra
