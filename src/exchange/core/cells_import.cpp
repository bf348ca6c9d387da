// SPDX-License-Identifier: GPL-3.0-or-later
// Cells back into records: every value checked against what the editor allows, every
// segment against the placement rules, every record re-coded as saving does.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/core/printable_text.h"
#include "common/core/time_text.h"
#include "editor/core/field_kinds.h"
#include "editor/core/structure_rules.h"
#include "exchange_columns.h"
#include "exchange_error.h"
#include "exchange_values.h"
#include "session/core/option_interplay_bits.h"
#include "session/core/segment_coding.h"
#include "session_cells.h"

namespace lumetra {
namespace {

// Both ends are written as round-trip numbers, for the refusal messages.
std::string RangeText(double min, double max) {
    return RoundTripText(min) + " to " + RoundTripText(max);
}

// from_chars reads only the plain form and does not depend on the locale. The text must be wholly
// a finite number with '.' as separator, so "1,5", a leading "+", surrounding spaces, "nan" and
// "inf" are all refused.
std::optional<double> ParseDouble(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The cells of one input segment, read by column name.
class CellReader {
public:
    // kind_ names the segment kind in messages. While the kind itself is being read it is empty,
    // and a missing cell then asks only for a value.
    CellReader(const InputSegment& segment, const char* kind) : segment_(segment), kind_(kind) {}

    std::string where(const std::string& column) const {
        // A cell's place in messages: the segment's place, then the cell word (such as "key"),
        // then the quoted column name.
        return segment_.place + ", " + segment_.cellWord + " " + QuotedText(column);
    }

    const std::string& text(const std::string& column) {
        const std::size_t index = *ColumnIndex(column);
        // Every column read is noted for checkRest; reading a column twice only repeats its index.
        used_.push_back(index);
        const std::optional<std::string>& cell = segment_.cells[index];
        if (!cell)
            throw ExchangeError(where(column),
                                *kind_ ? std::string("a value for a ") + kind_ + " segment"
                                       : std::string("a value"));
        return *cell;
    }

    float single(const std::string& column, double min, double max) {
        const std::string& t = text(column);
        float value = 0;
        const char* end = t.data() + t.size();
        auto [ptr, ec] = std::from_chars(t.data(), end, value);
        // The range test is written so that a NaN parsed from "nan" fails it, as does any
        // out-of-range number. Infinities fail as out of range.
        if (ec != std::errc() || ptr != end || !(value >= min && value <= max))
            throw ExchangeError(where(column),
                                "a number from " + RangeText(min, max) + ", not " + QuotedText(t));
        return value + 0.0f;  // -0 is zero
    }

    long whole(const std::string& column, long min, long max) {
        const std::string& t = text(column);
        long value = 0;
        const char* end = t.data() + t.size();
        auto [ptr, ec] = std::from_chars(t.data(), end, value);
        // Accepts only decimal digits with an optional leading minus. "+3" and "3.0" are refused,
        // and so is a value beyond long, through ec.
        if (ec != std::errc() || ptr != end || value < min || value > max)
            throw ExchangeError(where(column), "a whole number from " + std::to_string(min) +
                                                   " to " + std::to_string(max) + ", not " +
                                                   QuotedText(t));
        return value;
    }

    // The segment's number, when it is given, must be the number of its first record in file
    // order: a sheet sorted by another column or rows moved by mistake would otherwise come
    // back in another order without a word.
    void number(long expected) {
        // With no segment cell the order is taken as given.
        if (!segment_.cells[*ColumnIndex(kSegmentColumn)]) return;
        // For example, regular, biofeedback pair, regular must be numbered 1, 2 and 4, since the
        // pair takes two records.
        const long given = whole(kSegmentColumn, 1, kMaxSegments);
        if (given == expected) return;
        throw ExchangeError(where(kSegmentColumn),
                            std::to_string(expected) +
                                ", the number of the segment's first record in file order, not " +
                                std::to_string(given) +
                                (segment_.cellWord == "key" ? " (or leave the key out"
                                                            : " (or leave the cell empty") +
                                " to number the segments in file order)");
    }

    // A value the editor's slider reaches: position / range.divisor within the range.
    int position(const std::string& column, const SliderRange& range) {
        // With divisor 10, "2.3" within the range scales to about 23 and gives position 23, while
        // "2.35" scales to 23.5, half a step off, and is refused. The 1e-6 tolerance absorbs the
        // binary error of decimal fractions.
        const std::string& t = text(column);
        const double min = range.valueAt(range.minimum);
        const double max = range.valueAt(range.maximum);
        const std::optional<double> value = ParseDouble(t);
        // An unparsed text gets NaN here, but the !value test refuses it before any comparison.
        const double scaled = value ? *value * range.divisor : NAN;
        const double nearest = std::round(scaled);
        if (!value || *value < min || *value > max || std::fabs(scaled - nearest) > 1e-6) {
            std::string expected = "a number from " + RangeText(min, max);
            if (range.divisor > 1) expected += " in steps of " + RoundTripText(1.0 / range.divisor);
            throw ExchangeError(where(column), expected + ", not " + QuotedText(t));
        }
        return static_cast<int>(nearest);
    }

    bool boolean(const std::string& column) {
        const std::string& t = text(column);
        std::string lower;
        // Only ASCII letters are lowered, so "TRUE" and "False" are accepted, but "1", "yes" and
        // padded text are not.
        for (char c : t) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == "true") return true;
        if (lower == "false") return false;
        throw ExchangeError(where(column), "true or false, not " + QuotedText(t));
    }

    // One of a list of words; its index.
    template <typename Words>
    int oneOf(const std::string& column, const Words& words) {
        // Matching is exact and case-sensitive. The index is the word's position, which callers
        // use as a code.
        const std::string& t = text(column);
        std::string list;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (t == words[i]) return static_cast<int>(i);
            list += (i ? ", " : "") + std::string(words[i]);
        }
        throw ExchangeError(where(column), "one of " + list + ", not " + QuotedText(t));
    }

