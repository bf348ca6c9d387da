#include "device_link.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <limits>

#include "devicelink/core/live_messages.h"

namespace lumetra {
namespace {

constexpr int kCloseCountdownTicks = 10;

}  // namespace

// The pump writes through the serial port.
class DeviceLink::Writer : public PortWriter {
public:
    explicit Writer(SerialPort& port) : port_(port) {}
    bool isOpen() const override { return port_.isOpen(); }
    int bytesNotYetSent() const override {
        return int(qMin<qint64>(port_.bytesNotYetSent(), std::numeric_limits<int>::max()));
    }
    void writeByte(std::uint8_t byte) override { port_.write(QByteArray(1, char(byte))); }

private:
    SerialPort& port_;
};

DeviceLink::DeviceLink(SerialPort* port, std::function<QString()> portDevice, QObject* parent)
    : QObject(parent),
      port_(port),
      portDevice_(std::move(portDevice)),
      writer_(std::make_unique<Writer>(*port)) {
    port_->setParent(this);
    connect(port_, &SerialPort::received, this, &DeviceLink::onReceived);
    connect(port_, &SerialPort::errorOccurred, this, &DeviceLink::onPortError);
}

DeviceLink::~DeviceLink() = default;

void DeviceLink::openPort() {
    if (port_->isOpen()) return;
    if (!port_->open(portDevice_(), linkSpeed_.toInt())) return;
    written_ = 0;
    port_->setDtr(false);
    port_->setRts(true);
    emit portLocked(true, liveLink());
    if (liveLink()) queueMessage(EndLiveControlMessage());
}

void DeviceLink::closePort() {
    if (!port_->isOpen() || closing_) return;
    closing_ = true;
    if (liveLink()) queueMessage(EndLiveControlMessage());
    if (drain()) {
        timerState_.CloseCountdown = kCloseCountdownTicks;
        waitUntil([this] { return timerState_.CloseCountdown < 1; });
    }
    queue_.clear();
    port_->clear();
    port_->setDtr(true);
    port_->setRts(false);
    port_->close();
    closing_ = false;
    emit portLocked(false, liveLink());
}

bool DeviceLink::drain() {
    // A message the pump has taken but not yet written still has to leave.
    return waitUntil([this] { return queue_.empty() && !pump_.waiting(); }) &&
           waitUntil([this] { return port_->bytesNotYetSent() < 1; });
}

void DeviceLink::discardUnsent() {
    written_ = messagesSent();  // a message partly on the line no longer counts
    queue_.clear();
    // Given CancelWaits, the pump drops a message that waits for the port; one that finds
    // the port empty is written instead, and goes with the port's unsent bytes just after.
    pump_.resumeWait(*writer_, true);
    port_->clear();
}

int DeviceLink::messagesSent() const {
    // The pump writes only into an empty port, so at most the last message is still going.
    return written_ > 0 && port_->bytesNotYetSent() > 0 ? written_ - 1 : written_;
}

void DeviceLink::sendLiveCommand(const std::vector<MessageBytes>& messages) {
    const bool openedHere = !isOpen();
    if (openedHere) {
        setLinkSpeed(kLiveLinkSpeed);
        openPort();
    }
    for (const MessageBytes& message : messages) queueMessage(message);
    if (openedHere) closePort();
}

bool DeviceLink::upload(const std::vector<MessageBytes>& messages, const QString& itemName) {
    UploadProgress& progress = timerState_.upload;
    progress.start(int(messages.size()), itemName.toStdString());
    bool complete = true;
    for (const MessageBytes& message : messages) {
        if (cancelWaits_ || !isOpen()) {
            complete = false;
            break;
        }
        queueMessage(message);
        progress.notePushed();
    }
    // The timer clears the flag once the queue has run empty.
    progress.WaitQueueEmpty = true;
    complete = waitUntil([&progress] { return !progress.WaitQueueEmpty; }) && complete;
    // An empty queue is not yet a sent upload: its last message may still wait in the pump
    // or in the port, and a window closed now would drop it. Done means on the line.
    complete = complete && drain();
    progress.WaitQueueEmpty = false;
    progress.UploadActive = false;
    return complete;
}

void DeviceLink::queueMessage(const MessageBytes& message) {
    StagingMessage staging;
    staging.set(message);
    while (queue_.queueMessage(staging, cancelWaits_) == QueueResult::Full)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void DeviceLink::tick() {
    if (pump_.tick(*writer_, cancelWaits_) == PumpOutcome::Sent) ++written_;
    watchUnsent();
}

void DeviceLink::watchUnsent() {
    if (writeTimeout_.count() <= 0) return;
    // Bytes leaving, or a new message written, restart the clock.
    const qint64 unsent = port_->bytesNotYetSent();
    if (unsent < 1 || unsent != watchedUnsent_ || written_ != watchedWritten_) {
        watchedUnsent_ = unsent;
        watchedWritten_ = written_;
        unsentSince_.start();
        timeoutSignalled_ = false;
        return;
    }
    if (timeoutSignalled_ || !unsentSince_.hasExpired(writeTimeout_.count())) return;
    timeoutSignalled_ = true;
    emit writeTimedOut();
}

bool DeviceLink::waitUntil(const std::function<bool()>& done) {
    // The main timer keeps events coming, so each turn sleeps until the next one.
    while (!done()) {
        if (cancelWaits_) return false;
        if (!port_->isOpen()) return false;  // the device went away meanwhile
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return !cancelWaits_;
}

void DeviceLink::onReceived(const QByteArray& chunk) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.constData());
    const std::vector<AcceptedFrame> frames =
        parser_.ParseReceivedBytes({bytes, std::size_t(chunk.size())}, forwarding_);
    for (const AcceptedFrame& frame : frames) {
        emit sensorReading(frame.channel, int(frame.value));
        // The parser hands the frame back staged: its count byte first.
        if (!frame.forward.empty())
            queueMessage(MessageBytes(frame.forward.begin() + 1, frame.forward.end()));
    }
}

void DeviceLink::onPortError(SerialPortError error) {
    if (error != SerialPortError::DeviceGone) return;
    // The port is closed by now; nothing queued can reach the device any more.
    queue_.clear();
    emit portLocked(false, liveLink());
    emit deviceLost();
}

}  // namespace lumetra
