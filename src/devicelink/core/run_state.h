// Running segments on the device, one step per timer tick: each record is sent when the one
// before it has played for its device duration, a pass ends with the end-of-live-control
// message, and the run repeats after a delay unless "Don't repeat" is checked.
#pragma once

#include <string>
#include <vector>

#include "device_message.h"
#include "session/core/segment_record.h"
#include "tick_duties.h"

namespace lumetra {

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr int kRepeatDelayTicksPerStep = 100;  // per step of sldReptDelay

// fraSegRepeatTime, read when a pass ends.
struct RepeatSettings {
    bool noRepeat = false;  // chkNoRepeat
    int delay = 0;          // sldReptDelay, 0 to 10
};

// What fraProgBar1 and the run buttons show.
struct RunStatus {
    bool visible = false;  // fraProgBar1 shown at 1000 twips; hidden at 1410
    int progress = 0;      // ProgressBar1a, 0 to 100
    std::string label;     // Label3a
    bool runButtonsEnabled = true;  // cmdRT(0..2)
    // While a segment plays: its number and how far into it the run has got.
    int segment = 0;
    double secondsIntoSegment = 0;
};

// "Running Segment -" and the segment number, or "Buffer" for the editor buffer (number 0).
std::string RunningSegmentText(int segNum);

// A segment's playing time in seconds: TimeCode × 4^scale tenths; 0 for a special record,
// which the device takes at once.
double RunDurationSeconds(const SegmentRecord& record);

// The run of the window whose Timer1 holds `pacing`.
class SegmentRun {
public:
    explicit SegmentRun(RunPacing& pacing) : pacing_(pacing) {}

    // A run button: the records of the run file, record 1 first. Nothing is sent until the
    // next tick. An empty list starts nothing.
    void start(std::vector<SegmentRecord> records);

    // RunSegmentsTick, at `now` seconds since midnight. Returns the messages to queue, in order.
    std::vector<MessageBytes> tick(double now, const RepeatSettings& repeat);

    // cmdCancel, and switching the real-time view on: stops the run without a message;
    // the caller closes the port, which tells the device.
    void cancel();

    bool active() const { return pacing_.RunActive; }
    const RunStatus& status() const { return status_; }

private:
    MessageBytes sendNext(double now);
    MessageBytes endPass(const RepeatSettings& repeat);
    void stop();

    RunPacing& pacing_;
    std::vector<SegmentRecord> records_;
    bool segmentDone_ = false;        // SegmentDone
    std::size_t nextRecord_ = 1;      // RunSegmentNumber
    double segmentStart_ = 0;         // SegmentStartTime
    double segmentDuration_ = 0;      // SegmentDuration
    RunStatus status_;
};

}  // namespace lumetra
