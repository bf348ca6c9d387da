// SPDX-License-Identifier: GPL-3.0-or-later
// The serial line to the device, behind a small interface so that the link logic can be
// tested against an in-memory port and, end to end, against a pseudo-terminal.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "serial_port_error.h"

namespace lumetra {

// The device answers in frames of nine bytes; received bytes are handed on nine at a time.
inline constexpr int kReceiveChunkBytes = 9;

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr) : QObject(parent) {}

    // Opens `device` at `baud`, 8 data bits, no parity, 1 stop bit, no handshaking.
    // False when it cannot; error() then tells why. An open port stays as it is.
    virtual bool open(const QString& device, qint32 baud) = 0;
    // Closes without waiting for unsent bytes; nothing when closed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Queues bytes for sending; false when the port is closed or refuses them.
    virtual bool write(const QByteArray& bytes) = 0;
    // Bytes handed to write() that have not yet left on the line.
    virtual qint64 bytesNotYetSent() const = 0;
    // Drops unsent output and unread input.
    virtual void clear() = 0;
    // Modem lines. A device without them (a pseudo-terminal) ignores these quietly.
    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;

    SerialPortError error() const { return error_; }

signals:
    // Nine received bytes; bytes short of a whole chunk wait for the rest.
    void received(const QByteArray& chunk);
    // A fault while open. DeviceGone closes the port first and is reported once.
    void errorOccurred(SerialPortError error);

protected:
    // Collects incoming bytes and emits them chunk by chunk.
    void deliverReceived(const QByteArray& bytes);
    void dropReceived() { partialChunk_.clear(); }
    void setError(SerialPortError error) { error_ = error; }
    // Records and signals a fault of an open port; closes it first when the device is gone.
    void reportError(SerialPortError error);

private:
    QByteArray partialChunk_;
    SerialPortError error_ = SerialPortError::None;
};

}  // namespace lumetra
