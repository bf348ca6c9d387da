#include "random_segments.h"

#include <algorithm>
#include <cmath>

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

// Start and finish between the limits, each from a fresh random number.
Draw DrawPair(double min, double max, RandomSource& random) {
    const double start = min + (max - min) * random.next();
    const double finish = min + (max - min) * random.next();
    return {start, finish};
}

// Frequencies are truncated to one decimal. Working in tenths keeps a limit such as 4.1,
// stored as 4.0999999, from truncating to 4.0, below the minimum the user set.
Draw DrawTenths(const RandomLimits& limits, RandomSource& random) {
    const FieldLimits field = LimitsOf(FieldType::Frequency);
    auto tenths = [&](float v) { return RoundHalfEven(Bounded(v, field.min, field.max) * 10); };
    const Draw d = DrawPair(tenths(limits.min), tenths(limits.max), random);
    return {std::floor(d.start), std::floor(d.finish)};
}

float FromTenths(double tenths) { return static_cast<float>(tenths) / 10.0f; }

std::uint8_t Brightness(double value) { return static_cast<std::uint8_t>(std::floor(value)); }

std::int16_t Pitch(double value) {
    return static_cast<std::int16_t>(static_cast<int>(RoundHalfEven(value)) / 10 * 10);
}

Draw DrawField(FieldType type, const RandomLimits& limits, RandomSource& random) {
    const FieldLimits field = LimitsOf(type);
    return DrawPair(Bounded(limits.min, field.min, field.max),
                    Bounded(limits.max, field.min, field.max), random);
}

void RandomizeFrequencies(const RandomLimits& limits, float& start, float& finish,
                          RandomSource& random) {
    const Draw d = DrawTenths(limits, random);
    start = FromTenths(d.start);
    finish = FromTenths(d.finish);
}

void RandomizeBrightness(const RandomLimits& limits, std::uint8_t& start, std::uint8_t& finish,
                         RandomSource& random) {
    const Draw d = DrawField(FieldType::Brightness, limits, random);
    start = Brightness(d.start);
    finish = Brightness(d.finish);
}

// Times fall on half seconds; a limit outside what a segment may last is pulled in.
void RandomizeTime(const RandomPrefs& prefs, SegmentRecord& record, RandomSource& random,
                   char decimalSep) {
    auto tenths = [](const PrefsText& text) {
        return Bounded(SegTimeTenths(text), kMinTimeTenths, kMaxTimeTenths);
    };
    const double min = tenths(prefs.timeMin);
    const double t = min + (tenths(prefs.timeMax) - min) * random.next();
    record.setSegTime(TimeTextFromTenths(static_cast<int>(RoundHalfEven(t)), decimalSep));
}

void RandomizeSegment(SegmentRecord& r, const RandomPrefs& prefs, RandomSource& random,
                      char decimalSep) {
    if (const RandomLimits& l = prefs.pair(RandomPair::Ch1Freq); l.enabled())
        RandomizeFrequencies(l, r.Ch1FreqStart, r.Ch1FreqFinish, random);
    if (const RandomLimits& l = prefs.pair(RandomPair::Ch1Brite); l.enabled())
        RandomizeBrightness(l, r.Ch1BriteStart, r.Ch1BriteFinish, random);
    if (const RandomLimits& l = prefs.pair(RandomPair::Ch2Freq); l.enabled())
        RandomizeFrequencies(l, r.Ch2FreqStart, r.Ch2FreqFinish, random);
    if (const RandomLimits& l = prefs.pair(RandomPair::Ch2Brite); l.enabled())
        RandomizeBrightness(l, r.Ch2BriteStart, r.Ch2BriteFinish, random);
    if (const RandomLimits& l = prefs.pair(RandomPair::Pitch); l.enabled()) {
        const Draw d = DrawField(FieldType::Pitch, l, random);
        r.PitchStart = Pitch(d.start);
        r.PitchFinish = Pitch(d.finish);
    }
    if (prefs.timeEnabled()) RandomizeTime(prefs, r, random, decimalSep);
}

}  // namespace

double SeededRandom::next() {
    // The top 53 bits as a fraction: exactly representable, never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::vector<int> RandomizeRange(std::vector<SegmentRecord>& records, RecordRange range,
                                const RandomPrefs& prefs, RandomSource& random, char decimalSep) {
    const int total = static_cast<int>(records.size());
    std::vector<int> changed;
    for (int n = std::max(range.start, 1); n <= std::min(range.finish, total); ++n) {
        SegmentRecord& record = records[static_cast<std::size_t>(n - 1)];
        if (!record.isRegular()) continue;
        const SegmentRecord before = record;
        RandomizeSegment(record, prefs, random, decimalSep);
        RecodeSegment(record, n, total);
        if (record != before) changed.push_back(n);
    }
    return changed;
}

}  // namespace lumetra
