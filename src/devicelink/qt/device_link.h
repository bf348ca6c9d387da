// The program's side of the serial link to the device: the port, the transmit queue that
// every sender pushes into, the timer pump that drains it one message per tick, and the
// parser of what the device sends back.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "devicelink/core/device_message.h"
#include "devicelink/core/receive_parser.h"
#include "devicelink/core/tick_duties.h"
#include "devicelink/core/timer_pump.h"
#include "devicelink/core/transmit_queue.h"
#include "serial_port.h"

namespace lumetra {

// The live-link features run at this speed; only at this speed does opening and closing
// the port also end the device's live control.
inline const QString kLiveLinkSpeed = QStringLiteral("4800");
inline const QString kStartLinkSpeed = QStringLiteral("19200");

class DeviceLink : public QObject {
    Q_OBJECT
public:
    // `port` becomes the link's child; `portDevice` names the device of the configured port
    // slot at the moment the port opens.
    DeviceLink(SerialPort* port, std::function<QString()> portDevice, QObject* parent = nullptr);
    ~DeviceLink() override;

    const QString& linkSpeed() const { return linkSpeed_; }  // LinkSpeed
    void setLinkSpeed(const QString& speed) { linkSpeed_ = speed; }
    bool liveLink() const { return linkSpeed_ == kLiveLinkSpeed; }

    // OpenPort: opens when closed; a port that cannot open stays closed without a word, and
    // whatever is queued then is discarded by the pump.
    void openPort();
    // ClosePort: lets everything queued leave, waits out ten more ticks, then closes.
    // Nothing when closed.
    void closePort();
    // Waits until everything queued has left on the line: the queue, the message the pump
    // holds and the port's own buffers. False when CancelWaits or a lost device ended it.
    bool drain();
    // Drops everything not yet on the line: the queue, the message the pump holds and the
    // bytes the port has not sent. The port stays open.
    void discardUnsent();
    // Messages that have left on the line since the port opened: written by the pump, and
    // their last byte gone from the port.
    int messagesSent() const;
    bool isOpen() const { return port_->isOpen(); }
    bool closing() const { return closing_; }

    // QueueMessage: waits, yielding, while the queue is full; dropped when CancelWaits is set.
    void queueMessage(const MessageBytes& message);
    // A live command sent on its own (supplemental or biofeedback parameters): the port is
    // opened at the live speed for it, and closed again, only when it was closed.
    void sendLiveCommand(const std::vector<MessageBytes>& messages);
    int queueCount() const { return queue_.count(); }  // QueueCount
    // A memory upload over the open port: shows the progress bar under `itemName`, queues
    // every message and waits until all of them have left on the line. False when
    // CancelWaits or a lost device ended it early; the messages not yet queued are then never
    // sent.
    bool upload(const std::vector<MessageBytes>& messages, const QString& itemName);

    // CancelWaits: every wait of the link ends at once while it is set.
    void setCancelWaits(bool cancel) { cancelWaits_ = cancel; }
    const bool& cancelWaits() const { return cancelWaits_; }
    // The program's one CancelWaits flag, for windows that set it when they close.
    bool& cancelWaitsFlag() { return cancelWaits_; }

    // How long bytes may wait for the device to read them before writeTimedOut is signalled;
    // zero (the start) waits for good. The clock starts anew.
    void setWriteTimeout(std::chrono::milliseconds timeout) {
        writeTimeout_ = timeout;
        watchedUnsent_ = 0;
    }

    // "Send KV data to Lumetra": accepted sensor frames go back to the device unchanged.
    void setForwarding(bool forward) { forwarding_ = forward; }

    // The state of the main timer's duties; ClosePort counts its last wait on it.
    Timer1State& timerState() { return timerState_; }
    // The pump's share of a Timer1 tick.
    void tick();

    ReceiveParser& receiver() { return parser_; }

signals:
    // The port opened or closed: the window disables or enables the commands that would use
    // the port otherwise. `liveLink` tells that the opening feature holds the live link.
    void portLocked(bool open, bool liveLink);
    // A sensor reading has arrived: the first value of `channel` (0 to 5).
    void sensorReading(int channel, int value);
    // The device vanished while the port was open; the port is closed and the queue dropped.
    void deviceLost();
    // Bytes waiting for the line have not moved for the write timeout: the device stopped
    // reading. Signalled once per stop, from a tick; the link itself goes on waiting.
    void writeTimedOut();

private:
    class Writer;
    // Yields to the message loop until `done` holds; false when CancelWaits ended the wait.
    bool waitUntil(const std::function<bool()>& done);
    void onReceived(const QByteArray& chunk);
    void onPortError(SerialPortError error);
    // The tick's look at the port's unsent bytes, for the write timeout.
    void watchUnsent();

    SerialPort* port_;
    std::function<QString()> portDevice_;
    std::unique_ptr<Writer> writer_;
    TransmitQueue queue_;
    TimerPump pump_{queue_};
    ReceiveParser parser_;
    Timer1State timerState_;
    QString linkSpeed_ = kStartLinkSpeed;
    bool cancelWaits_ = false;
    bool forwarding_ = false;
    bool closing_ = false;
    int written_ = 0;  // messages the pump has written since the port opened
    std::chrono::milliseconds writeTimeout_{0};
    qint64 watchedUnsent_ = 0;
    int watchedWritten_ = 0;
    QElapsedTimer unsentSince_;  // since the unsent bytes last changed
    bool timeoutSignalled_ = false;
};

}  // namespace lumetra
