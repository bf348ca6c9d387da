// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial_port.h"

namespace lumetra {

void SerialPort::deliverReceived(const QByteArray& bytes) {
    partialChunk_.append(bytes);
    while (partialChunk_.size() >= kReceiveChunkBytes && isOpen()) {
        QByteArray chunk = partialChunk_.left(kReceiveChunkBytes);
        partialChunk_.remove(0, kReceiveChunkBytes);
        emit received(chunk);
    }
}

void SerialPort::reportError(SerialPortError error) {
    if (!isOpen()) return;  // a closed port has nothing more to report
    error_ = error;
    if (error == SerialPortError::DeviceGone) close();
    emit errorOccurred(error);
}

}  // namespace lumetra
