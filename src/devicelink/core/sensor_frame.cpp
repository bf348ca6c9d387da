// SPDX-License-Identifier: GPL-3.0-or-later
#include "sensor_frame.h"

#include "device_message.h"

namespace lumetra {

const char* SensorChannelName(int channel) {
    static constexpr const char* kNames[kSensorChannelCount] = {
        "Temp 1", "EDR 1", "Delta t HB1", "Temp 2", "EDR 2", "Delta t HB2"};
    // An out-of-range channel gets "?" instead of indexing past the table.
    return channel >= 0 && channel < kSensorChannelCount ? kNames[channel] : "?";
}

bool HasSensorFrameHeader(std::span<const std::uint8_t> b) {
    return b.size() >= 2 && b[0] == kMessagePrefix && b[1] == kSensorFrameArea;
}

bool HasAltFrameHeader(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == kAltFrameMark && b[1] == kAltFrameMark && b[2] == kAltFrameKind;
}

SensorFrame EncodeSensorFrame(int channel, std::uint16_t first, std::uint16_t second) {
    SensorFrame f{kMessagePrefix,
                  kSensorFrameArea,
                  static_cast<std::uint8_t>(kFirstChannelType + channel),
                  static_cast<std::uint8_t>(first >> 8),
                  static_cast<std::uint8_t>(first),
                  static_cast<std::uint8_t>(second >> 8),
                  static_cast<std::uint8_t>(second),
                  0,
                  0};
    // The checksum covers bytes 0 to 6 and is stored big-endian in bytes 7 and 8.
    const std::uint16_t sum = ByteSum(std::span(f).first(7));
    f[7] = static_cast<std::uint8_t>(sum >> 8);
    f[8] = static_cast<std::uint8_t>(sum);
    return f;
}

std::optional<SensorReading> DecodeSensorFrame(const SensorFrame& f) {
    // A type byte below kFirstChannelType gives a negative channel, which the range check then
    // rejects.
    const int channel = f[2] - kFirstChannelType;
    if (!HasSensorFrameHeader(f) || channel < 0 || channel >= kSensorChannelCount ||
        !HasValidChecksum(f)) {
        return std::nullopt;
    }
    // Both values are big-endian: bytes 01 2C give 300.
    return SensorReading{channel, f[3] * 256 + f[4], f[5] * 256 + f[6]};
}

std::optional<SensorReading> DecodeAltFrame(const SensorFrame& f) {
    if (!HasAltFrameHeader(f)) return std::nullopt;
    // The value is little-endian at offsets 4 and 5, so 2C 01 gives 300. There is no second value
    // and no checksum to check.
    return SensorReading{kAltFrameChannel, f[5] * 256 + f[4], std::nullopt};
}

}  // namespace lumetra
