// SPDX-License-Identifier: GPL-3.0-or-later
// The values of each regular segment against what the device codes can hold and play:
// values out of range, frequencies finer than 0.1 Hz, typed times the time coding cuts, and
// device bytes that no longer match the values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "check_parts.h"
#include "common/core/number_text.h"
#include "common/core/time_text.h"
#include "editor/core/stored_value_repair.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// The longest time one segment's coding holds: 255 × 64 tenths.
constexpr double kLongestSegmentTenths = 16320;

// A field of the record with its name, for the range checks.
template <typename T>
struct Field {
    const char* name;
    T SegmentRecord::*field;
};
constexpr std::array kFrequencies{
    Field<float>{"Ch1FreqStart", &SegmentRecord::Ch1FreqStart},
    Field<float>{"Ch2FreqStart", &SegmentRecord::Ch2FreqStart},
    Field<float>{"Ch1FreqFinish", &SegmentRecord::Ch1FreqFinish},
    Field<float>{"Ch2FreqFinish", &SegmentRecord::Ch2FreqFinish},
};
constexpr std::array kBrightnesses{
    Field<std::uint8_t>{"Ch1BriteStart", &SegmentRecord::Ch1BriteStart},
    Field<std::uint8_t>{"Ch2BriteStart", &SegmentRecord::Ch2BriteStart},
    Field<std::uint8_t>{"Ch1BriteFinish", &SegmentRecord::Ch1BriteFinish},
    Field<std::uint8_t>{"Ch2BriteFinish", &SegmentRecord::Ch2BriteFinish},
};
constexpr std::array kPitches{
    Field<std::int16_t>{"PitchStart", &SegmentRecord::PitchStart},
    Field<std::int16_t>{"PitchFinish", &SegmentRecord::PitchFinish},
};

std::string Joined(const std::string& list, const std::string& item) {
    return list.empty() ? item : list + ", " + item;
}

void CheckRange(const CheckInput& in, int n, std::vector<Finding>& out) {
    const SegmentRecord& r = in.records[n - 1];
    std::string list;
    std::vector<std::pair<std::string, double>> values;
    for (const Field<float>& field : kFrequencies) {
        const float v = r.*field.field;
        if (std::isfinite(v) && v >= 0 && v <= kMaxDeviceFrequency) continue;
        list =
            Joined(list, std::string(field.name) + " " +
                             (std::isnan(v) ? "NaN" : FormatSingle(v, in.decimalSep)) +
                             " Hz (0 to " + OneDecimal(kMaxDeviceFrequency, in.decimalSep) + ")");
        values.emplace_back(field.name, v);
    }
    for (const Field<std::uint8_t>& field : kBrightnesses) {
        const int v = r.*field.field;
        if (v <= kMaxDeviceBrightness) continue;
        list = Joined(list, std::string(field.name) + " " + std::to_string(v) + " (0 to 15)");
        values.emplace_back(field.name, v);
    }
    for (const Field<std::int16_t>& field : kPitches) {
        const int v = r.*field.field;
        if (v >= 0 && v <= kMaxDevicePitch) continue;
        list = Joined(list, std::string(field.name) + " " + std::to_string(v) + " (0 to 630)");
        values.emplace_back(field.name, v);
    }
    if (list.empty()) return;
    Finding finding =
        MakeFinding(FindingCode::ValueRange, n, n, "values the device cannot hold: " + list);
    finding.values = std::move(values);
    finding.fixCaption = "Bring the values into the device's range";
    const int total = static_cast<int>(in.records.size());
    finding.fixEdits.push_back({n, DerivedRecord(RepairStoredValues(r, in.decimalSep), n, total)});
    out.push_back(std::move(finding));
}

// The frequency the device plays for `hz` (in range): its tenths rounded, ties to even.
float PlayedFrequency(float hz) {
    return static_cast<float>(RoundHalfEven(hz * 10.0f) / 10.0);
}

void CheckPrecision(const CheckInput& in, int n, std::vector<Finding>& out) {
    const SegmentRecord& r = in.records[n - 1];
    SegmentRecord fixed = r;
    std::string list;
    std::vector<std::pair<std::string, double>> values;
    for (const Field<float>& field : kFrequencies) {
        const float v = r.*field.field;
        if (!(std::isfinite(v) && v >= 0 && v <= kMaxDeviceFrequency)) continue;
        const float played = PlayedFrequency(v);
        if (std::fabs(v * 10.0f - played * 10.0f) < 0.01f) continue;
        list = Joined(list, std::string(field.name) + " " + FormatSingle(v, in.decimalSep) +
                                " Hz plays as " + OneDecimal(played, in.decimalSep) + " Hz");
        values.emplace_back(field.name, v);
        values.emplace_back(std::string(field.name) + "Played", played);
        fixed.*field.field = played;
    }
    if (list.empty()) return;
    Finding f =
        MakeFinding(FindingCode::FrequencyPrecision, n, n, list + " (the device plays 0.1 Hz steps)");
    f.values = std::move(values);
    f.fixCaption = "Round to 0.1 Hz";
    f.fixEdits.push_back({n, DerivedRecord(fixed, n, static_cast<int>(in.records.size()))});
    out.push_back(std::move(f));
}