    // Every cell that was not read must be empty: it belongs to another kind of segment.
    void checkRest() const {
        const std::vector<ExchangeColumn>& columns = ExchangeColumns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // The segment cell is skipped because number reads it after this check. Only cells
            // holding a value can fail.
            if (!segment_.cells[i] || i == *ColumnIndex(kSegmentColumn)) continue;
            if (std::find(used_.begin(), used_.end(), i) != used_.end()) continue;
            throw ExchangeError(
                where(columns[i].name),
                std::string("no value: it does not apply to a ") + kind_ + " segment");
        }
    }

private:
    const InputSegment& segment_;
    const char* kind_;
    std::vector<std::size_t> used_;
};

SegmentRecord ReadRegular(CellReader& in, char decimalSep) {
    SegmentRecord r;
    const FieldLimits hz = LimitsOf(FieldType::Frequency);
    const FieldLimits brite = LimitsOf(FieldType::Brightness);
    const FieldLimits pitch = LimitsOf(FieldType::Pitch);
    auto single = [&](const char* column) { return in.single(column, hz.min, hz.max); };
    auto nibble = [&](const char* column) {
        return static_cast<std::uint8_t>(
            in.whole(column, static_cast<long>(brite.min), static_cast<long>(brite.max)));
    };
    auto steps = [&](const char* column) {
        return static_cast<std::int16_t>(
            in.whole(column, static_cast<long>(pitch.min), static_cast<long>(pitch.max)));
    };
    const std::string& time = in.text(kTimeColumn);
    // The time is checked in tenths against kMinTimeTenths to kMaxTimeTenths, then stored as text
    // written with the session's decimal separator.
    const std::optional<int> tenths = ParseTimeTenths(time);
    if (!tenths || *tenths < kMinTimeTenths || *tenths > kMaxTimeTenths)
        throw ExchangeError(in.where(kTimeColumn), "a time from " + TimeText(kMinTimeTenths) +
                                                       " to " + TimeText(kMaxTimeTenths) +
                                                       " as minutes:seconds.tenths, not " +
                                                       QuotedText(time));
    r.setSegTime(StoredTimeText(*tenths, decimalSep));
    r.Ch1FreqStart = single("Ch1FreqStart");
    r.Ch1BriteStart = nibble("Ch1BriteStart");
    r.Ch2FreqStart = single("Ch2FreqStart");
    r.Ch2BriteStart = nibble("Ch2BriteStart");
    r.PitchStart = steps("PitchStart");
    r.Ch1FreqFinish = single("Ch1FreqFinish");
    r.Ch1BriteFinish = nibble("Ch1BriteFinish");
    r.Ch2FreqFinish = single("Ch2FreqFinish");
    r.Ch2BriteFinish = nibble("Ch2BriteFinish");
    r.PitchFinish = steps("PitchFinish");
    // This assigns all of OptFlagsA, so any option bit that SetOptionBit keeps there must be set
    // after it. The one-based sound table becomes zero-based again.
    r.OptFlagsA = static_cast<std::uint8_t>(in.whole(kSoundTableColumn, 1, kSoundTableCount) - 1);
    for (int box = 0; box < kOptionBoxCount; ++box)
        SetOptionBit(r, box, in.boolean(OptionColumn(box)));
    return r;
}

