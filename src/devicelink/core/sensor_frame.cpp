#include "sensor_frame.h"

#include "device_message.h"

namespace lumetra {

const char* SensorChannelName(int channel) {
    static constexpr const char* kNames[kSensorChannelCount] = {
        "Temp 1", "EDR 1", "Delta t HB1", "Temp 2", "EDR 2", "Delta t HB2"};
    return channel >= 0 && channel < kSensorChannelCount ? kNames[channel] : "?";
}

bool HasSensorFrameHeader(std::span<const std::uint8_t> b) {
    return b.size() >= 2 && b[0] == kMessagePrefix && b[1] == kSensorFrameArea;
}

bool HasAltFrameHeader(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == kAltFrameMark && b[1] == kAltFrameMark && b[2] == kAltFrameKind;
}

std::optional<SensorReading> DecodeSensorFrame(const SensorFrame& f) {
    const int channel = f[2] - kFirstChannelType;
    if (!HasSensorFrameHeader(f) || channel < 0 || channel >= kSensorChannelCount ||
        !HasValidChecksum(f)) {
        return std::nullopt;
    }
    return SensorReading{channel, f[3] * 256 + f[4], f[5] * 256 + f[6]};
}

std::optional<SensorReading> DecodeAltFrame(const SensorFrame& f) {
    if (!HasAltFrameHeader(f)) return std::nullopt;
    return SensorReading{kAltFrameChannel, f[5] * 256 + f[4], std::nullopt};
}

}  // namespace lumetra
