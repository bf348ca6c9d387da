// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/core/number_text.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// "19:56.8": minutes, two digits of seconds and the tenth.
std::string MinutesText(long long tenths, char sep) {
    char text[32];
    // Example: 11968 tenths gives 11968 / 600 = 19 minutes, then 568 / 10 = 56 seconds, and 8
    // tenths.
    std::snprintf(text, sizeof text, "%lld:%02lld%c%lld", tenths / 600, tenths % 600 / 10, sep, tenths % 10);
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Empty text, or text of spaces only, becomes empty.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Where the typed fields of a regular record ask for what the device bytes cannot carry.
std::vector<PlayedDifference> Differences(const SegmentRecord& r, const TimelineRecord& t, char sep) {
    std::vector<PlayedDifference> found;
    const double typedTenths = SegTimeTenths(r.SegTime);
    // The typed time, rounded to whole tenths, is compared with the duration the device will play.
    if (std::llround(typedTenths) != t.durationTenths)
        found.push_back({"time", t.typedTime, MinutesText(t.durationTenths, sep)});
    struct Field {
        const char* what;
        double typed;
        int played;
        bool tenths;  // played in tenths: a frequency
    };
    const Field fields[] = {{"Ch 1 start Hz", r.Ch1FreqStart, t.ends.ch1.startTenthsHz, true},
                            {"Ch 1 finish Hz", r.Ch1FreqFinish, t.ends.ch1.finishTenthsHz, true},
                            {"Ch 2 start Hz", r.Ch2FreqStart, t.ends.ch2.startTenthsHz, true},
                            {"Ch 2 finish Hz", r.Ch2FreqFinish, t.ends.ch2.finishTenthsHz, true},
                            {"Ch 1 start brightness", double(r.Ch1BriteStart), t.ends.ch1.startBrightness, false},
                            {"Ch 1 finish brightness", double(r.Ch1BriteFinish), t.ends.ch1.finishBrightness, false},
                            {"Ch 2 start brightness", double(r.Ch2BriteStart), t.ends.ch2.startBrightness, false},
                            {"Ch 2 finish brightness", double(r.Ch2BriteFinish), t.ends.ch2.finishBrightness, false},
                            {"start pitch", double(r.PitchStart), t.ends.pitchStartHz, false},
                            {"finish pitch", double(r.PitchFinish), t.ends.pitchFinishHz, false}};
    for (const Field& f : fields) {
        // Single-precision tenths are not whole numbers; a hundredth of a tenth is noise.
        const double played = f.tenths ? f.played / 10.0 : f.played;
        if (std::abs(f.typed - played) < 0.001) continue;
        found.push_back({f.what,
                         f.tenths ? FormatSingle(static_cast<float>(f.typed), sep) : std::to_string(static_cast<int>(f.typed)),
                         f.tenths ? TenthsText(f.played, sep) : std::to_string(f.played)});
    }
    return found;
}

TimelineRecord RecordEntry(const SegmentRecord& r, int n, char sep) {
    // Supplemental records decode their block from the first kSupplementalBlockSize bytes of the
    // device code. Other special records keep only their number, kind and typed time. Only regular
    // records get ends, a duration, a sound table, flags and differences.
    TimelineRecord t;
    t.segment = n;
    t.kind = r.kind();
    t.typedTime = Trimmed(r.segTimeText());
    if (t.kind == SegmentKind::Supplemental) {
        SupplementalData data{};
        const DeviceCode code = r.deviceCode();
        std::copy_n(code.begin(), kSupplementalBlockSize, data.begin());
        t.supplemental = DecodeSupplemental(data);
        return t;
    }
    if (!t.isRegular()) return t;
    t.ends = DecodeSegmentEnds(r);
    t.durationTenths = DeviceTenths(r);
    t.soundTable = SoundTableNumber(r);
    // OptFlagsA: 0x04 and 0x08 are the sound's soft off and soft on, 0x10 and 0x20 the light's,
    // and 0x40 the binaural beat. Bit 0x01 of KindFlags marks dual LFOs.
    t.soundSoftOff = r.OptFlagsA & 0x04;
    t.soundSoftOn = r.OptFlagsA & 0x08;
    t.lightSoftOff = r.OptFlagsA & 0x10;
    t.lightSoftOn = r.OptFlagsA & 0x20;
    t.binauralBeat = r.OptFlagsA & 0x40;
    t.dualLfos = r.KindFlags & 0x01;
    t.differences = Differences(r, t, sep);
    return t;
}

// When set on a regular segment, this bit keeps a preceding biofeedback pair from being attached
// as steeredBy.
constexpr std::uint8_t kNoBiofeedbackControl = 0x40;  // OptFlagsB

}  // namespace

