// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_segments.h"

#include <algorithm>
#include <optional>

#include "common/core/number_text.h"
#include "common/core/time_text.h"
#include "field_kinds.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// A limit pulled into [lo, hi]; NaN counts as lo. Damaged preferences then still give
// values the editor accepts.
double Bounded(double value, double lo, double hi) {
    if (!(value >= lo)) return lo;
    return std::min(value, hi);
}

struct Draw {
    double start;
    double finish;
};

// The lowest and highest value a pair may draw.
struct Bounds {
    double min;
    double max;
};

// Start and finish between the bounds, each from a fresh random number.
Draw DrawPair(const Bounds& bounds, RandomSource& random) {
    const double start = bounds.min + (bounds.max - bounds.min) * random.next();
    const double finish = bounds.min + (bounds.max - bounds.min) * random.next();
    return {start, finish};
}

// Frequencies are truncated to one decimal. Working in tenths keeps a limit such as 4.1,
// stored as 4.0999999, from truncating to 4.0, below the minimum the user set.
std::optional<Bounds> FrequencyTenths(const RandomLimits& limits) {
    if (!limits.enabled()) return std::nullopt;
    const FieldLimits field = LimitsOf(FieldType::Frequency);
    auto tenths = [&](float v) { return RoundHalfEven(Bounded(v, field.min, field.max) * 10); };
    return Bounds{tenths(limits.min), tenths(limits.max)};
}

std::optional<Bounds> FieldBounds(FieldType type, const RandomLimits& limits) {
    if (!limits.enabled()) return std::nullopt;
    const FieldLimits field = LimitsOf(type);
    return Bounds{Bounded(limits.min, field.min, field.max), Bounded(limits.max, field.min, field.max)};
}

// Times fall on half seconds; a limit outside what a segment may last is pulled in.
std::optional<Bounds> TimeTenths(const RandomPrefs& prefs) {
    if (!prefs.timeEnabled()) return std::nullopt;
    auto tenths = [](const PrefsText& text) {
        return Bounded(SegTimeTenths(text), kMinTimeTenths, kMaxTimeTenths);
    };
    return Bounds{tenths(prefs.timeMin), tenths(prefs.timeMax)};
}

// The preferences as the draws use them, worked out once for a whole range; a pair without
// bounds is left as it is.
struct RandomPlan {
    explicit RandomPlan(const RandomPrefs& prefs)
        : ch1Freq(FrequencyTenths(prefs.pair(RandomPair::Ch1Freq))),
          ch1Brite(FieldBounds(FieldType::Brightness, prefs.pair(RandomPair::Ch1Brite))),
          ch2Freq(FrequencyTenths(prefs.pair(RandomPair::Ch2Freq))),
          ch2Brite(FieldBounds(FieldType::Brightness, prefs.pair(RandomPair::Ch2Brite))),
          pitch(FieldBounds(FieldType::Pitch, prefs.pair(RandomPair::Pitch))),
          time(TimeTenths(prefs)) {}
    std::optional<Bounds> ch1Freq, ch1Brite, ch2Freq, ch2Brite, pitch, time;
};

float FromTenths(double tenths) { return static_cast<float>(tenths) / 10.0f; }

// floor() of a draw: every bound is at least 0, so dropping the fraction is the same, and
// one instruction instead of the library's general rounding for each of eight values a record.
double WholePart(double draw) { return static_cast<double>(static_cast<std::int64_t>(draw)); }

std::uint8_t Brightness(double value) { return static_cast<std::uint8_t>(WholePart(value)); }

std::int16_t Pitch(double value) {
    return static_cast<std::int16_t>(static_cast<int>(RoundHalfEven(value)) / 10 * 10);
}

void RandomizeFrequencies(const std::optional<Bounds>& tenths, float& start, float& finish,
                          RandomSource& random) {
    if (!tenths) return;
    const Draw d = DrawPair(*tenths, random);
    start = FromTenths(WholePart(d.start));
    finish = FromTenths(WholePart(d.finish));
}

void RandomizeBrightness(const std::optional<Bounds>& bounds, std::uint8_t& start,
                         std::uint8_t& finish, RandomSource& random) {
    if (!bounds) return;
    const Draw d = DrawPair(*bounds, random);
    start = Brightness(d.start);
    finish = Brightness(d.finish);
}

void RandomizeSegment(SegmentRecord& r, const RandomPlan& plan, RandomSource& random,
                      char decimalSep) {
    RandomizeFrequencies(plan.ch1Freq, r.Ch1FreqStart, r.Ch1FreqFinish, random);
    RandomizeBrightness(plan.ch1Brite, r.Ch1BriteStart, r.Ch1BriteFinish, random);
    RandomizeFrequencies(plan.ch2Freq, r.Ch2FreqStart, r.Ch2FreqFinish, random);
    RandomizeBrightness(plan.ch2Brite, r.Ch2BriteStart, r.Ch2BriteFinish, random);
    if (plan.pitch) {
        const Draw d = DrawPair(*plan.pitch, random);
        r.PitchStart = Pitch(d.start);
        r.PitchFinish = Pitch(d.finish);
    }
    if (plan.time) {
        const double t = plan.time->min + (plan.time->max - plan.time->min) * random.next();
        WriteTimeText(static_cast<int>(RoundHalfEven(t)), decimalSep, r.SegTime);
    }
}

}  // namespace

double SeededRandom::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    z ^= z >> 31;
    // The top 53 bits as a fraction: exactly representable, never 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::vector<int> RandomizeRange(std::vector<SegmentRecord>& records, RecordRange range,
                                const RandomPrefs& prefs, RandomSource& random, char decimalSep) {
    const int total = static_cast<int>(records.size());
    std::vector<int> changed;
    const RandomPlan plan(prefs);
    for (int n = std::max(range.start, 1); n <= std::min(range.finish, total); ++n) {
        SegmentRecord& record = records[static_cast<std::size_t>(n - 1)];
        if (!record.isRegular()) continue;
        const SegmentRecord before = record;
        RandomizeSegment(record, plan, random, decimalSep);
        RecodeSegment(record, n, total);
        if (record != before) changed.push_back(n);
    }
    return changed;
}

}  // namespace lumetra
