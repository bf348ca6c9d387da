// SPDX-License-Identifier: GPL-3.0-or-later
// The readings the simulated device sends as its biofeedback sensor unit would: none,
// steady values, a slow random walk, or a recording played back in a loop. One frame per
// channel every period.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "device_model.h"
#include "devicelink/core/sensor_frame.h"

namespace lumetra {

enum class SensorMode { Off, Steady, RandomWalk, Replay };

class SensorSimulation {
public:
    static constexpr SimTime kPeriod = std::chrono::milliseconds(500);
    static constexpr int kMaxReading = 1023;

    // Off after construction; a mode starts its frames at the next call of due().
    void setMode(SensorMode mode);
    SensorMode mode() const { return mode_; }
    // The frames of a recording as the sensor unit sent them, nine bytes each; frames
    // that are not whole or not valid are left out. False when none is left.
    bool setRecording(const std::vector<std::uint8_t>& bytes);
    std::size_t recordingFrames() const { return recording_.size(); }

    // The frames due by `now`, oldest first. After a long pause only the last period's
    // frames are sent: the sensor unit does not catch up.
    std::vector<SensorFrame> due(SimTime now);
    // When due() has frames next: `now` before the first call, none while off.
    std::optional<SimTime> nextFrameAt(SimTime now) const;

private:
    std::vector<SensorFrame> period();

    SensorMode mode_ = SensorMode::Off;
    std::vector<SensorFrame> recording_;
    std::size_t replayed_ = 0;
    std::array<int, kSensorChannelCount> walk_{};
    std::mt19937 random_{20240601};
    bool started_ = false;
    SimTime next_{0};
};

}  // namespace lumetra
