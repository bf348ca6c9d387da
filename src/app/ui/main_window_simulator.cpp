// The simulated Lumetra as the port of the main window, and its device view.

#include "devicelink/qt/chosen_serial_port.h"
#include "devicelink/ui/device_view.h"
#include "main_window.h"

namespace lumetra {

SimulatedSerialPort& MainWindow::simulatedPort() {
    return port_->simulated();
}

void MainWindow::chooseSimulatedPort(bool simulated) {
    simulatedSetting_.chosen = simulated;
    // The view opens by itself the first time only; later it is under Utilities.
    const bool firstTime = simulated && !simulatedSetting_.viewShown;
    if (firstTime) simulatedSetting_.viewShown = true;
    simulatedSetting_.store(home_);
    if (firstTime) showDeviceView();
}

DeviceView& MainWindow::deviceView() {
    if (!deviceView_) {
        deviceView_ = new DeviceView(port_->simulated(), this);
        deviceView_->setObjectName("frmDeviceView");
        deviceView_->setWindowFlag(Qt::Tool);
        deviceView_->resize(deviceView_->sizeHint().expandedTo({560, 600}));
    }
    return *deviceView_;
}

DeviceView& MainWindow::showDeviceView() {
    DeviceView& view = deviceView();
    view.show();
    view.raise();
    return view;
}

}  // namespace lumetra
