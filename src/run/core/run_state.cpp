// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_state.h"

#include <algorithm>
#include <utility>

#include "devicelink/core/live_messages.h"
#include "session/core/segment_coding.h"

namespace lumetra {

std::string RunningSegmentText(int segNum) {
    // 0 gives "Running Segment -Buffer", 7 gives "Running Segment -7".
    return "Running Segment -" + (segNum == 0 ? std::string("Buffer") : std::to_string(segNum));
}

double RunDurationSeconds(const SegmentRecord& record) {
    // Tenths to seconds: 25 tenths play 2.5 s.
    return static_cast<double>(DeviceTenths(record)) / 10.0;
}

void SegmentRun::start(std::vector<SegmentRecord> records) {
    if (records.empty()) return;
    records_ = std::move(records);
    segmentDuration_ = 0;
    segmentStart_ = 0;
    nextRecord_ = 1;
    // Marked done so that the next tick sends record 1 at once instead of waiting out a segment.
    segmentDone_ = true;
    // A delay left over from a cancelled run must not hold up this one.
    pacing_.repeatDelayActive = false;
    pacing_.repeatDelayTicks = 0;
    pacing_.active = true;
}

std::vector<MessageBytes> SegmentRun::tick(double now, const RepeatSettings& repeat) {
    std::vector<MessageBytes> messages;
    // Nothing steps while the run is off or its repeat delay counts down.
    if (!pacing_.active || pacing_.repeatDelayActive) return messages;
    if (segmentDone_) {
        segmentDone_ = false;
        if (nextRecord_ > records_.size()) {
            messages.push_back(endPass(repeat));
            return messages;
        }
        messages.push_back(sendNext(now));
    }
    // The clock is the time of day: a segment that plays across midnight counts on from 0.
    double elapsed = now - segmentStart_;
    // Across midnight: started at 86390 and now 5, elapsed is 5 − 86390 + 86400 = 15 s.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    status_.secondsIntoSegment = std::min(elapsed, segmentDuration_);
    // The division happens only when elapsed is below the duration, so a 0-second special record
    // never divides by zero: it is done on the tick that sent it, and the next record goes on the
    // following tick.
    if (elapsed < segmentDuration_)
        status_.progress = std::clamp(static_cast<int>(elapsed * 100 / segmentDuration_), 0, 100);
    else
        segmentDone_ = true;
    return messages;
}

MessageBytes SegmentRun::sendNext(double now) {
    const bool first = nextRecord_ == 1;
    const SegmentRecord& record = records_[nextRecord_ - 1];
    if (first) {
        status_.visible = true;
        status_.runButtonsEnabled = false;
    }
    segmentDuration_ = RunDurationSeconds(record);
    segmentStart_ = now;
    status_.progress = 0;
    status_.label = RunningSegmentText(record.SegNum);
    status_.segment = record.SegNum;
    ++nextRecord_;
    // Only record 1 of each pass goes with the first flag, since nextRecord_ returns to 1 when the
    // run repeats.
    return RunSegmentMessage(record.deviceCode(), first);
}

MessageBytes SegmentRun::endPass(const RepeatSettings& repeat) {
    status_.visible = false;
    if (repeat.noRepeat) {
        stop();
    } else {
        nextRecord_ = 1;
        // Slider 3 waits 3 × 100 = 300 ticks; the end message is returned whether or not the run
        // repeats.
        pacing_.repeatDelayTicks = repeat.delay * kRepeatDelayTicksPerStep;
        pacing_.repeatDelayActive = true;
    }
    return EndLiveControlMessage();
}

void SegmentRun::cancel() {
    stop();
    status_.visible = false;
}

void SegmentRun::stop() {
    segmentDone_ = false;
    pacing_.active = false;
    pacing_.repeatDelayActive = false;
    pacing_.repeatDelayTicks = 0;
    records_.clear();
    status_.runButtonsEnabled = true;
}

}  // namespace lumetra
