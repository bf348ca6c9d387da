// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated Lumetra: fed the bytes that reach it on the line, it decodes each message
// (checksums checked) into what the device is doing: the segment it plays and how far,
// its lights and sound, the run's pass and position, and its memory after uploads. Time
// comes from the caller, so that a test can step it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device_memory.h"
#include "devicelink/core/device_message.h"
#include "devicelink/core/message_stream.h"
#include "session/core/segment_record.h"

namespace lumetra {

// The device's clock: time since any start the caller chooses.
using SimTime = std::chrono::microseconds;

struct ChannelLevel {
    double frequencyHz = 0;
    double brightness = 0;  // 0 to 15
};

// What the device plays at one moment.
struct DeviceShow {
    bool live = false;  // a real-time segment: held as it is until the next message
    int pass = 0;       // passes of the run so far (each starts with a run-marked segment)
    int position = 0;   // the segment's place in its pass, from 1
    SegmentKind kind = SegmentKind::Regular;
    SimTime duration{0};  // the device duration; 0 for live and special segments
    SimTime left{0};
    ChannelLevel ch1;
    ChannelLevel ch2;
    double pitchHz = 0;
    int soundTable = 1;
    std::vector<std::string> flags;
    DeviceCode code{};
};

struct ReceivedMessage {
    SimTime at{0};
    MessageBytes bytes;
    bool checksumOk = true;
    std::string text;  // the message described
};

class DeviceModel {
public:
    static constexpr std::size_t kDefaultHistory = 40;
    explicit DeviceModel(std::size_t historySize = kDefaultHistory) : historySize_(historySize) {}

    // Bytes off the line at `now`. Returns the whole messages they completed, in order.
    std::vector<ReceivedMessage> receive(std::span<const std::uint8_t> bytes, SimTime now);

    // Nothing while the device is idle: before the first segment and after the end of
    // live control.
    std::optional<DeviceShow> showAt(SimTime now) const;
    // Whether the segment playing at `now` has played out its duration.
    bool segmentOver(SimTime now) const;

    // Passes begun since the device started: run-marked segments received.
    int passes() const { return pass_; }
    const DeviceMemory& memory() const { return memory_; }
    // The last messages received, oldest first.
    const std::deque<ReceivedMessage>& history() const { return history_; }
    std::size_t messagesReceived() const { return received_; }
    std::size_t badChecksums() const { return badChecksums_; }
    std::size_t skippedBytes() const { return stream_.skipped(); }
    // Rises with every message, so a view redraws only what changed.
    std::size_t revision() const { return received_; }

private:
    struct Playing {
        DeviceCode code{};
        bool live = false;
        SimTime started{0};
        SimTime duration{0};
        int position = 0;
    };
    void act(const MessageBytes& message, SimTime now);

    std::size_t historySize_;
    MessageStream stream_;
    DeviceMemory memory_;
    std::optional<Playing> playing_;
    int pass_ = 0;
    int position_ = 0;
    std::deque<ReceivedMessage> history_;
    std::size_t received_ = 0;
    std::size_t badChecksums_ = 0;
};

}  // namespace lumetra
