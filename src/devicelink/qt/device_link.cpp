// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_link.h"

#include <limits>

#include "devicelink/core/live_messages.h"
#include "upload_job.h"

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
    if (closing_) {
        // Opened again before the close was done: at the speed it has, the port stays open
        // and sends what closing and opening would have sent.
        if (openSpeed_ == linkSpeed_) {
            closing_ = false;
            closeCounting_ = false;
            if (liveLink()) queueMessage(EndLiveControlMessage());
            return;
        }
        finishClosing();
    }
    if (port_->isOpen()) return;
    if (!port_->open(portDevice_(), linkSpeed_.toInt())) return;
    openSpeed_ = linkSpeed_;
    written_ = 0;
    port_->setDtr(false);
    port_->setRts(true);
    emit portLocked(true, liveLink());
    if (liveLink()) queueMessage(EndLiveControlMessage());
}

void DeviceLink::closePort() {
    if (!port_->isOpen() || closing_) return;
    cancelUpload();
    closing_ = true;
    closeCounting_ = false;
    if (liveLink()) queueMessage(EndLiveControlMessage());
}

void DeviceLink::closePortNow() {
    if (!port_->isOpen()) return;
    cancelUpload();
    finishClosing();
}

void DeviceLink::advanceClosing() {
    if (!closing_) return;
    if (!port_->isOpen()) {  // the device went away meanwhile
        closing_ = false;
        return;
    }
    // Messages queued meanwhile leave first, and the ten ticks start again after them.
    if (!sentEverything()) {
        closeCounting_ = false;
        return;
    }
    if (!closeCounting_) {
        closeCounting_ = true;
        tickState_.closeCountdown = kCloseCountdownTicks;
        return;
    }
    if (tickState_.closeCountdown < 1) finishClosing();
}

void DeviceLink::finishClosing() {
    backlog_.clear();
    queue_.clear();
    port_->clear();
    port_->setDtr(true);
    port_->setRts(false);
    port_->close();
    closing_ = false;
    closeCounting_ = false;
    emit portLocked(false, liveLink());
}

bool DeviceLink::sentEverything() const {
    // A message the pump has taken but not yet written still has to leave.
    return backlog_.empty() && queue_.empty() && !pump_.waiting() && port_->bytesNotYetSent() < 1;
}

void DeviceLink::discardUnsent() {
    written_ = messagesSent();  // a message partly on the line no longer counts
    backlog_.clear();
    queue_.clear();
    // Giving up its wait, the pump drops a message that waits for the port; one that finds
    // the port empty is written instead, and goes with the port's unsent bytes just after.
    pump_.giveUpWait(*writer_);
    port_->clear();
}

int DeviceLink::messagesSent() const {
    // The pump writes only into an empty port, so at most the last message is still going.
    return written_ > 0 && port_->bytesNotYetSent() > 0 ? written_ - 1 : written_;
}

void DeviceLink::sendLiveCommand(const std::vector<MessageBytes>& messages) {
    // A port still closing is opened anew for the command, and closes after it again.
    const bool openedHere = !isOpen() || closing_;
    if (openedHere) {
        setLinkSpeed(kLiveLinkSpeed);
        openPort();
    }
    for (const MessageBytes& message : messages) queueMessage(message);
    if (openedHere) closePort();
}

void DeviceLink::cancelUpload() {
    if (upload_) upload_->cancel();
}

bool DeviceLink::beginUpload(UploadJob* job) {
    if (upload_ && upload_ != job) return false;
    upload_ = job;
    return true;
}

void DeviceLink::endUpload(UploadJob* job) {
    if (upload_ == job) upload_ = nullptr;
}

void DeviceLink::queueMessage(const MessageBytes& message) {
    StagingMessage staging;
    staging.set(message);
    if (backlog_.empty() && queue_.queueMessage(staging) != QueueResult::Full) return;
    backlog_.push_back(staging);
}

void DeviceLink::moveUpBacklog() {
    while (!backlog_.empty() && queue_.hasRoom()) {
        queue_.queueMessage(backlog_.front());
        backlog_.pop_front();
    }
}

void DeviceLink::tick() {
    moveUpBacklog();
    if (upload_) upload_->advance();
    const PumpOutcome outcome = pump_.tick(*writer_);
    if (outcome == PumpOutcome::Sent) ++written_;
    if (outcome == PumpOutcome::Dropped) backlog_.clear();  // every waiting message goes too
    moveUpBacklog();
    watchUnsent();
    advanceClosing();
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

void DeviceLink::onReceived(const QByteArray& chunk) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.constData());
    const std::vector<AcceptedFrame> frames =
        parser_.parseReceivedBytes({bytes, std::size_t(chunk.size())}, forwarding_);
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
    backlog_.clear();
    queue_.clear();
    closing_ = false;
    if (upload_) upload_->fail(UploadJob::Failure::DeviceGone);
    emit portLocked(false, liveLink());
    emit deviceLost();
}

}  // namespace lumetra
