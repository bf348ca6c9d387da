// SPDX-License-Identifier: GPL-3.0-or-later
#include "transmit_queue.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace lumetra {

// set() keeps the invariant the pump relies on: the count byte is at most kMaxCount, so bytes 1 to
// count all lie inside the 70-byte array.
void StagingMessage::set(std::span<const std::uint8_t> message) {
    if (message.size() > static_cast<std::size_t>(kMaxCount))
        throw std::length_error("a message holds at most 69 bytes");
    bytes[0] = static_cast<std::uint8_t>(message.size());
    std::ranges::copy(message, bytes.begin() + 1);
}

std::span<const std::uint8_t> StagingMessage::message() const {
    // A count byte written straight into bytes can reach 255. Clipping to kMaxCount keeps the span
    // inside the array.
    return std::span(bytes).subspan(1, std::min(count(), kMaxCount));
}

QueueResult TransmitQueue::queueMessage(const StagingMessage& message) {
    // A longer count would run the pump past the end of the entry.
    if (message.count() > StagingMessage::kMaxCount) return QueueResult::Refused;
    if (!hasRoom()) return QueueResult::Full;
    // The queue is a ring: the free slot follows the newest entry. For example, oldest_ 98 with
    // count_ 3 writes index 1.
    entries_[(oldest_ + count_) % kCapacity] = message;
    ++count_;
    return QueueResult::Queued;
}

StagingMessage TransmitQueue::takeOldest() {
    assert(!empty());
    const StagingMessage message = entries_[oldest_];
    // The start moves on, wrapping from 99 back to 0.
    oldest_ = (oldest_ + 1) % kCapacity;
    --count_;
    return message;
}

}  // namespace lumetra
