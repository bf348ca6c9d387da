// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of the serial link to the device: the port, the transmit queue that
// every sender pushes into, the timer pump that drains it one message per tick, and the
// parser of what the device sends back.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "devicelink/core/device_message.h"
#include "devicelink/core/receive_parser.h"
#include "devicelink/core/tick_duties.h"
#include "devicelink/core/timer_pump.h"
#include "devicelink/core/transmit_queue.h"
#include "serial_port.h"

namespace lumetra {

class UploadJob;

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

    const QString& linkSpeed() const { return linkSpeed_; }
    void setLinkSpeed(const QString& speed) { linkSpeed_ = speed; }
    bool liveLink() const { return linkSpeed_ == kLiveLinkSpeed; }

    // Opens when closed; a port that cannot open stays closed without a word, and
    // whatever is queued then is discarded by the pump. A port still closing stays open at
    // the same speed, and is closed at once for another.
    void openPort();
    // Lets everything queued leave, waits out ten more ticks, then closes; the
    // ticks do it, and portLocked tells when the port is closed. A running upload is
    // cancelled first. Nothing when closed or closing already.
    void closePort();
    // Closes at once: whatever has not left on the line is dropped and a running upload is
    // cancelled. For leaving, and for a line that stopped taking bytes.
    void closePortNow();
    // Nothing waits to leave on the line: not in the queue, in the pump or in the port's own
    // buffers.
    bool sentEverything() const;
    // Drops everything not yet on the line: the queue, the message the pump holds and the
    // bytes the port has not sent. The port stays open.
    void discardUnsent();
    // Messages that have left on the line since the port opened: written by the pump, and
    // their last byte gone from the port.
    int messagesSent() const;
    bool isOpen() const { return port_->isOpen(); }
    bool closing() const { return closing_; }

    // Queues a message behind everything queued before it. It never waits: what the transmit
    // queue has no room for yet waits in line and moves up as the pump makes room.
    void queueMessage(const MessageBytes& message);
    // A live command sent on its own (supplemental or biofeedback parameters): the port is
    // opened at the live speed for it, and closed again, only when it was closed.
    void sendLiveCommand(const std::vector<MessageBytes>& messages);
    // The messages waiting to be taken by the pump.
    int queueCount() const { return queue_.count() + int(backlog_.size()); }
    // The transmit queue takes a message now, with nothing waiting in line before it.
    bool hasRoom() const { return backlog_.empty() && queue_.hasRoom(); }
    // Cancel of the upload progress box: the running upload, if any, stops.
    void cancelUpload();

    // How long bytes may wait for the device to read them before writeTimedOut is signalled;
    // zero (the start) waits for good. The clock starts anew.
    void setWriteTimeout(std::chrono::milliseconds timeout) {
        writeTimeout_ = timeout;
        watchedUnsent_ = 0;
    }

    // "Send KV data to Lumetra": accepted sensor frames go back to the device unchanged.
    void setForwarding(bool forward) { forwarding_ = forward; }

    // The state of the main tick's duties; closing the port counts its last wait on it.
    TickState& tickState() { return tickState_; }
    // The pump's share of a tick: the running upload queues what fits, the pump
    // sends, and a closing port closes once it has waited long enough.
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
    friend class UploadJob;
    // One upload at a time: false while another runs.
    bool beginUpload(UploadJob* job);
    void endUpload(UploadJob* job);
    // Moves messages waiting in line into the queue as far as it has room.
    void moveUpBacklog();
    // The closing's share of a tick: after the line has emptied, ten ticks, then the close.
    void advanceClosing();
    void finishClosing();
    void onReceived(const QByteArray& chunk);
    void onPortError(SerialPortError error);
    // The tick's look at the port's unsent bytes, for the write timeout.
    void watchUnsent();

    SerialPort* port_;
    std::function<QString()> portDevice_;
    std::unique_ptr<Writer> writer_;
    TransmitQueue queue_;
    std::deque<StagingMessage> backlog_;  // waiting for room in the queue, oldest first
    QPointer<UploadJob> upload_;
    TimerPump pump_{queue_};
    ReceiveParser parser_;
    TickState tickState_;
    QString linkSpeed_ = kStartLinkSpeed;
    QString openSpeed_;  // the speed the port was opened at
    bool forwarding_ = false;
    bool closing_ = false;
    bool closeCounting_ = false;  // the line is empty: closeCountdown runs
    int written_ = 0;  // messages the pump has written since the port opened
    std::chrono::milliseconds writeTimeout_{0};
    qint64 watchedUnsent_ = 0;
    int watchedWritten_ = 0;
    QElapsedTimer unsentSince_;  // since the unsent bytes last changed
    bool timeoutSignalled_ = false;
};

}  // namespace lumetra
