// The serial port of the running program, over QSerialPort.
#pragma once

#include <QSerialPort>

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
    void onQtError(QSerialPort::SerialPortError error);
    // Modem-line calls fail on devices without modem lines; such a failure is no fault.
    template <typename Call>
    void setModemLine(Call call);

    QSerialPort port_;
    bool settingModemLine_ = false;
};

}  // namespace lumetra
