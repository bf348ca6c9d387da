// SPDX-License-Identifier: GPL-3.0-or-later
// The pump sends at most one queued message per timer tick, byte by byte, and only once the
// port has put everything before it on the wire: the device never acknowledges, so this
// pacing is all the flow control the link has.
#pragma once

#include <cstdint>
#include <optional>

#include "transmit_queue.h"

namespace lumetra {

// The little of the serial port the pump needs.
class PortWriter {
public:
    virtual ~PortWriter() = default;
    virtual bool isOpen() const = 0;
    virtual int bytesNotYetSent() const = 0;  // including what the driver still holds
    virtual void writeByte(std::uint8_t byte) = 0;
};

enum class PumpOutcome {
    Held,     // a hold tick after a slow command was counted down
    Idle,     // nothing queued
    Dropped,  // the port is closed: the message and every waiting one are discarded
    Waiting,  // the port still sends earlier bytes; the taken message waits for it
    Lost,     // the wait was given up: the taken message is gone, the rest stay queued
    Sent,
};

class TimerPump {
public:
    explicit TimerPump(TransmitQueue& queue) : queue_(queue) {}

    // The pump's share of a tick. A message left waiting by an earlier call is served
    // before anything else, so only one message is ever on its way.
    PumpOutcome tick(PortWriter& port);
    // Goes on with the waiting message: it leaves once the port has sent the earlier bytes.
    PumpOutcome resumeWait(PortWriter& port);
    // The same, but a message still waiting for the port is dropped instead of kept: what
    // discarding everything unsent does.
    PumpOutcome giveUpWait(PortWriter& port);

    bool waiting() const { return current_.has_value(); }
    int sendHoldTicks() const { return sendHoldTicks_; }

private:
    PumpOutcome serve(PortWriter& port, bool giveUp);
    TransmitQueue& queue_;
    std::optional<StagingMessage> current_;  // taken but not yet written
    int sendHoldTicks_ = 0;
};

}  // namespace lumetra
