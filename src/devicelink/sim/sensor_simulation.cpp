// SPDX-License-Identifier: GPL-3.0-or-later
#include "sensor_simulation.h"

#include <algorithm>

namespace lumetra {
namespace {

// Steady readings, and where the walk starts: a plausible value for each channel.
constexpr std::array<int, kSensorChannelCount> kSteady = {330, 512, 80, 335, 498, 78};
// The most a channel can move per period in the random walk, up or down.
constexpr int kWalkStep = 3;

// The same reading fills both value fields of the frame; the walk's clamp keeps values within
// 0..kMaxReading before the 16-bit cast.
SensorFrame Frame(int channel, int value) {
    const auto reading = static_cast<std::uint16_t>(value);
    return EncodeSensorFrame(channel, reading, reading);
}

}  // namespace

// Setting any mode, even the current one, restarts timing at the next due(), rewinds replay to the
// first frame and returns the walk to the steady values.
void SensorSimulation::setMode(SensorMode mode) {
    mode_ = mode;
    started_ = false;
    replayed_ = 0;
    walk_ = kSteady;
}

bool SensorSimulation::setRecording(const std::vector<std::uint8_t>& bytes) {
    recording_.clear();
    // Only whole nine-byte steps are read: 20 bytes give frames at 0 and 9, and the last 2 bytes
    // are dropped. A frame that does not decode is skipped, and reading goes on at the next
    // boundary.
    for (std::size_t at = 0; at + kSensorFrameSize <= bytes.size(); at += kSensorFrameSize) {
        SensorFrame frame{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kSensorFrameSize,
                    frame.begin());
        const bool valid = HasAltFrameHeader(frame) ? DecodeAltFrame(frame).has_value()
                                                    : DecodeSensorFrame(frame).has_value();
        if (valid) recording_.push_back(frame);
    }
    // The mode is left as it is; replay simply starts over from the first kept frame.
    replayed_ = 0;
    return !recording_.empty();
}

std::vector<SensorFrame> SensorSimulation::due(SimTime now) {
    if (mode_ == SensorMode::Off) return {};
    // The first call after a mode is set sends frames at once.
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    if (now < next_) return {};
    next_ += kPeriod;
    // If `now` is more than a period past, the schedule restarts from `now` instead of catching
    // up. With next_ at 1000 ms and now at 2600 ms, next_ becomes 1500 ms; that is still not after
    // now, so it becomes 3100 ms.
    if (next_ <= now) next_ = now + kPeriod;
    return period();
}

std::optional<SimTime> SensorSimulation::nextFrameAt(SimTime now) const {
    if (mode_ == SensorMode::Off) return std::nullopt;
    return started_ ? next_ : now;
}

std::vector<SensorFrame> SensorSimulation::period() {
    std::vector<SensorFrame> frames;
    switch (mode_) {
        case SensorMode::Off:
            break;
        case SensorMode::Steady:
            for (int c = 0; c < kSensorChannelCount; ++c) frames.push_back(Frame(c, kSteady[c]));
            break;
        case SensorMode::RandomWalk: {
            std::uniform_int_distribution<int> step(-kWalkStep, kWalkStep);
            for (int c = 0; c < kSensorChannelCount; ++c) {
                walk_[c] = std::clamp(walk_[c] + step(random_), 0, kMaxReading);
                frames.push_back(Frame(c, walk_[c]));
            }
            break;
        }
        case SensorMode::Replay:
            // Replay sends one recorded frame per channel slot, in recording order and keeping
            // each frame's own channel, wrapping at the end. An empty recording sends nothing.
            for (int c = 0; c < kSensorChannelCount && !recording_.empty(); ++c) {
                frames.push_back(recording_[replayed_]);
                replayed_ = (replayed_ + 1) % recording_.size();
            }
            break;
    }
    return frames;
}

}  // namespace lumetra
