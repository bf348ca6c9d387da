// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_tooltip.h"

#include "common/core/number_text.h"

namespace lumetra {
namespace {

// Minutes are not folded into hours, so they can pass 59. The seconds get a leading zero below ten
// seconds: 1253 tenths gives 2 minutes and 53 tenths, "5.3", written as "2:05.3".
std::string Clock(long long tenths, char sep) {
    const long long minutes = tenths / 600;
    const std::string seconds = TenthsText(tenths % 600, sep);
    return std::to_string(minutes) + ":" + (tenths % 600 < 100 ? "0" : "") + seconds;
}

// Equal ends give one value. Unequal ends give "start to finish". The unit follows the last value
// only, for example "10.0 to 12.5 Hz".
std::string Ends(double start, double finish, const std::string& unit, auto text) {
    return start == finish ? text(start) + unit : text(start) + " to " + text(finish) + unit;
}

// One line per function a sensor steers: "LFO #1 by EDR 1 from 2 to 12".
std::string SensorLines(const BiofeedbackSettings& s, const std::string& lead, char sep) {
    // Functions whose sensor is 0 are skipped. Each line begins with "\n", so callers append the
    // result straight after their last line. With no sensor set, the result is empty.
    std::string text;
    for (int i = 0; i < kBiofeedbackFunctionCount; ++i) {
        const auto f = static_cast<BiofeedbackFunction>(i);
        if (s[f].sensor == 0) continue;
        text += "\n" + lead + FunctionName(f) + " by " + SensorName(s[f].sensor) + " from " +
                FormatSingle(static_cast<float>(s.startValue(f)), sep) + " to " +
                FormatSingle(static_cast<float>(s.finishValue(f)), sep);
    }
    return text;
}

std::string Regular(const TimelineRecord& r, char sep) {
    // Hz values are rounded half up to the nearest tenth before formatting: 12.46 × 10 + 0.5 =
    // 125.1, truncated to 125, shows as "12.5". Brightness and pitch values are truncated to whole
    // numbers.
    const auto hz = [sep](double v) { return TenthsText(static_cast<long long>(v * 10 + 0.5), sep); };
    const auto whole = [](double v) { return std::to_string(static_cast<int>(v)); };
    std::string text = "Segment " + std::to_string(r.segment) + ": " + Clock(r.startTenths, sep) + " to " +
                       Clock(r.finishTenths(), sep) + " (" + TenthsText(r.durationTenths, sep) + " s)";
    struct Channel {
        const char* name;
        TimelineCurve freq;
        TimelineCurve brite;
    };
    // Both channels share one line format and differ only in the curves they read.
    for (const Channel& c : {Channel{"Ch 1", TimelineCurve::Ch1Freq, TimelineCurve::Ch1Brite},
                             Channel{"Ch 2", TimelineCurve::Ch2Freq, TimelineCurve::Ch2Brite}}) {
        const CurveEnds f = r.curve(c.freq);
        const CurveEnds b = r.curve(c.brite);
        text += "\n" + std::string(c.name) + ": " + Ends(f.start, f.finish, " Hz", hz) + ", brightness " +
                Ends(b.start, b.finish, "", whole);
    }
    const CurveEnds p = r.curve(TimelineCurve::Pitch);
    text += "\nPitch " + Ends(p.start, p.finish, "", whole) + ", sound table " + std::to_string(r.soundTable);
    std::string options;
    // Set options are joined with ", " in this fixed order. The options line is added only when at
    // least one option is set.
    for (const auto& [on, name] : {std::pair{r.binauralBeat, "binaural beat"}, std::pair{r.dualLfos, "dual LFOs"},
                                   std::pair{r.lightSoftOn, "light soft on"}, std::pair{r.lightSoftOff, "light soft off"},
                                   std::pair{r.soundSoftOn, "sound soft on"}, std::pair{r.soundSoftOff, "sound soft off"}})
        if (on) options += (options.empty() ? "" : ", ") + std::string(name);
    if (!options.empty()) text += "\n" + options;
    // Each difference adds one line giving the played value first and the typed value in brackets.
    for (const PlayedDifference& d : r.differences)
        text += "\nPlays " + d.what + " " + d.played + " (typed " + d.typed + ")";
    if (r.steeredBy) text += SensorLines(*r.steeredBy, "Steered: ", sep);
    return text;
}

// Called only when the record carries supplemental settings, as TimelineTooltip checks. Every
// parameter is listed, and inactive ones are marked rather than left out.
std::string Supplemental(const TimelineRecord& r, char sep) {
    std::string text = "Supplemental segment " + std::to_string(r.segment) + " at " + Clock(r.startTenths, sep);
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        const auto p = static_cast<SupplementalParameter>(i);
        text += "\n" + std::string(SupplementalCaption(p)) + " " + r.supplemental->text(p, sep) +
                (r.supplemental->isActive(p) ? "" : " (not active)");
    }
    return text;
}

std::string Biofeedback(const TimelineRecord& r, char sep) {
    // A pair is always named by its first record. A Biofeedback2 record numbered 8 names segments
    // 7 and 8; a Biofeedback1 record numbered 7 does the same.
    const int first = r.kind == SegmentKind::Biofeedback1 ? r.segment : r.segment - 1;
    std::string text = "Biofeedback segments " + std::to_string(first) + " and " + std::to_string(first + 1) +
                       " at " + Clock(r.startTenths, sep);
    // Without settings, no sensor lines follow, only the broken-pair notice.
    if (!r.biofeedback) return text + "\nBroken pair: the device cannot use it";
    text += SensorLines(*r.biofeedback, "", sep);
    return text;
}

}  // namespace

// A supplemental record without settings gets an empty tooltip. The return after the switch covers
// a kind value outside the enum.
std::string TimelineTooltip(const TimelineRecord& record, char decimalSep) {
    switch (record.kind) {
    case SegmentKind::Regular: return Regular(record, decimalSep);
    case SegmentKind::Supplemental:
        return record.supplemental ? Supplemental(record, decimalSep) : std::string();
    case SegmentKind::Biofeedback1:
    case SegmentKind::Biofeedback2: return Biofeedback(record, decimalSep);
    }
    return {};
}

}  // namespace lumetra
