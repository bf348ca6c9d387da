// SPDX-License-Identifier: GPL-3.0-or-later
#include "range_edits_range.h"

#include <algorithm>
#include <optional>

#include "common/core/number_text.h"

namespace lumetra {

namespace {

// Clamping before the cast keeps the conversion to int defined; a caption reading 3e12 becomes
// 1000000000.
constexpr double kCaptionLimit = 1e9;  // keeps absurd captions inside an int

int CaptionValue(double value) {
    return static_cast<int>(RoundHalfEven(std::clamp(value, -kCaptionLimit, kCaptionLimit)));
}

// Per the header, a caption with no leading number reads as 0, which the start check then raises
// to 1.
int PlainCaptionValue(const std::string& caption) { return CaptionValue(LeadingNumber(caption)); }

// Whatever the captions held, the range ends inside 1 … total.
RecordRange Confine(int start, int finish, int total) {
    // An empty session gives the empty range {1, 0}, so the edit touches nothing.
    if (total < 1) return {1, 0};
    start = std::clamp(start, 1, total);
    // The start is clamped first so that it becomes the finish's lower bound; with total 5, start
    // 9 and finish 12, both end as 5.
    finish = std::clamp(finish, start, total);
    return {start, finish};
}

void Report(RepairedRange& out, LogNote note, bool showBox) {
    if (showBox) out.boxes.push_back({"", {note.context + note.message}});
    out.log.push_back(std::move(note));
}

}  // namespace

RepairedRange RepairMassChangeRange(const RangeCaptions& captions, int total) {
    const std::string context = " : DoMassChange";
    RepairedRange out;
    int start = PlainCaptionValue(captions.start);
    int finish = PlainCaptionValue(captions.finish);
    // The finish is checked against the total before the start is raised; with total 10 and
    // captions "15" and "20", finish becomes 10, then 15 because it is below the start, and
    // Confine gives 10 … 10.
    if (finish > total) {
        out.log.push_back({context, "Val(lblFinSeg) > TotalNumbrOfRecrds"});
        finish = total;
    }
    if (start < 1) {
        out.log.push_back({context, "Val(lblStrtSeg) < 1"});
        start = 1;
    }
    if (finish < start) {
        out.log.push_back({context, "Val(lblFinSeg) < Val(lblStrtSeg)"});
        finish = start;
    }
    out.range = Confine(start, finish, total);
    return out;
}

RepairedRange RepairSoundTableRange(const RangeCaptions& captions, int total) {
    const std::string context = "<optSndTable-MouseDown>";
    RepairedRange out;
    int start = PlainCaptionValue(captions.start);
    int finish = PlainCaptionValue(captions.finish);
    if (finish > total) {
        // This finding and the start-after-finish one also get a message box; a start below 1 goes
        // only to the log.
        Report(out, {context, " 'lblFinSeg' > " + std::to_string(total)}, true);
        finish = total;
    }
    if (start < 1) {
        out.log.push_back({context, " 'lblStrtSeg' < 1 = "});
        start = 1;
    }
    if (start > finish) {
        Report(out, {context, " 'lblStrtSeg' > 'lblFinSeg' "}, true);
        finish = start;
    }
    out.range = Confine(start, finish, total);
    return out;
}

RepairedRange CheckOptionCopyRange(const RangeCaptions& captions, int total, char decimalSep) {
    auto refuse = [](std::string message) {
        // A refusal returns the empty range {1, 0}, so EditRange changes nothing; the one log note
        // is the only trace, with no box.
        return RepairedRange{{1, 0}, {{"chkSegCtrl_MouseDown ", std::move(message)}}, {}};
    };
    // The captions are parsed in the given number format, then rounded through CaptionValue;
    // nothing is clamped or repaired afterwards.
    std::optional<double> start = ParseNumber(captions.start, decimalSep);
    if (!start) return refuse(" 'lblStrtSeg.Caption' is not numeric. ");
    std::optional<double> finish = ParseNumber(captions.finish, decimalSep);
    if (!finish) return refuse(" 'lblFinSeg.Caption' is not numeric. ");
    int first = CaptionValue(*start);
    int last = CaptionValue(*finish);
    if (first < 1) return refuse(" 'lblStrtSeg' < 1.");
    if (last > total) return refuse(std::to_string(total) + " 'lblFinSeg' > 'TotalNumbrOfRecrds'.");
    if (first > last) return refuse(" 'lblStrtSeg' > 'lblFinSeg'.");
    return {{first, last}, {}, {}};
}

}  // namespace lumetra
