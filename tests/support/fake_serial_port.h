// SPDX-License-Identifier: GPL-3.0-or-later
// An in-memory serial port for tests of the link: it records what reaches the line, can
// hold written bytes back as a slow line would, refuse to open, and receive or fail on cue.
#pragma once

#include <QList>

#include "devicelink/qt/serial_port.h"

namespace lumetra {

class FakeSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit FakeSerialPort(QObject* parent = nullptr) : SerialPort(parent) {}

    bool open(const QString& device, qint32 baud) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const QByteArray& bytes) override;
    qint64 bytesNotYetSent() const override { return held_.size(); }
    void clear() override;
    void setDtr(bool on) override { dtr_ = on; }
    void setRts(bool on) override { rts_ = on; }

    // Every later open() fails with `error`; None lets opens succeed again.
    void failOpens(SerialPortError error) { openFailure_ = error; }
    // While holding back, written bytes wait unsent until sendHeld() or until released.
    void setHoldBack(bool hold);
    void sendHeld();
    // Bytes arriving from the device.
    void receive(const QByteArray& bytes) { deliverReceived(bytes); }
    // A fault of the open port, reported as the real port does.
    void injectError(SerialPortError error) { reportError(error); }

    const QString& device() const { return device_; }
    qint32 baud() const { return baud_; }
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }
    int openCount() const { return openCount_; }
    // Everything that has left on the line, in order, and the write() calls that made it.
    const QByteArray& sent() const { return sent_; }
    const QList<QByteArray>& writes() const { return writes_; }

private:
    bool open_ = false;
    SerialPortError openFailure_ = SerialPortError::None;
    bool holdBack_ = false;
    QByteArray held_;
    QByteArray sent_;
    QList<QByteArray> writes_;
    QString device_;
    qint32 baud_ = 0;
    bool dtr_ = false;
    bool rts_ = false;
    int openCount_ = 0;
};

}  // namespace lumetra
