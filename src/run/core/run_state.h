// SPDX-License-Identifier: GPL-3.0-or-later
// Running segments on the device, one step per timer tick: each record is sent when the one
// before it has played for its device duration, a pass ends with the end-of-live-control
// message, and the run repeats after a delay unless "Don't repeat" is checked.
#pragma once

#include <string>
#include <vector>

#include "devicelink/core/device_message.h"
#include "devicelink/core/tick_duties.h"
#include "session/core/segment_record.h"

namespace lumetra {

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr int kRepeatDelayTicksPerStep = 100;  // per step of the delay slider

// The repeat settings of the repeat-delay frame, read when a pass ends.
struct RepeatSettings {
    bool noRepeat = false;  // "Don't repeat"
    int delay = 0;          // the delay slider, 0 to 10
};

// What the run's status frame and the run buttons show.
struct RunStatus {
    bool visible = false;  // the status frame shown
    int progress = 0;      // the segment's bar, 0 to 100
    std::string label;     // which segment runs
    bool runButtonsEnabled = true;
    // While a segment plays: its number and how far into it the run has got.
    int segment = 0;
    double secondsIntoSegment = 0;
};

// "Running Segment -" and the segment number, or "Buffer" for the editor buffer (number 0).
std::string RunningSegmentText(int segNum);

// A segment's playing time in seconds: TimeCode × 4^scale tenths; 0 for a special record,
// which the device takes at once.
double RunDurationSeconds(const SegmentRecord& record);

// The run whose pacing between ticks is `pacing`, in the state of the tick that steps it.
class SegmentRun {
public:
    explicit SegmentRun(RunPacing& pacing) : pacing_(pacing) {}

    // A run button: the records of the run file, record 1 first. Nothing is sent until the
    // next tick. An empty list starts nothing.
    void start(std::vector<SegmentRecord> records);

    // The run's step on a tick, at `now` seconds since midnight. Returns the messages to queue,
    // in order.
    std::vector<MessageBytes> tick(double now, const RepeatSettings& repeat);

    // Cancel, and switching the real-time view on: stops the run without a message;
    // the caller closes the port, which tells the device.
    void cancel();

    bool active() const { return pacing_.active; }
    const RunStatus& status() const { return status_; }

private:
    MessageBytes sendNext(double now);
    MessageBytes endPass(const RepeatSettings& repeat);
    void stop();

    RunPacing& pacing_;
    std::vector<SegmentRecord> records_;
    bool segmentDone_ = false;        // the segment sent last has played its time
    std::size_t nextRecord_ = 1;      // the record sent next, from 1
    double segmentStart_ = 0;         // seconds since midnight
    double segmentDuration_ = 0;      // seconds
    RunStatus status_;
};

}  // namespace lumetra
