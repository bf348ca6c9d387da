// SPDX-License-Identifier: GPL-3.0-or-later
#include "segment_coding.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

std::uint8_t ClampNibble(std::uint8_t v) { return std::min<std::uint8_t>(v, 15); }

// Pitch travels as 6 bits of P div 10; values outside what the device holds are clamped.
int PitchSteps(std::int16_t pitch) { return std::clamp<int>(pitch, 0, 630) / 10; }

struct TimeCoding {
    std::uint8_t timeCode;
    std::uint8_t scale;
};

TimeCoding EncodeTime(double tenths, std::uint8_t previousCode) {
    if (!(tenths > 0)) tenths = 0;  // negative or NaN text plays as nothing
    if (tenths > 16320) return {previousCode, 0};
    long rounded = static_cast<long>(RoundHalfEven(tenths));
    if (tenths <= 255) return {static_cast<std::uint8_t>(rounded), 0};
    if (tenths <= 1020) return {static_cast<std::uint8_t>(rounded / 4), 1};
    if (tenths <= 4080) return {static_cast<std::uint8_t>(rounded / 16), 2};
    return {static_cast<std::uint8_t>(rounded / 64), 3};
}

// The shapes the editor writes, m:ss.t or mm:ss.t (either separator) with spaces before or
// after, read directly: the same value the general reading gives, at a fraction of its
// cost, since opening, saving and every range edit read the times of all records.
std::optional<double> PlainTimeTenths(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::nullopt;
    text = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
    if (text.size() < 5 || text.size() > 7) return std::nullopt;
    const std::string_view m = text.substr(0, text.size() - 5);
    const std::string_view rest = text.substr(m.size());  // ":ss.t"
    if (!std::all_of(m.begin(), m.end(), IsDigit) || rest[0] != ':' || !IsDigit(rest[1]) ||
        !IsDigit(rest[2]) || (rest[3] != '.' && rest[3] != ',') || !IsDigit(rest[4]))
        return std::nullopt;
    int minutes = 0;
    for (char c : m) minutes = minutes * 10 + (c - '0');
    const int secondTenths = (rest[1] - '0') * 100 + (rest[2] - '0') * 10 + (rest[4] - '0');
    // As the general reading: the seconds as a decimal number, then scaled to tenths.
    return minutes * 600 + static_cast<double>(secondTenths) / 10 * 10;
}

}  // namespace

// A time text without a colon plays as "0:15.0".
constexpr double kNoColonTenths = 150;

double SegTimeTenths(const std::array<char, kSegTimeSize>& segTime) {
    std::string_view text(segTime.data(), segTime.size());
    if (const std::optional<double> plain = PlainTimeTenths(text)) return *plain;
    // A plain scan: for seven characters a library search costs more than it saves.
    std::size_t colon = 0;
    while (colon < text.size() && text[colon] != ':') ++colon;
    if (colon == text.size()) return kNoColonTenths;
    double minutes = LeadingNumber(text.substr(0, colon));
    // Files carry either separator; the seconds read the same under both.
    std::array<char, kSegTimeSize> seconds = segTime;
    std::replace(seconds.begin() + colon + 1, seconds.end(), ',', '.');
    return minutes * 600 +
           LeadingNumber(std::string_view(seconds.data(), seconds.size()).substr(colon + 1)) * 10;
}

FrequencyCode EncodeFrequency(float hz) {
    float tenths = hz * 10.0f;
    if (!(tenths > 0)) return {};
    long n = static_cast<long>(std::min(RoundHalfEven(tenths), 511.0));
    return {static_cast<std::uint8_t>(n / 2), n % 2 == 1};
}

