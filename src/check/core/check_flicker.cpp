// SPDX-License-Identifier: GPL-3.0-or-later
// Bright light flicker in the band that most often provokes seizures in photosensitive
// people, for longer than the threshold without a break. Frequency and brightness run in
// straight lines from a segment's start to its finish, so each channel is in the band and
// bright over one stretch of the segment at most; exposure runs on across segments while
// it reaches one segment's end and the next one's start.
#include <algorithm>
#include <string>

#include "check_parts.h"
#include "played_segment.h"

namespace lumetra {
namespace {

struct Stretch {
    double from = 0;  // fractions of the segment, from <= to when not empty
    double to = 1;
    bool empty() const { return from > to; }
};

// Where start + (finish - start)·t >= limit (or <= limit), t in [0, 1].
Stretch AtLeast(double start, double finish, double limit, bool atMost = false) {
    if (atMost) return AtLeast(-start, -finish, -limit);
    constexpr double kEps = 1e-9;
    const double slope = finish - start;
    if (std::abs(slope) < kEps) return start + kEps >= limit ? Stretch{} : Stretch{1, 0};
    const double t = (limit - start) / slope;
    return slope > 0 ? Stretch{std::max(0.0, t), 1} : Stretch{0, std::min(1.0, t)};
}

Stretch Both(Stretch a, Stretch b) {
    return {std::max(a.from, b.from), std::min(a.to, b.to)};
}

Stretch Exposed(const PlayedChannel& c, const CheckThresholds& t) {
    Stretch s = AtLeast(c.startHz, c.finishHz, t.flickerLowHz);
    s = Both(s, AtLeast(c.startHz, c.finishHz, t.flickerHighHz, true));
    return Both(s, AtLeast(c.startBrightness, c.finishBrightness, t.brightBrightness));
}

struct Run {
    int first = 0, last = 0;
    double tenths = 0;
    bool open = false;  // the exposure reaches the end of segment `last`
};

void Report(const Run& run, const CheckInput& in, std::vector<Finding>& out) {
    if (!(run.tenths > in.thresholds.flickerSeconds * 10 + 1e-6)) return;
    Finding f = MakeFinding(FindingCode::FlickerBand, run.first, run.last,
                            "bright flicker between " +
                                OneDecimal(in.thresholds.flickerLowHz, in.decimalSep) + " and " +
                                OneDecimal(in.thresholds.flickerHighHz, in.decimalSep) +
                                " Hz for " + OneDecimal(run.tenths / 10, in.decimalSep) + " s");
    f.values = {{"seconds", run.tenths / 10}};
    out.push_back(std::move(f));
}

}  // namespace

void CheckFlicker(const CheckInput& in, std::vector<Finding>& out) {
    Run run;
    const int total = static_cast<int>(in.records.size());
    for (int n = 1; n <= total; ++n) {
        if (!in.records[n - 1].isRegular()) continue;
        const PlayedSegment p = PlayedOf(in.derived[n - 1]);
        Stretch s{1, 0};
        if (p.lightActive && p.tenths > 0) {
            // Either channel flickering counts; the two stretches joined where they meet.
            Stretch a = Exposed(p.channel[0], in.thresholds),
                    b = Exposed(p.channel[1], in.thresholds);
            if (a.empty())
                s = b;
            else if (b.empty())
                s = a;
            else if (a.from <= b.to && b.from <= a.to)
                s = {std::min(a.from, b.from), std::max(a.to, b.to)};
            else
                s = a.to - a.from >= b.to - b.from ? a : b;  // apart: the longer one
        }
        const bool continues = run.open && !s.empty() && s.from <= 1e-9;
        if (!continues) {
            Report(run, in, out);
            run = Run{};
        }
        if (s.empty()) continue;
        if (!continues) run.first = n;
        run.last = n;
        run.tenths += (s.to - s.from) * static_cast<double>(p.tenths);
        run.open = s.to >= 1 - 1e-9;
        if (!run.open) {
            Report(run, in, out);
            run = Run{};
        }
    }
    Report(run, in, out);
}

}  // namespace lumetra