SegmentRecord ReadSupplemental(CellReader& in) {
    SupplementalSettings s;
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        const auto p = static_cast<SupplementalParameter>(i);
        // Ratio is read as one of the six ratio texts for codes 0 to 5. The matched index is the
        // code, which is turned into a slider position.
        if (p == SupplementalParameter::Ratio) {
            std::array<std::string, 6> ratios;
            for (std::uint8_t code = 0; code < ratios.size(); ++code)
                ratios[code] = RatioText(code, '.');
            s[p] = RatioSliderPosition(
                static_cast<std::uint8_t>(in.oneOf(SupplementalColumn(p), ratios)));
        } else {
            // Every other parameter must be a value its slider reaches, and it is stored as that
            // position.
            s[p] = in.position(SupplementalColumn(p), SupplementalSliderRange(p));
        }
        // The active flag is read whether or not the parameter is active, so both cells are always
        // required.
        s.active[static_cast<std::size_t>(i)] = in.boolean(SupplementalActiveColumn(p));
    }
    s.monoColourAllowed = in.boolean(kMonoColourColumn);
    return SupplementalRecord(s, 0);
}

std::pair<SegmentRecord, SegmentRecord> ReadBiofeedback(CellReader& in) {
    BiofeedbackSettings s;
    std::array<const char*, kBiofeedbackSensorCount> sensors{};
    // Sensors are matched by name; the index of the matched name is the sensor code.
    for (std::uint8_t code = 0; code < sensors.size(); ++code) sensors[code] = SensorName(code);
    for (int i = 0; i < kBiofeedbackFunctionCount; ++i) {
        const auto f = static_cast<BiofeedbackFunction>(i);
        s[f].sensor = static_cast<std::uint8_t>(in.oneOf(BiofeedbackColumn(f, "Sensor"), sensors));
        if (!HasRange(f)) continue;
        s[f].start = in.position(BiofeedbackColumn(f, "Start"), FunctionSliderRange(f));
        s[f].finish = in.position(BiofeedbackColumn(f, "Finish"), FunctionSliderRange(f));
    }
    // Sensitivities are given as values between those of code 0 and code kSensitivityCodeMax, and
    // are turned back into codes.
    const int least = SensitivityValue(0);
    const int most = SensitivityValue(kSensitivityCodeMax);
    for (int i = 0; i < kSensitivityCount; ++i) {
        const auto r = static_cast<SensitivityRow>(i);
        s.sensitivity(r) =
            SensitivityCode(static_cast<double>(in.whole(SensitivityColumn(r), least, most)));
    }
    for (int i = 0; i < kAdditionalControlCount; ++i) {
        const auto c = static_cast<AdditionalControl>(i);
        s.control(c) = in.boolean(ControlColumn(c));
    }
    s.soundTable =
        static_cast<std::uint8_t>(in.whole(kBiofeedbackSoundTableColumn, 1, kSoundTableCount) - 1);
    return BiofeedbackRecords(s, 0);
}

