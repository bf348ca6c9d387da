// A serial line over Qt's serial port library, which lives in the devicelink add-on and is
// loaded when a port is first opened or listed (common/qt/add_on.h). QtSerialPort is the
// program's side of it. Plain C++ with Qt's value types, so nothing of the program's own
// crosses the module boundary.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "serial_port_error.h"

namespace lumetra {

class SerialLine {
public:
    struct Handlers {
        std::function<void(const QByteArray&)> received;  // bytes as they arrive
        std::function<void(SerialPortError)> failed;      // a fault of the open line
    };

    virtual ~SerialLine() = default;
    // 8 data bits, no parity, 1 stop bit, no handshaking. On failure `error` says why.
    virtual bool open(const QString& device, qint32 baud, SerialPortError& error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    // Qt's own buffer plus what the driver still holds.
    virtual qint64 bytesNotYetSent() const = 0;
    virtual void clear() = 0;
    // Modem lines; refused on devices without them, which is no fault.
    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;
};

// The add-on's functions, by the names it exports them under.
using MakeSerialLineFunction = SerialLine*(SerialLine::Handlers handlers);
inline constexpr char kMakeSerialLineSymbol[] = "lumetra_make_serial_line";
using ListSerialPortsFunction = QStringList();
inline constexpr char kListSerialPortsSymbol[] = "lumetra_list_serial_ports";
inline constexpr char kSerialAddOn[] = "devicelink";

}  // namespace lumetra
