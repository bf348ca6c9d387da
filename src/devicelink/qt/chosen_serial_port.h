// SPDX-License-Identifier: GPL-3.0-or-later
// The link's port: the serial port of the system, or the simulated Lumetra when the device
// opened is named kSimulatedPortName. Everything else passes to whichever was opened.
#pragma once

#include "qt_serial_port.h"
#include "simulated_serial_port.h"

namespace lumetra {

class ChosenSerialPort : public SerialPort {
    Q_OBJECT
public:
    // `system` stands in for the system's serial port when given, and becomes the chosen
    // port's child.
    explicit ChosenSerialPort(SerialPort* system = nullptr, QObject* parent = nullptr);

    bool open(const QString& device, qint32 baud) override;
    void close() override { active_->close(); }
    bool isOpen() const override { return active_->isOpen(); }
    bool write(const QByteArray& bytes) override { return active_->write(bytes); }
    qint64 bytesNotYetSent() const override { return active_->bytesNotYetSent(); }
    void clear() override { active_->clear(); }
    void setDtr(bool on) override { active_->setDtr(on); }
    void setRts(bool on) override { active_->setRts(on); }

    SimulatedSerialPort& simulated() { return *simulated_; }

private:
    void forward(SerialPort* port);

    SerialPort* real_;
    SimulatedSerialPort* simulated_;
    SerialPort* active_;
};

}  // namespace lumetra
