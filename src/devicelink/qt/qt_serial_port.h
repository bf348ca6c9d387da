// The serial port of the running program, over the serial line of the devicelink add-on
// (serial_line.h), which is loaded when a port is first opened.
#pragma once

#include <QStringList>
#include <memory>

#include "serial_line.h"
#include "serial_port.h"

namespace lumetra {

class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    // False with error() Other when the add-on cannot be loaded; the reason is logged.
    bool open(const QString& device, qint32 baud) override;
    void close() override;
    bool isOpen() const override { return line_ && line_->isOpen(); }
    bool write(const QByteArray& bytes) override;
    // Qt's own buffer plus what the driver still holds, so that a caller waiting for the
    // line to drain does not let the kernel queue several messages back to back.
    qint64 bytesNotYetSent() const override;
    void clear() override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

private:
    std::unique_ptr<SerialLine> line_;
};

// The system's serial ports by device path, as the add-on lists them; empty, with the
// reason logged, when it cannot be loaded.
QStringList SystemSerialPorts();

}  // namespace lumetra
