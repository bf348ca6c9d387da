// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the bytes received from the device into sensor readings. Bytes are taken nine at a
// time into an 18-byte ring; each chunk decodes at most one frame: the last complete one,
// found by the header that follows it, whatever the chunk's alignment to the frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device_message.h"
#include "sensor_frame.h"

namespace lumetra {

// One frame accepted from one chunk.
struct AcceptedFrame {
    int channel = 0;
    std::int32_t value = 0;  // the first value, the one the sensor data view shows
    MessageBytes forward;    // count 9 and the frame when forwarding is on, else empty
};

using SensorValueTable = std::array<std::array<std::int32_t, 2>, kSensorChannelCount>;

class ReceiveParser {
public:
    static constexpr std::size_t kRingSize = 2 * kSensorFrameSize;

    // Takes received bytes in any amounts; every completed 9-byte chunk is searched once.
    // With `forward` ("Send KV data to Lumetra") accepted frames come back staged for the queue.
    std::vector<AcceptedFrame> parseReceivedBytes(std::span<const std::uint8_t> bytes, bool forward);

    // [channel][0] first value, [channel][1] second value (sensor frames only).
    const SensorValueTable& sensorValues() const { return values_; }
    bool sensorFresh(int channel) const { return fresh_.at(channel); }
    // The display clears a channel's flag when it has shown its reading.
    void clearFresh(int channel) { fresh_.at(channel) = false; }

private:
    using HeaderTest = bool (*)(std::span<const std::uint8_t>);
    using Decoder = std::optional<SensorReading> (*)(const SensorFrame&);
    struct Found {
        SensorFrame frame;
        SensorReading reading;
    };

    std::optional<AcceptedFrame> parseChunk(bool forward);
    std::optional<Found> find(HeaderTest hasHeader, Decoder decode) const;
    SensorFrame frameAt(std::size_t offset) const;

    std::array<std::uint8_t, kRingSize> ring_{};
    std::size_t ringPos_ = 0;  // 0 or 9: where the next chunk goes
    std::size_t pending_ = 0;  // bytes of the next chunk already stored
    SensorValueTable values_{};
    std::array<bool, kSensorChannelCount> fresh_{};
};

}  // namespace lumetra
