// SPDX-License-Identifier: GPL-3.0-or-later
// The 9-byte frames the device sends with the readings of the biofeedback sensor unit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace lumetra {

inline constexpr std::size_t kSensorFrameSize = 9;
inline constexpr int kSensorChannelCount = 6;

// Sensor frame: A3 9A, channel type, two big-endian values, checksum of the first 7 bytes.
inline constexpr std::uint8_t kSensorFrameArea = 0x9A;
inline constexpr std::uint8_t kFirstChannelType = 0x23;
// Alternative frame: AA AA 01, one little-endian "EDR 1" value at offset 4, no checksum.
inline constexpr std::uint8_t kAltFrameMark = 0xAA;
inline constexpr std::uint8_t kAltFrameKind = 0x01;
inline constexpr int kAltFrameChannel = 1;

using SensorFrame = std::array<std::uint8_t, kSensorFrameSize>;

// Names as the sensor data view labels channels 0 to 5.
const char* SensorChannelName(int channel);

struct SensorReading {
    int channel = 0;
    std::int32_t first = 0;
    std::optional<std::int32_t> second;  // only sensor frames carry one
};

bool HasSensorFrameHeader(std::span<const std::uint8_t> bytes);  // A3 9A
bool HasAltFrameHeader(std::span<const std::uint8_t> bytes);     // AA AA 01

// A sensor frame as the sensor unit sends it: channel 0 to 5, two readings, checksum.
SensorFrame EncodeSensorFrame(int channel, std::uint16_t first, std::uint16_t second);

// The reading of a complete, well-formed sensor frame (header, channel type, checksum).
std::optional<SensorReading> DecodeSensorFrame(const SensorFrame& frame);
// The reading of an alternative frame with its header.
std::optional<SensorReading> DecodeAltFrame(const SensorFrame& frame);

}  // namespace lumetra
