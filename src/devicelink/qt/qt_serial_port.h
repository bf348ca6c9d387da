// SPDX-License-Identifier: GPL-3.0-or-later
// The system's serial port, over Qt's serial port library.
#pragma once

#include <QSerialPort>
#include <QStringList>

#include "serial_port.h"

namespace lumetra {

class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    bool open(const QString& device, qint32 baud) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    bool write(const QByteArray& bytes) override;
    // Qt's own buffer plus what the driver still holds, so that a caller waiting for the
    // line to drain does not let the kernel queue several messages back to back.
    qint64 bytesNotYetSent() const override;
    void clear() override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

private:
    // Sets a modem line; a device without modem lines refuses it, which is no fault.
    template <typename Call>
    void setModemLine(Call call);

    QSerialPort port_;
    bool settingModemLine_ = false;
};

// The system's serial ports by device path.
QStringList SystemSerialPorts();

}  // namespace lumetra