InsertKind InsertKindOf(SegmentKind kind) {
    // Regular, and Biofeedback2, which the kinds list never holds, both fall to Segment.
    switch (kind) {
        case SegmentKind::Supplemental:
            return InsertKind::Supplemental;
        case SegmentKind::Biofeedback1:
            return InsertKind::Biofeedback;
        default:
            return InsertKind::Segment;
    }
}

std::string Joined(const MessageBoxText& box) {
    // Flattens the refusal box to one line: its title, then each of its lines after a space.
    std::string text = box.title;
    for (const std::string& line : box.lines) text += " " + line;
    return text;
}

// The placement rules, asked as the editor asks them: the session is built from its last
// segment backwards, each segment inserted in front of the ones after it.
void CheckPlacement(const std::vector<InputSegment>& segments,
                    const std::vector<SegmentKind>& kinds) {
    // kinds is never empty here, because SessionOfCells refuses empty input first.
    if (kinds.back() != SegmentKind::Regular)
        throw ExchangeError(segments.back().place,
                            "the last segment must be a regular segment, not a biofeedback or "
                            "supplemental command segment");
    std::vector<SegmentKind> built{kinds.back()};
    // Walks from the second-to-last segment to the first; the i-- > 0 test keeps the unsigned
    // count from wrapping. Each segment is checked as an insertion at record 1, in front of those
    // already built, and a pair goes in as its two records so later checks see both. For example,
    // supplemental then regular starts from [Regular], checks a supplemental insertion at 1, and
    // builds [Supplemental, Regular].
    for (std::size_t i = kinds.size() - 1; i-- > 0;) {
        const InsertionCheck check = CheckInsertion(built, 1, InsertKindOf(kinds[i]));
        if (!check.allowed()) throw ExchangeError(segments[i].place, Joined(*check.refusal));
        if (kinds[i] == SegmentKind::Biofeedback1)
            built.insert(built.begin(), SegmentKind::Biofeedback2);
        built.insert(built.begin(), kinds[i]);
    }
}

}  // namespace

std::vector<SegmentRecord> SessionOfCells(const std::vector<InputSegment>& segments,
                                          char decimalSep) {
    // The error has no place, as there is no segment to name.
    if (segments.empty()) throw ExchangeError("", "no segments: a session holds at least one");
    std::vector<SegmentRecord> records;
    std::vector<SegmentKind> kinds;
    const std::array<const char*, 3> kindWords{kRegularKind, kSupplementalKind, kBiofeedbackKind};
    for (const InputSegment& segment : segments) {
        // The number the segment's first record will have: the count of records read so far plus
        // one.
        const long number = static_cast<long>(records.size()) + 1;
        // The first reader only learns the kind, with no kind named in its messages. The second
        // reader re-reads the kind column so that checkRest counts it as read.
        CellReader in(segment, "");
        const int kind = in.oneOf(kKindColumn, kindWords);
        CellReader cells(segment, kindWords[static_cast<std::size_t>(kind)]);
        cells.text(kKindColumn);
        if (kind == 0) {
            records.push_back(ReadRegular(cells, decimalSep));
            kinds.push_back(SegmentKind::Regular);
        } else if (kind == 1) {
            records.push_back(ReadSupplemental(cells));
            kinds.push_back(SegmentKind::Supplemental);
        } else {
            auto [first, second] = ReadBiofeedback(cells);
            records.push_back(first);
            records.push_back(second);
            kinds.push_back(SegmentKind::Biofeedback1);
        }
        cells.checkRest();
        // Checked after each segment, so a pair that takes the count past kMaxSegments is named by
        // its own place.
        if (records.size() > static_cast<std::size_t>(kMaxSegments))
            throw ExchangeError(segment.place, "more than " + std::to_string(kMaxSegments) +
                                                   " records: a session holds at most " +
                                                   std::to_string(kMaxSegments));
        // The number is checked last, so a cell of the wrong kind is reported before a wrong
        // number.
        cells.number(number);
    }
    // Placement is checked only once every segment's cells are valid, and re-coding comes last, on
    // a session already accepted.
    CheckPlacement(segments, kinds);
    RecodeSession(records);
    return records;
}

}  // namespace lumetra