// The time text as typed, without its padding.
std::string Trimmed(const SegmentRecord& r) {
    std::string text = r.segTimeText();
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The played time as the time field writes it (" 7:28.0", in half seconds); a time longer
// than the field takes, from a file made elsewhere, as played, already seven characters.
std::string FixedTimeText(long long tenths, char sep) {
    if (tenths > kMaxTimeTenths) return PlayTimeText(tenths, sep);
    return NormalizeTimeText(TimeTextFromTenths(static_cast<int>(tenths), sep), sep);
}

// The record with the time the device plays typed in, as the time field writes it. The field
// takes half seconds and the coding of long times has coarser steps, so a half second next to
// the played time may itself be coded a step lower: of the half seconds on either side, the one
// whose own coding plays closest to what it says is written, the nearer one on a tie. A time
// longer than the field takes stays as played.
SegmentRecord TypedAsPlayed(SegmentRecord record, long long played, int n, int total, char sep) {
    const long long below = played > kMaxTimeTenths ? played : played - played % 5;
    const long long above = below == played ? played : below + 5;
    const bool belowNearer = played - below <= above - played;
    SegmentRecord best;
    long long bestMiss = -1;
    for (const long long tenths : {belowNearer ? below : above, belowNearer ? above : below}) {
        record.setSegTime(FixedTimeText(tenths, sep));
        const SegmentRecord derived = DerivedRecord(record, n, total);
        const long long miss =
            std::llabs(DeviceTenths(derived) - std::llround(SegTimeTenths(derived.SegTime)));
        if (bestMiss < 0 || miss < bestMiss) {
            best = derived;
            bestMiss = miss;
        }
    }
    return best;
}

void CheckTime(const CheckInput& in, int n, std::vector<Finding>& out) {
    const SegmentRecord& r = in.records[n - 1];
    const double typed = SegTimeTenths(r.SegTime);
    const long long played = DeviceTenths(in.derived[n - 1]);
    const double difference = static_cast<double>(played) - typed;
    if (!(std::fabs(difference) > in.thresholds.timeCutSeconds * 10 + 1e-6)) return;
    Finding f =
        MakeFinding(FindingCode::TimeCut, n, n,
                    "typed " + Trimmed(r) + " plays as " + PlayTimeText(played, in.decimalSep) +
                        " (" + OneDecimal(std::fabs(difference) / 10, in.decimalSep) + " s " +
                        (difference < 0 ? "shorter" : "longer") + ")");
    f.values = {{"typed", typed / 10},
                {"played", static_cast<double>(played) / 10},
                {"difference", difference / 10}};
    // The nearest time the coding holds: a longer typed time than it can hold plays as its
    // longest, and the coding of that is the time the segment gets.
    const int total = static_cast<int>(in.records.size());
    SegmentRecord fixed = r;
    const double wanted =
        std::clamp(std::isfinite(typed) ? typed : 0.0, 0.0, kLongestSegmentTenths);
    fixed.setSegTime(PlayTimeText(static_cast<long long>(RoundHalfEven(wanted)), in.decimalSep));
    const long long heard = DeviceTenths(DerivedRecord(fixed, n, total));
    f.fixCaption = "Type the time the device plays";
    f.fixEdits.push_back({n, TypedAsPlayed(fixed, heard, n, total, in.decimalSep)});
    out.push_back(std::move(f));
}

void CheckStaleBytes(const CheckInput& in, std::vector<Finding>& out) {
    const int total = static_cast<int>(in.records.size());
    auto stale = [&](int n) {
        return in.records[n - 1].isRegular() &&
               in.records[n - 1].deviceCode() != in.derived[n - 1].deviceCode();
    };
    for (int n = 1; n <= total; ++n) {
        if (!stale(n)) continue;
        int last = n;
        while (last < total && stale(last + 1)) ++last;
        Finding f =
            MakeFinding(FindingCode::BytesStale, n, last,
                        "the device bytes disagree with the values (the file was not re-coded)");
        f.fixCaption = "Re-code the device bytes";
        for (int k = n; k <= last; ++k) f.fixEdits.push_back({k, in.derived[k - 1]});
        out.push_back(std::move(f));
        n = last;
    }
}

}  // namespace

void CheckValues(const CheckInput& in, std::vector<Finding>& out) {
    const int total = static_cast<int>(in.records.size());
    for (int n = 1; n <= total; ++n) {
        if (!in.records[n - 1].isRegular()) continue;
        CheckRange(in, n, out);
        CheckPrecision(in, n, out);
        CheckTime(in, n, out);
    }
    CheckStaleBytes(in, out);
}

}  // namespace lumetra
