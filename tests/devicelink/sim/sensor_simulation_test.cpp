// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicelink/sim/sensor_simulation.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

using std::chrono::seconds;

// Decodes each frame, failing the test on any frame that does not decode while still collecting
// the rest.
std::vector<SensorReading> Readings(const std::vector<SensorFrame>& frames) {
    std::vector<SensorReading> readings;
    for (const SensorFrame& frame : frames) {
        const auto reading = DecodeSensorFrame(frame);
        EXPECT_TRUE(reading);
        if (reading) readings.push_back(*reading);
    }
    return readings;
}

TEST(SensorSimulation, SendsNothingWhileOff) {
    SensorSimulation sensors;
    // Sensors start off: nothing is due at any time.
    EXPECT_TRUE(sensors.due(seconds(0)).empty());
    EXPECT_TRUE(sensors.due(seconds(10)).empty());
}

TEST(SensorSimulation, SendsEveryChannelOncePerPeriodWithoutCatchingUp) {
    SensorSimulation sensors;
    sensors.setMode(SensorMode::Steady);
    // The first Steady call yields one frame per channel, in channel order.
    const auto first = Readings(sensors.due(seconds(1)));
    ASSERT_EQ(first.size(), std::size_t(kSensorChannelCount));
    for (int c = 0; c < kSensorChannelCount; ++c) EXPECT_EQ(first[c].channel, c);
    // Half a period later nothing new is due.
    EXPECT_TRUE(sensors.due(seconds(1) + SensorSimulation::kPeriod / 2).empty());
    // A jump of 59 s yields one period's frames, not the backlog of every period skipped.
    EXPECT_EQ(sensors.due(seconds(60)).size(),
              std::size_t(kSensorChannelCount));  // one period only
    // Steady readings repeat their value from period to period.
    EXPECT_EQ(Readings(sensors.due(seconds(61)))[0].first, first[0].first);
}

// The simulated port sleeps until this moment.
TEST(SensorSimulation, TellsWhenItsNextFramesAreDue) {
    SensorSimulation sensors;
    EXPECT_FALSE(sensors.nextFrameAt(seconds(1)));
    sensors.setMode(SensorMode::Steady);
    // After frames go out at t the next are due at t + kPeriod; after a jump the schedule restarts
    // from the jump's time.
    EXPECT_EQ(sensors.nextFrameAt(seconds(1)), seconds(1));  // the first frames go at once
    sensors.due(seconds(1));
    EXPECT_EQ(sensors.nextFrameAt(seconds(1)), seconds(1) + SensorSimulation::kPeriod);
    sensors.due(seconds(60));
    EXPECT_EQ(sensors.nextFrameAt(seconds(60)), seconds(60) + SensorSimulation::kPeriod);
    sensors.setMode(SensorMode::Off);
    EXPECT_FALSE(sensors.nextFrameAt(seconds(60)));
}

TEST(SensorSimulation, ARandomWalkMovesSlowlyAndStaysInRange) {
    SensorSimulation sensors;
    sensors.setMode(SensorMode::RandomWalk);
    std::vector<SensorReading> before = Readings(sensors.due(seconds(0)));
    // Steps through 2000 periods, asking exactly one period apart each time.
    for (int step = 1; step < 2000; ++step) {
        const auto now = Readings(sensors.due(step * SensorSimulation::kPeriod));
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t c = 0; c < now.size(); ++c) {
            // Each channel moves by at most 3 per period and stays within 0 to kMaxReading.
            EXPECT_LE(std::abs(now[c].first - before[c].first), 3);
            EXPECT_GE(now[c].first, 0);
            EXPECT_LE(now[c].first, SensorSimulation::kMaxReading);
        }
        before = now;
    }
}

TEST(SensorSimulation, ReplaysTheValidFramesOfARecordingInALoop) {
    std::vector<std::uint8_t> recording;
    for (int c : {1, 4}) {
        // Readings 100 + c, so channel 1 reads 101 and channel 4 reads 104.
        const SensorFrame frame = EncodeSensorFrame(c, static_cast<std::uint16_t>(100 + c), 0);
        recording.insert(recording.end(), frame.begin(), frame.end());
    }
    recording.insert(recording.end(), {0xA3, 0x9A, 0x29, 0, 0, 0, 0, 0, 0});  // no such channel
    recording.push_back(0xA3);                                                // a torn last frame
    SensorSimulation sensors;
    ASSERT_TRUE(sensors.setRecording(recording));
    // Only the two valid frames are kept from the recording.
    EXPECT_EQ(sensors.recordingFrames(), 2u);
    sensors.setMode(SensorMode::Replay);
    // Replay fills every channel slot by cycling through the kept frames: 101, 104, 101, and so
    // on.
    const auto readings = Readings(sensors.due(seconds(0)));
    ASSERT_EQ(readings.size(), std::size_t(kSensorChannelCount));
    EXPECT_EQ(readings[0].first, 101);
    EXPECT_EQ(readings[1].first, 104);
    EXPECT_EQ(readings[2].first, 101);

    // A recording with no valid frame is refused.
    EXPECT_FALSE(sensors.setRecording({0x01, 0x02}));
}

}  // namespace
}  // namespace lumetra
