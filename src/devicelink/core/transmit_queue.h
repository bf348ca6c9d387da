// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the program sends to the device waits here, one fixed-size message per entry,
// until the timer pump puts it on the wire.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace lumetra {

// Byte 0 is the count N of bytes to send; bytes 1 to N go on the wire in order. Senders keep
// one of these and rewrite only the bytes that change between messages, so the bytes past N
// travel with every copy.
struct StagingMessage {
    static constexpr int kSize = 70;
    static constexpr int kMaxCount = kSize - 1;

    std::array<std::uint8_t, kSize> bytes{};

    // Count byte and message bytes; the bytes after the message keep what they held.
    // Throws std::length_error for more than kMaxCount bytes.
    void set(std::span<const std::uint8_t> message);
    int count() const { return bytes[0]; }
    std::span<const std::uint8_t> message() const;  // bytes 1 to count
    std::uint8_t commandByte() const { return bytes[3]; }
};

enum class QueueResult {
    Queued,
    Full,     // 100 messages wait: nothing queued; push again once the pump made room
    Refused,  // count byte above StagingMessage::kMaxCount: nothing queued
};

class TransmitQueue {
public:
    static constexpr int kCapacity = 100;

    // Queues a message without waiting: the link keeps what finds the queue full and pushes it
    // again once the pump has made room.
    QueueResult queueMessage(const StagingMessage& message);
    bool hasRoom() const { return count_ < kCapacity; }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    StagingMessage takeOldest();  // the queue must not be empty
    void clear() { count_ = 0; }

private:
    std::array<StagingMessage, kCapacity> entries_{};
    int oldest_ = 0;
    int count_ = 0;
};

}  // namespace lumetra