void PackSegmentBytes(SegmentRecord& b, const OptionBits* fromControls) {
    if (std::find(b.SegTime.begin(), b.SegTime.end(), ':') == b.SegTime.end())
        b.setSegTime("0:15.0");
    TimeCoding time = EncodeTime(SegTimeTenths(b.SegTime), b.TimeCode);
    b.TimeCode = time.timeCode;

    FrequencyCode ch1Start = EncodeFrequency(b.Ch1FreqStart);
    FrequencyCode ch1Finish = EncodeFrequency(b.Ch1FreqFinish);
    FrequencyCode ch2Start = EncodeFrequency(b.Ch2FreqStart);
    FrequencyCode ch2Finish = EncodeFrequency(b.Ch2FreqFinish);
    b.Ch1FreqStartCode = ch1Start.code;
    b.Ch1FreqFinishCode = ch1Finish.code;
    b.Ch2FreqStartCode = ch2Start.code;
    b.Ch2FreqFinishCode = ch2Finish.code;

    b.Ch1BritePair = ClampNibble(b.Ch1BriteFinish) * 16 + ClampNibble(b.Ch1BriteStart);
    b.Ch2BritePair = ClampNibble(b.Ch2BriteFinish) * 16 + ClampNibble(b.Ch2BriteStart);

    int startPitch = PitchSteps(b.PitchStart);
    int finishPitch = PitchSteps(b.PitchFinish);
    b.PitchPair = static_cast<std::uint8_t>((finishPitch / 4) * 16 + startPitch / 4);
    b.CodeBits = static_cast<std::uint8_t>(time.scale + (ch1Start.lowBit ? 4 : 0) +
                                           (ch1Finish.lowBit ? 8 : 0) + (startPitch % 4) * 16 +
                                           (finishPitch % 4) * 64);

    std::uint8_t ch2LowBits = (ch2Start.lowBit ? 4 : 0) | (ch2Finish.lowBit ? 8 : 0);
    if (fromControls) {
        b.OptFlagsA = fromControls->OptFlagsA;
        b.OptFlagsB = fromControls->OptFlagsB;
        b.KindFlags = static_cast<std::uint8_t>((fromControls->KindFlags & 0x03) | ch2LowBits);
    } else {
        b.KindFlags = static_cast<std::uint8_t>((b.KindFlags & ~0x0C) | ch2LowBits);
    }
}

void RecodeSegment(SegmentRecord& record, int n, int total, const RecodeOptions& options) {
    record.SegNum = static_cast<std::int16_t>(n);
    if (!record.isRegular()) return;
    if (!options.preparingRun) {
        if (n < total)
            record.OptFlagsA &= static_cast<std::uint8_t>(~kLastSegmentBit);
        else
            record.OptFlagsA |= kLastSegmentMarks;
        if (!options.suppressSoftOn && (n == 1 || options.forceSoftOn))
            record.OptFlagsA |= kFirstSegmentMarks;
    }
    PackSegmentBytes(record);
}

void RecodeSession(std::vector<SegmentRecord>& records) {
    const int total = static_cast<int>(records.size());
    for (int n = 1; n <= total; ++n) RecodeSegment(records[n - 1], n, total);
}

long long DeviceTenths(const SegmentRecord& record) {
    // The first record of a run carries the run mark in bit 7, which is not part of the kind.
    if (record.kind() != SegmentKind::Regular) return 0;
    return static_cast<long long>(record.TimeCode) << (2 * (record.CodeBits & 3));
}

void SumDeviceTenths(const std::vector<SegmentRecord>& records, int first,
                     std::vector<long long>& sums) {
    sums.resize(records.size() + 1);
    sums[0] = 0;
    for (std::size_t n = static_cast<std::size_t>(std::max(first, 1)); n <= records.size(); ++n)
        sums[n] = sums[n - 1] + DeviceTenths(records[n - 1]);
}

std::string TrackTimeText(long long tenths) {
    auto two = [](long long v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    long long hours = tenths / 36000;
    long long minutes = (tenths % 36000) / 600;
    long long seconds = ((tenths % 600) + 5) / 10;
    return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

}  // namespace lumetra
