// The devicelink add-on: serial lines over QSerialPort, and the system's list of ports.
#include <QSerialPort>
#include <QSerialPortInfo>

#include "devicelink/qt/serial_line.h"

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

class QtSerialLine : public SerialLine {
public:
    explicit QtSerialLine(Handlers handlers) : handlers_(std::move(handlers)) {
        QObject::connect(&port_, &QSerialPort::readyRead, [this] { handlers_.received(port_.readAll()); });
        QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            // Open failures are returned by open(); modem-line refusals are no fault; the
            // timeouts belong to the blocking waits, unused here.
            if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || settingModemLine_ ||
                !port_.isOpen())
                return;
            handlers_.failed(KindOf(error));
        });
    }

    ~QtSerialLine() override {
        // The port's own destructor would close it while its signals still reach this line.
        port_.disconnect();
    }

    bool open(const QString& device, qint32 baud, SerialPortError& error) override {
        if (port_.isOpen()) return true;
        port_.setPortName(device);
        port_.setBaudRate(baud);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!port_.open(QIODevice::ReadWrite)) {
            error = KindOf(port_.error());
            port_.clearError();
            return false;
        }
        return true;
    }

    void close() override {
        if (!port_.isOpen()) return;
        port_.close();
        port_.clearError();
    }

    bool isOpen() const override { return port_.isOpen(); }

    bool write(const QByteArray& bytes) override { return port_.isOpen() && port_.write(bytes) == bytes.size(); }

    qint64 bytesNotYetSent() const override {
        if (!port_.isOpen()) return 0;
        return port_.bytesToWrite() + DriverOutputQueue(port_);
    }

    void clear() override { port_.clear(QSerialPort::AllDirections); }

    void setDtr(bool on) override {
        setModemLine([&] { port_.setDataTerminalReady(on); });
    }

    void setRts(bool on) override {
        setModemLine([&] { port_.setRequestToSend(on); });
    }

private:
    template <typename Call>
    void setModemLine(Call call) {
        if (!port_.isOpen()) return;
        settingModemLine_ = true;
        call();
        settingModemLine_ = false;
        port_.clearError();
    }

    Handlers handlers_;
    QSerialPort port_;
    bool settingModemLine_ = false;
};

}  // namespace
}  // namespace lumetra

extern "C" Q_DECL_EXPORT lumetra::SerialLine* lumetra_make_serial_line(lumetra::SerialLine::Handlers handlers) {
    return new lumetra::QtSerialLine(std::move(handlers));
}

extern "C" Q_DECL_EXPORT QStringList lumetra_list_serial_ports() {
    QStringList locations;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) locations << info.systemLocation();
    return locations;
}
