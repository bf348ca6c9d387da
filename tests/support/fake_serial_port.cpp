// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_serial_port.h"

namespace lumetra {

bool FakeSerialPort::open(const QString& device, qint32 baud) {
    // A second open while already open succeeds without changing the device, the baud rate or
    // openCount.
    if (open_) return true;
    // Sets the configured failure even when it is None, so a successful open reports no error.
    setError(openFailure_);
    if (openFailure_ != SerialPortError::None) return false;
    open_ = true;
    device_ = device;
    baud_ = baud;
    ++openCount_;
    return true;
}

void FakeSerialPort::close() {
    open_ = false;
    // Held bytes are dropped, so bytes held back at close never reach sent_.
    held_.clear();
    dropReceived();
}

bool FakeSerialPort::write(const QByteArray& bytes) {
    if (!open_) return false;
    writes_.append(bytes);
    held_.append(bytes);
    // Without hold back, each write reaches sent_ at once.
    if (!holdBack_) sendHeld();
    return true;
}

void FakeSerialPort::clear() {
    held_.clear();
    dropReceived();
}

void FakeSerialPort::setHoldBack(bool hold) {
    holdBack_ = hold;
    if (!hold) sendHeld();
}

void FakeSerialPort::sendHeld() {
    sent_.append(held_);
    held_.clear();
}

}  // namespace lumetra