const char* CurveName(TimelineCurve curve) {
    static constexpr const char* kNames[] = {"Ch 1 Hz", "Ch 2 Hz", "Ch 1 brightness", "Ch 2 brightness",
                                             "Pitch"};
    // Indexed by the enum's value, so the names follow the order of TimelineCurve.
    return kNames[static_cast<int>(curve)];
}

double CurveCeiling(TimelineCurve curve) {
    // The top of each curve's scale, in the units curve() returns. A value outside the enum gets
    // 1.
    switch (curve) {
    case TimelineCurve::Ch1Freq:
    case TimelineCurve::Ch2Freq: return 51.1;
    case TimelineCurve::Ch1Brite:
    case TimelineCurve::Ch2Brite: return 15;
    case TimelineCurve::Pitch: return 630;
    }
    return 1;
}

CurveEnds TimelineRecord::curve(TimelineCurve c) const {
    switch (c) {
    case TimelineCurve::Ch1Freq: return {ends.ch1.startTenthsHz / 10.0, ends.ch1.finishTenthsHz / 10.0};
    case TimelineCurve::Ch2Freq: return {ends.ch2.startTenthsHz / 10.0, ends.ch2.finishTenthsHz / 10.0};
    case TimelineCurve::Ch1Brite:
        return {static_cast<double>(ends.ch1.startBrightness), static_cast<double>(ends.ch1.finishBrightness)};
    case TimelineCurve::Ch2Brite:
        return {static_cast<double>(ends.ch2.startBrightness), static_cast<double>(ends.ch2.finishBrightness)};
    case TimelineCurve::Pitch:
        return {static_cast<double>(ends.pitchStartHz), static_cast<double>(ends.pitchFinishHz)};
    }
    return {};
}

int Timeline::segmentAt(long long tenths) const {
    // Special records take no time, so the first record not finished by `tenths` is the
    // regular one that plays then.
    const auto playing = std::partition_point(records.begin(), records.end(),
                                              [&](const TimelineRecord& r) { return r.finishTenths() <= tenths; });
    const auto isRegular = [](const TimelineRecord& r) { return r.isRegular(); };
    // The partition point relies on finish times never decreasing in record order.
    const auto regular = std::find_if(playing, records.end(), isRegular);
    if (regular != records.end()) return regular->segment;
    // Past the end of the session, the last regular segment is returned. The result is 0 when
    // there is no regular segment.
    const auto last = std::find_if(records.rbegin(), records.rend(), isRegular);
    return last != records.rend() ? last->segment : 0;
}

std::string TenthsText(long long tenths, char decimalSep) {
    char text[32];
    // Example: 123 gives "12", the separator, then "3".
    std::snprintf(text, sizeof text, "%lld%c%lld", tenths / 10, decimalSep, tenths % 10);
    return text;
}

Timeline BuildTimeline(const std::vector<SegmentRecord>& records, char decimalSep) {
    Timeline timeline;
    timeline.records.reserve(records.size());
    // Each record starts where the previous one finished. Only regular records are given a
    // duration by RecordEntry.
    long long clock = 0;
    std::optional<BiofeedbackSettings> pending;  // the last pair's settings, for the next regular segment
    for (std::size_t i = 0; i < records.size(); ++i) {
        TimelineRecord t = RecordEntry(records[i], static_cast<int>(i) + 1, decimalSep);
        t.startTenths = clock;
        clock += t.durationTenths;
        // A first biofeedback record is read together with the record after it. A second one
        // copies its partner's settings only if the record before it is a first one. The next
        // regular segment takes the pending settings as steeredBy unless it carries
        // kNoBiofeedbackControl. Either way the pending settings are then cleared, so at most one
        // segment is steered per pair.
        if (t.kind == SegmentKind::Biofeedback1 && i + 1 < records.size())
            pending = t.biofeedback = LoadBiofeedback(records[i], records[i + 1]);
        else if (t.kind == SegmentKind::Biofeedback2 && i > 0 && timeline.records.back().kind == SegmentKind::Biofeedback1)
            t.biofeedback = timeline.records.back().biofeedback;
        else if (t.isRegular()) {
            if (pending && !(records[i].OptFlagsB & kNoBiofeedbackControl)) t.steeredBy = pending;
            pending.reset();
        }
        timeline.records.push_back(std::move(t));
    }
    timeline.totalTenths = clock;
    return timeline;
}

}  // namespace lumetra
