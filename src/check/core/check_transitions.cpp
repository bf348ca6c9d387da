// SPDX-License-Identifier: GPL-3.0-or-later
// The step from one regular segment's finish to the next one's start (special segments
// between them play no time): a frequency jump, or a channel going from dark to bright.
#include <cmath>
#include <string>

#include "check_parts.h"
#include "played_segment.h"

namespace lumetra {
namespace {

// Member-pointer tables indexed by channel (0 or 1), so the loops can read or write a channel's
// field by number.
float SegmentRecord::*const kStartHz[2] = {&SegmentRecord::Ch1FreqStart,
                                           &SegmentRecord::Ch2FreqStart};
float SegmentRecord::*const kFinishHz[2] = {&SegmentRecord::Ch1FreqFinish,
                                            &SegmentRecord::Ch2FreqFinish};
std::uint8_t SegmentRecord::*const kStartBrightness[2] = {&SegmentRecord::Ch1BriteStart,
                                                          &SegmentRecord::Ch2BriteStart};

std::string Between(int from, int to) {
    return " from segment " + std::to_string(from) + " to " + std::to_string(to);
}

// from and to are the 1-based numbers of consecutive regular segments. The jumps are measured on
// the played values decoded from the derived records, not on the typed fields.
void CheckStep(const CheckInput& in, int from, int to, std::vector<Finding>& out) {
    const int total = static_cast<int>(in.records.size());
    const PlayedSegment a = PlayedOf(in.derived[from - 1]);
    const PlayedSegment b = PlayedOf(in.derived[to - 1]);
    const SegmentRecord& before = in.records[from - 1];
    const bool beforeDual = (before.KindFlags & 0x03) != 0;

    // A copy of segment `to`, edited for each jumping channel and then re-derived as the fix.
    SegmentRecord smooth = in.records[to - 1];
    std::string list;
    std::vector<std::pair<std::string, double>> values;
    // Channel 2 of a segment without dual options follows channel 1: its jump is channel 1's.
    const int channels = (smooth.KindFlags & 0x03) != 0 ? 2 : 1;
    for (int c = 0; c < channels; ++c) {
        const double jump = b.channel[c].startHz - a.channel[c].finishHz;
        // The negated test skips a NaN jump. The 1e-6 keeps a jump equal to the threshold from
        // triggering. For example, a finish of 10.0 and a start of 15.1 against a threshold of 5
        // gives 5.1, which is flagged.
        if (!(std::fabs(jump) > in.thresholds.abruptFrequencyHz + 1e-6)) continue;
        const std::string ch = "Ch " + std::to_string(c + 1);
        list += (list.empty() ? "" : ", ") + ch + " " +
                OneDecimal(a.channel[c].finishHz, in.decimalSep) + " to " +
                OneDecimal(b.channel[c].startHz, in.decimalSep) + " Hz";
        values.emplace_back("Ch" + std::to_string(c + 1) + "Jump", jump);
        // The new start comes from the stored finish of segment `from`. When `from` has no dual
        // options, its channel 2 plays channel 1, so Ch1FreqFinish is used.
        smooth.*kStartHz[c] = before.*kFinishHz[c == 1 && !beforeDual ? 0 : c];
    }
    if (!list.empty()) {
        Finding f = MakeFinding(FindingCode::AbruptFrequency, from, to,
                                "frequency jumps" + Between(from, to) + ": " + list);
        f.values = std::move(values);
        f.fixCaption = "Start segment " + std::to_string(to) + " at the frequency segment " +
                       std::to_string(from) + " ends on";
        f.fixEdits.push_back({to, DerivedRecord(smooth, to, total)});
        out.push_back(std::move(f));
    }

    // The brightness fix starts again from the unedited record, so the frequency fix and the
    // brightness fix are separate edits.
    SegmentRecord soft = in.records[to - 1];
    list.clear();
    values.clear();
    // Both channels are always checked. PlayedOf leaves brightness at 0 when light is off, so such
    // a finish counts as dark. For example, a finish of 1 and a start of 12 against thresholds 2
    // and 10 is flagged, and the fix starts at 1.
    for (int c = 0; c < 2; ++c) {
        const int dark = a.channel[c].finishBrightness;
        const int bright = b.channel[c].startBrightness;
        if (dark > in.thresholds.darkBrightness || bright < in.thresholds.brightBrightness)
            continue;
        list += (list.empty() ? "" : ", ") + ("Ch " + std::to_string(c + 1)) + " " +
                std::to_string(dark) + " to " + std::to_string(bright);
        values.emplace_back("Ch" + std::to_string(c + 1) + "From", dark);
        values.emplace_back("Ch" + std::to_string(c + 1) + "To", bright);
        soft.*kStartBrightness[c] = static_cast<std::uint8_t>(dark);
    }
    if (!list.empty()) {
        Finding f = MakeFinding(FindingCode::AbruptBrightness, from, to,
                                "dark to bright" + Between(from, to) + ": " + list);
        f.values = std::move(values);
        f.fixCaption = "Start segment " + std::to_string(to) + " at the brightness segment " +
                       std::to_string(from) + " ends on";
        f.fixEdits.push_back({to, DerivedRecord(soft, to, total)});
        out.push_back(std::move(f));
    }
}

}  // namespace

// previous 0 means no regular segment has been seen yet. Special segments are skipped, so regular
// 2, special 3, regular 4 is checked as one step from 2 to 4.
void CheckTransitions(const CheckInput& in, std::vector<Finding>& out) {
    int previous = 0;
    const int total = static_cast<int>(in.records.size());
    for (int n = 1; n <= total; ++n) {
        if (!in.records[n - 1].isRegular()) continue;
        if (previous) CheckStep(in, previous, n, out);
        previous = n;
    }
}

}  // namespace lumetra
