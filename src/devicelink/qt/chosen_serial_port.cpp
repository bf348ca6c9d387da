// SPDX-License-Identifier: GPL-3.0-or-later
#include "chosen_serial_port.h"

namespace lumetra {

// Until open() picks a port, the real one is active, so calls made before the first open reach it.
ChosenSerialPort::ChosenSerialPort(SerialPort* system, QObject* parent)
    : SerialPort(parent),
      real_(system ? system : new QtSerialPort),
      simulated_(new SimulatedSerialPort({}, this)),
      active_(real_) {
    real_->setParent(this);
    forward(real_);
    forward(simulated_);
}

void ChosenSerialPort::forward(SerialPort* port) {
    connect(port, &SerialPort::received, this, [this, port](const QByteArray& chunk) {
        // Both ports stay connected for good; only the one last opened passes its data and errors
        // on.
        if (port == active_) emit received(chunk);
    });
    connect(port, &SerialPort::errorOccurred, this, [this, port](SerialPortError error) {
        if (port != active_) return;
        setError(error);
        emit errorOccurred(error);
    });
}

bool ChosenSerialPort::open(const QString& device, qint32 baud) {
    // An open port keeps its choice: opening the other name meanwhile returns true without
    // switching.
    if (isOpen()) return true;
    active_ = device == kSimulatedPortName ? static_cast<SerialPort*>(simulated_) : real_;
    const bool opened = active_->open(device, baud);
    // The chosen port's error is copied so that error() on this port tells why an open failed.
    setError(active_->error());
    return opened;
}

}  // namespace lumetra
