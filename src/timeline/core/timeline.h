// SPDX-License-Identifier: GPL-3.0-or-later
// What the device will play, record by record: each regular segment's place on the session's
// time line and its channel, pitch and option values as its 12 device bytes carry them, next
// to what the table shows where the two differ. Special records take no time.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "devicelink/core/segment_values.h"
#include "session/core/biofeedback_block.h"
#include "session/core/segment_record.h"
#include "session/core/supplemental_block.h"

namespace lumetra {

// The curves of a timeline, in the order of its legend.
enum class TimelineCurve { Ch1Freq, Ch2Freq, Ch1Brite, Ch2Brite, Pitch };
inline constexpr int kTimelineCurveCount = 5;
const char* CurveName(TimelineCurve curve);  // "Ch 1 Hz" …

// The ends of one curve over one segment, as played.
struct CurveEnds {
    double start = 0;
    double finish = 0;
};

// A typed value the device cannot play as typed: the typed and the played value.
struct PlayedDifference {
    std::string what;  // "time", "Ch 1 start Hz", …
    std::string typed;
    std::string played;
};

struct TimelineRecord {
    int segment = 0;  // 1-based record number
    SegmentKind kind = SegmentKind::Regular;
    long long startTenths = 0;     // when the device starts it
    long long durationTenths = 0;  // TimeCode × 4^scale; 0 for special records
    std::string typedTime;         // the time text as stored, trimmed
    SegmentEnds ends;              // the device bytes decoded (regular records)
    int soundTable = 1;            // 1 to 4
    bool binauralBeat = false;
    bool dualLfos = false;
    bool lightSoftOn = false;
    bool lightSoftOff = false;
    bool soundSoftOn = false;
    bool soundSoftOff = false;
    std::vector<PlayedDifference> differences;
    // A supplemental record's commands, a biofeedback pair's settings (on both its records).
    std::optional<SupplementalSettings> supplemental;
    std::optional<BiofeedbackSettings> biofeedback;
    // For the regular segment after a biofeedback pair (unless it is exempt from control):
    // the pair's settings, whose sensors may steer it.
    std::optional<BiofeedbackSettings> steeredBy;

    bool isRegular() const { return kind == SegmentKind::Regular; }
    long long finishTenths() const { return startTenths + durationTenths; }
    CurveEnds curve(TimelineCurve curve) const;
};

struct Timeline {
    std::vector<TimelineRecord> records;  // record n at index n - 1
    long long totalTenths = 0;

    // The record that plays at `tenths` (a regular one, or the last one at the end); 0 when
    // the session is empty. A special record never plays, so it is never the answer.
    int segmentAt(long long tenths) const;
};

// Typed and played values in the differences use `decimalSep`.
Timeline BuildTimeline(const std::vector<SegmentRecord>& records, char decimalSep = '.');

// Tenths as a number with one decimal: 1253 gives "125.3".
std::string TenthsText(long long tenths, char decimalSep = '.');

// The highest value a curve can take, for its axis: 51.1 Hz, 15, 630.
double CurveCeiling(TimelineCurve curve);

}  // namespace lumetra
