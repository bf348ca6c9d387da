// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_serial_port.h"

#include <QSerialPortInfo>

#if defined(Q_OS_UNIX)
#include <sys/ioctl.h>
#endif

namespace lumetra {
namespace {

SerialPortError KindOf(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::NoError: return SerialPortError::None;
    case QSerialPort::DeviceNotFoundError: return SerialPortError::DeviceNotFound;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError: return SerialPortError::InUse;
    // Qt keeps listening on a line that failed a read (a closed pseudo-terminal reports
    // ReadError, not ResourceError) and would report it again and again: such a line is
    // gone, and closing it is the only way to stop the reports.
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError: return SerialPortError::DeviceGone;
    default: return SerialPortError::Other;
    }
}

// Bytes the driver has accepted but not yet put on the line. TIOCOUTQ where the system
// has it; elsewhere 0, and only Qt's buffer is counted.
qint64 DriverOutputQueue([[maybe_unused]] const QSerialPort& port) {
#if defined(Q_OS_UNIX) && defined(TIOCOUTQ)
    int queued = 0;
    if (port.handle() >= 0 && ioctl(port.handle(), TIOCOUTQ, &queued) == 0 && queued > 0) return queued;
#endif
    return 0;
}

}  // namespace

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
    connect(&port_, &QSerialPort::readyRead, this, [this] { deliverReceived(port_.readAll()); });
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // Open failures are returned by open(); modem-line refusals are no fault; the
        // timeouts belong to the blocking waits, unused here.
        if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || settingModemLine_ ||
            !port_.isOpen())
            return;
        reportError(KindOf(error));
    });
}

QtSerialPort::~QtSerialPort() {
    // The port's own destructor would close it while its signals still reach this object.
    port_.disconnect();
}

bool QtSerialPort::open(const QString& device, qint32 baud) {
    if (isOpen()) return true;
    setError(SerialPortError::None);
    port_.setPortName(device);
    port_.setBaudRate(baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        setError(KindOf(port_.error()));
        port_.clearError();
        return false;
    }
    return true;
}

void QtSerialPort::close() {
    if (!isOpen()) return;
    port_.close();
    port_.clearError();
    dropReceived();
}

bool QtSerialPort::write(const QByteArray& bytes) { return isOpen() && port_.write(bytes) == bytes.size(); }

qint64 QtSerialPort::bytesNotYetSent() const {
    return isOpen() ? port_.bytesToWrite() + DriverOutputQueue(port_) : 0;
}

void QtSerialPort::clear() {
    if (isOpen()) port_.clear(QSerialPort::AllDirections);
    dropReceived();
}

template <typename Call>
void QtSerialPort::setModemLine(Call call) {
    if (!isOpen()) return;
    settingModemLine_ = true;
    call();
    settingModemLine_ = false;
    port_.clearError();
}

void QtSerialPort::setDtr(bool on) {
    setModemLine([&] { port_.setDataTerminalReady(on); });
}

void QtSerialPort::setRts(bool on) {
    setModemLine([&] { port_.setRequestToSend(on); });
}

QStringList SystemSerialPorts() {
    QStringList locations;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) locations << info.systemLocation();
    return locations;
}

}  // namespace lumetra
