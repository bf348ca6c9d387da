#include "qt_serial_port.h"

#include <QtDebug>

#include "common/qt/add_on.h"

namespace lumetra {

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {}

QtSerialPort::~QtSerialPort() = default;

bool QtSerialPort::open(const QString& device, qint32 baud) {
    if (isOpen()) return true;
    setError(SerialPortError::None);
    if (!line_) {
        QString why;
        auto* make = AddOnFunction<MakeSerialLineFunction>(kSerialAddOn, kMakeSerialLineSymbol, why);
        if (!make) {
            qWarning().noquote() << why;
            setError(SerialPortError::Other);
            return false;
        }
        line_.reset(make({[this](const QByteArray& bytes) { deliverReceived(bytes); },
                          [this](SerialPortError error) { reportError(error); }}));
    }
    SerialPortError error = SerialPortError::None;
    if (!line_->open(device, baud, error)) {
        setError(error);
        return false;
    }
    return true;
}

void QtSerialPort::close() {
    if (!isOpen()) return;
    line_->close();
    dropReceived();
}

bool QtSerialPort::write(const QByteArray& bytes) { return isOpen() && line_->write(bytes); }

qint64 QtSerialPort::bytesNotYetSent() const { return isOpen() ? line_->bytesNotYetSent() : 0; }

void QtSerialPort::clear() {
    if (line_) line_->clear();
    dropReceived();
}

void QtSerialPort::setDtr(bool on) {
    if (isOpen()) line_->setDtr(on);
}

void QtSerialPort::setRts(bool on) {
    if (isOpen()) line_->setRts(on);
}

QStringList SystemSerialPorts() {
    QString why;
    auto* list = AddOnFunction<ListSerialPortsFunction>(kSerialAddOn, kListSerialPortsSymbol, why);
    if (!list) {
        qWarning().noquote() << why;
        return {};
    }
    return list();
}

}  // namespace lumetra
