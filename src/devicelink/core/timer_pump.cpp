// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer_pump.h"

namespace lumetra {
namespace {

// The device needs an extra tick to digest these commands before the next message.
bool NeedsHoldTick(std::uint8_t command) {
    return command == 0x01 || command == 0x05 || command == 0x13 || command == 0x14;
}

}  // namespace

PumpOutcome TimerPump::tick(PortWriter& port) {
    if (current_) return resumeWait(port);
    if (sendHoldTicks_ >= 1) {
        --sendHoldTicks_;
        return PumpOutcome::Held;
    }
    if (queue_.empty()) return PumpOutcome::Idle;
    // From here the message counts as sent, whatever happens to it.
    current_ = queue_.takeOldest();
    return resumeWait(port);
}

PumpOutcome TimerPump::resumeWait(PortWriter& port) { return serve(port, false); }

PumpOutcome TimerPump::giveUpWait(PortWriter& port) { return serve(port, true); }

PumpOutcome TimerPump::serve(PortWriter& port, bool giveUp) {
    if (!current_) return PumpOutcome::Idle;
    // Checked on every call, not only when the message is taken: a port that vanished
    // during the wait must not be written to.
    if (!port.isOpen()) {
        current_.reset();
        queue_.clear();
        return PumpOutcome::Dropped;
    }
    if (port.bytesNotYetSent() >= 1) {
        if (!giveUp) return PumpOutcome::Waiting;
        current_.reset();
        return PumpOutcome::Lost;
    }
    for (std::uint8_t byte : current_->message()) port.writeByte(byte);
    sendHoldTicks_ = NeedsHoldTick(current_->commandByte()) ? 1 : 0;
    current_.reset();
    return PumpOutcome::Sent;
}

}  // namespace lumetra
