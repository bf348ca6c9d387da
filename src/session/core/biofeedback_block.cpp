// SPDX-License-Identifier: GPL-3.0-or-later
#include "biofeedback_block.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_text.h"
#include "segment_coding.h"

namespace lumetra {
namespace {

// Code k stands for 15 × e^(kSensitivityStep × k), so code 0 is 15 and code 15 comes out near
// 1000.
constexpr double kSensitivityBase = 15;
constexpr double kSensitivityStep = 0.2799803;  // ln of the ratio of neighbouring sensitivities

// Indexed by sensor code, so the order must follow BiofeedbackSensor; SensorName and SensorCode
// both rely on it.
constexpr std::array<const char*, kBiofeedbackSensorCount> kSensorNames{
    "none", "EDR 1", "EDR 2", "Temp 1", "Temp 2", "HB 1", "HB 2"};

// Block bytes that are not plain value pairs.
constexpr int kLfo1Start = 1, kLfo1Finish = 2, kLf1Brightness = 3, kLf2Brightness = 4,
              kPitchPair = 5, kLowBits = 6, kSoundFlags = 7, kModeFlags = 8, kKind1 = 9,
              kLfo2Start = 10, kLfo2Finish = 11, kSensors = 13, kSensitivityEdr = 17,
              kSensitivityTemp = 18, kKind2 = 21, kVolume = 22, kMasterBrightness = 23;

// Flag masks within the bytes named beside them; kStartLowBit and kFinishLowBit carry the LFO 1
// rate bits in byte 6 and the LFO 2 rate bits in byte 9.
constexpr std::uint8_t kBinauralBit = 0x40;       // byte 7
constexpr std::uint8_t kSyncBit = 0x04;           // byte 8
constexpr std::uint8_t kSoundModBit = 0x08;       // byte 8
constexpr std::uint8_t kDualLfosBit = 0x01;       // byte 9
constexpr std::uint8_t kDualBBsBit = 0x02;        // byte 9
constexpr std::uint8_t kRecalibrateBit = 0x01;    // byte 21
constexpr std::uint8_t kStartLowBit = 0x04;       // bytes 6 and 9
constexpr std::uint8_t kFinishLowBit = 0x08;

// Packs two 4-bit values with no masking, so callers keep both in 0–15; for example, Nibbles(3,
// 12) gives 0x3C.
std::uint8_t Nibbles(int high, int low) { return static_cast<std::uint8_t>(high * 16 + low); }
int Low(std::uint8_t b) { return b & 0x0F; }
int High(std::uint8_t b) { return b >> 4; }

// Clamps to the row's slider range; each encode and decode step passes through here, so
// out-of-range positions become the range ends.
int Clamped(BiofeedbackFunction f, int position) { return FunctionSliderRange(f).clamp(position); }

// Turns a slider position (tenths) into its Hz value through the row's range, then into a code
// byte plus a low bit.
FrequencyCode LfoCode(BiofeedbackFunction f, int position) {
    return EncodeFrequency(static_cast<float>(FunctionSliderRange(f).valueAt(position)));
}

// The tenths of Hz of a code byte and its low bit, as a row position.
int LfoPosition(BiofeedbackFunction f, std::uint8_t code, bool lowBit) {
    // Each code step covers two positions, and the low bit picks the odd one: code 25 with the bit
    // set gives position 51.
    return Clamped(f, code * 2 + (lowBit ? 1 : 0));
}

// Codes 7 and above read as 0 ("none"), so a stray nibble never indexes past kSensorNames.
std::uint8_t ValidSensor(int code) {
    return code < kBiofeedbackSensorCount ? static_cast<std::uint8_t>(code) : 0;
}

}  // namespace

const char* FunctionName(BiofeedbackFunction function) {
    static constexpr std::array<const char*, kBiofeedbackFunctionCount> kNames{
        "LFO #1", "LF #1 Brite", "LFO #2", "LF #2 Brite",
        "Pitch",  "Volume",      "Master Brigtness", "X-Fade Snd Table"};
    // Indexed by enumerator, so the names must keep BiofeedbackFunction's order.
    return kNames[static_cast<int>(function)];
}

const char* SensorName(std::uint8_t code) { return kSensorNames[ValidSensor(code)]; }

std::uint8_t SensorCode(std::string_view name) {
    // Exact, case-sensitive match over the seven names.
    for (int code = 0; code < kBiofeedbackSensorCount; ++code)
        if (name == kSensorNames[code]) return static_cast<std::uint8_t>(code);
    return 0;
}

const char* SensitivityName(SensitivityRow row) {
    static constexpr std::array<const char*, kSensitivityCount> kNames{
        "EDR 1", "Temp 1", "HB 1", "EDR 2", "Temp 2", "HB 2"};
    // Follows SensitivityRow's order.
    return kNames[static_cast<int>(row)];
}

const char* AdditionalControlCaption(AdditionalControl control) {
    static constexpr std::array<const char*, kAdditionalControlCount> kCaptions{
        "Dual BBs", "Dual LFOs", "Sound Modulation", "Sync",
        "Recalibrate if end of range is reached", "Binaraul Beats"};
    return kCaptions[static_cast<int>(control)];
}

SliderRange FunctionSliderRange(BiofeedbackFunction function) {
    switch (function) {
    case BiofeedbackFunction::Lfo1:
    // LFO positions run 5–500 in tenths, pitch runs 40–600 and the cross-fade runs 1–4.
    case BiofeedbackFunction::Lfo2: return {5, 500, 10};
    case BiofeedbackFunction::Pitch: return {40, 600, 1};
    case BiofeedbackFunction::SoundTableFade: return {1, 4, 1};
    case BiofeedbackFunction::Lf1Brightness:
    case BiofeedbackFunction::Lf2Brightness:
    case BiofeedbackFunction::Volume:
    case BiofeedbackFunction::MasterBrightness: break;
    }
    // The brightness and volume rows get 0–15, which fits one nibble of the block.
    return {0, 15, 1};
}

std::uint8_t SensitivityCode(double sensitivity) {
    // The negated test also catches NaN, which fails every comparison.
    if (!(sensitivity > 0)) return 0;
    // Worked case: S = 100 gives ln(100/15)/0.28 ≈ 6.78, plus 0.5, floored to 7;
    // SensitivityValue(7) reads back as 106. Values below 15 go negative and clamp to 0.
    const double k = std::floor(std::log(sensitivity / kSensitivityBase) / kSensitivityStep + 0.5);
    return static_cast<std::uint8_t>(std::clamp(k, 0.0, static_cast<double>(kSensitivityCodeMax)));
}

int SensitivityValue(std::uint8_t code) {
    // Codes above 15 count as 15.
    const int k = std::min(code, kSensitivityCodeMax);
    return static_cast<int>(RoundHalfEven(kSensitivityBase * std::exp(kSensitivityStep * k)));
}

double BiofeedbackSettings::startValue(BiofeedbackFunction f) const {
    return FunctionSliderRange(f).valueAt((*this)[f].start);
}

double BiofeedbackSettings::finishValue(BiofeedbackFunction f) const {
    return FunctionSliderRange(f).valueAt((*this)[f].finish);
}

BiofeedbackBlock EncodeBiofeedback(const BiofeedbackSettings& s) {
    using F = BiofeedbackFunction;
    // Value-initialised, so bytes 0, 12, 19 and 20, which nothing here writes, go out as zero.
    BiofeedbackBlock b{};
    auto pair = [&s](F f) {
        // Finish goes in the high nibble and start in the low one, as DecodeBiofeedback's pair
        // reads them.
        return Nibbles(Clamped(f, s[f].finish), Clamped(f, s[f].start));
    };
    const FrequencyCode lfo1Start = LfoCode(F::Lfo1, s[F::Lfo1].start);
    const FrequencyCode lfo1Finish = LfoCode(F::Lfo1, s[F::Lfo1].finish);
    const FrequencyCode lfo2Start = LfoCode(F::Lfo2, s[F::Lfo2].start);
    const FrequencyCode lfo2Finish = LfoCode(F::Lfo2, s[F::Lfo2].finish);
    // Pitch is kept as tens. Its units digit is lost, so 455 codes as 45 tens and decodes as 450.
    const int pitchStart = Clamped(F::Pitch, s[F::Pitch].start) / 10;
    const int pitchFinish = Clamped(F::Pitch, s[F::Pitch].finish) / 10;

    b[kLfo1Start] = lfo1Start.code;
    b[kLfo1Finish] = lfo1Finish.code;
    b[kLf1Brightness] = pair(F::Lf1Brightness);
    b[kLf2Brightness] = pair(F::Lf2Brightness);
    // The tens split between the block's bytes: tens / 4 goes in a nibble here, and tens % 4 goes
    // in two bits of byte 6. For example, 440 gives 44, which is nibble 11 with remainder 0.
    b[kPitchPair] = Nibbles(pitchFinish / 4, pitchStart / 4);
    b[kLowBits] = static_cast<std::uint8_t>((lfo1Start.lowBit ? kStartLowBit : 0) |
                                            (lfo1Finish.lowBit ? kFinishLowBit : 0) |
                                            (pitchStart % 4) << 4 | (pitchFinish % 4) << 6);
    // The sound table sits in the low bits; decoding reads only bits 0–1.
    b[kSoundFlags] = static_cast<std::uint8_t>(
        std::min<int>(s.soundTable, kSoundTableCount - 1) |
        (s.control(AdditionalControl::BinauralBeats) ? kBinauralBit : 0));
    b[kModeFlags] = static_cast<std::uint8_t>(
        (s.control(AdditionalControl::Sync) ? kSyncBit : 0) |
        (s.control(AdditionalControl::SoundModulation) ? kSoundModBit : 0));
    // Byte 9 holds the first record's segment kind together with the dual flags and the LFO 2 low
    // bits.
    b[kKind1] = static_cast<std::uint8_t>(
        static_cast<std::uint8_t>(SegmentKind::Biofeedback1) |
        (s.control(AdditionalControl::DualLfos) ? kDualLfosBit : 0) |
        (s.control(AdditionalControl::DualBBs) ? kDualBBsBit : 0) |
        (lfo2Start.lowBit ? kStartLowBit : 0) | (lfo2Finish.lowBit ? kFinishLowBit : 0));
    b[kLfo2Start] = lfo2Start.code;
    b[kLfo2Finish] = lfo2Finish.code;
    // Each sensor byte k holds row k (LFO 1, LF 1 brightness, LFO 2, LF 2 brightness) low and row
    // k+4 (pitch, volume, master brightness, cross-fade) high.
    for (int k = 0; k < 4; ++k)
        b[kSensors + k] = Nibbles(ValidSensor(s.rows[k + 4].sensor), ValidSensor(s.rows[k].sensor));
    // Only the EDR and temperature codes fit in the block; the heart-beat codes travel in the
    // second record's pitch fields.
    auto code = [&s](SensitivityRow r) { return std::min(s.sensitivity(r), kSensitivityCodeMax); };
    b[kSensitivityEdr] = Nibbles(code(SensitivityRow::Edr2), code(SensitivityRow::Edr1));
    b[kSensitivityTemp] = Nibbles(code(SensitivityRow::Temp2), code(SensitivityRow::Temp1));
    // Byte 21 marks the second record's kind and carries the recalibrate flag.
    b[kKind2] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(SegmentKind::Biofeedback2) |
                                          (s.control(AdditionalControl::Recalibrate) ? kRecalibrateBit : 0));
    b[kVolume] = pair(F::Volume);
    b[kMasterBrightness] = pair(F::MasterBrightness);
    return b;
}

BiofeedbackSettings DecodeBiofeedback(const BiofeedbackBlock& b) {
    using F = BiofeedbackFunction;
    BiofeedbackSettings s;
    auto pair = [&s, &b](F f, int byte) {
        s[f].start = Clamped(f, Low(b[byte]));
        s[f].finish = Clamped(f, High(b[byte]));
    };
    // The low bits come from byte 6 for LFO 1 and from byte 9 for LFO 2, as encoding placed them.
    s[F::Lfo1].start = LfoPosition(F::Lfo1, b[kLfo1Start], b[kLowBits] & kStartLowBit);
    s[F::Lfo1].finish = LfoPosition(F::Lfo1, b[kLfo1Finish], b[kLowBits] & kFinishLowBit);
    pair(F::Lf1Brightness, kLf1Brightness);
    s[F::Lfo2].start = LfoPosition(F::Lfo2, b[kLfo2Start], b[kKind1] & kStartLowBit);
    s[F::Lfo2].finish = LfoPosition(F::Lfo2, b[kLfo2Finish], b[kKind1] & kFinishLowBit);
    pair(F::Lf2Brightness, kLf2Brightness);
    // Rebuilds tens from the nibble and two bits of byte 6: nibble 11 with bits 0 gives 44 tens,
    // which is position 440.
    s[F::Pitch].start = Clamped(F::Pitch, (Low(b[kPitchPair]) * 4 + ((b[kLowBits] >> 4) & 3)) * 10);
    s[F::Pitch].finish = Clamped(F::Pitch, (High(b[kPitchPair]) * 4 + (b[kLowBits] >> 6)) * 10);
    pair(F::Volume, kVolume);
    pair(F::MasterBrightness, kMasterBrightness);
    // The block holds no cross-fade values, so the row spans its whole range, 1 to 4.
    const SliderRange fade = FunctionSliderRange(F::SoundTableFade);
    s[F::SoundTableFade].start = fade.minimum;
    s[F::SoundTableFade].finish = fade.maximum;
    // Mirrors the encoder's split: low nibble to row k, high nibble to row k+4.
    for (int k = 0; k < 4; ++k) {
        s.rows[k].sensor = ValidSensor(Low(b[kSensors + k]));
        s.rows[k + 4].sensor = ValidSensor(High(b[kSensors + k]));
    }
    s.sensitivity(SensitivityRow::Edr1) = static_cast<std::uint8_t>(Low(b[kSensitivityEdr]));
    s.sensitivity(SensitivityRow::Edr2) = static_cast<std::uint8_t>(High(b[kSensitivityEdr]));
    s.sensitivity(SensitivityRow::Temp1) = static_cast<std::uint8_t>(Low(b[kSensitivityTemp]));
    s.sensitivity(SensitivityRow::Temp2) = static_cast<std::uint8_t>(High(b[kSensitivityTemp]));
    // The heart-beat sensitivities are not set here and stay at code 0.
    s.soundTable = b[kSoundFlags] & 0x03;
    s.control(AdditionalControl::BinauralBeats) = (b[kSoundFlags] & kBinauralBit) != 0;
    s.control(AdditionalControl::Sync) = (b[kModeFlags] & kSyncBit) != 0;
    s.control(AdditionalControl::SoundModulation) = (b[kModeFlags] & kSoundModBit) != 0;
    s.control(AdditionalControl::DualLfos) = (b[kKind1] & kDualLfosBit) != 0;
    s.control(AdditionalControl::DualBBs) = (b[kKind1] & kDualBBsBit) != 0;
    s.control(AdditionalControl::Recalibrate) = (b[kKind2] & kRecalibrateBit) != 0;
    return s;
}

std::pair<SegmentRecord, SegmentRecord> BiofeedbackRecords(const BiofeedbackSettings& s,
                                                           std::int16_t segmentNumber) {
    using F = BiofeedbackFunction;
    // Encoding first keeps the device codes and the readable fields drawn from the same settings.
    const BiofeedbackBlock block = EncodeBiofeedback(s);
    auto single = [](F f, int position) {
        return static_cast<float>(FunctionSliderRange(f).valueAt(position));
    };
    auto byte = [](F f, int position) { return static_cast<std::uint8_t>(Clamped(f, position)); };
    auto sensitivity = [&s](SensitivityRow r) { return SensitivityValue(s.sensitivity(r)); };

    SegmentRecord first;
    first.SegNum = segmentNumber;
    // The first record holds LFO rates as Hz, brightness as positions, and full pitch values
    // rather than the block's tens.
    first.Ch1FreqStart = single(F::Lfo1, s[F::Lfo1].start);
    first.Ch1FreqFinish = single(F::Lfo1, s[F::Lfo1].finish);
    first.Ch1BriteStart = byte(F::Lf1Brightness, s[F::Lf1Brightness].start);
    first.Ch1BriteFinish = byte(F::Lf1Brightness, s[F::Lf1Brightness].finish);
    first.Ch2FreqStart = single(F::Lfo2, s[F::Lfo2].start);
    first.Ch2FreqFinish = single(F::Lfo2, s[F::Lfo2].finish);
    first.Ch2BriteStart = byte(F::Lf2Brightness, s[F::Lf2Brightness].start);
    first.Ch2BriteFinish = byte(F::Lf2Brightness, s[F::Lf2Brightness].finish);
    first.PitchStart = static_cast<std::int16_t>(Clamped(F::Pitch, s[F::Pitch].start));
    first.PitchFinish = static_cast<std::int16_t>(Clamped(F::Pitch, s[F::Pitch].finish));
    first.setSegTime(kBiofeedbackLabel1);

    SegmentRecord second;
    second.SegNum = static_cast<std::int16_t>(segmentNumber + 1);
    second.Ch1BriteStart = byte(F::Volume, s[F::Volume].start);
    second.Ch1BriteFinish = byte(F::Volume, s[F::Volume].finish);
    second.Ch2BriteStart = byte(F::MasterBrightness, s[F::MasterBrightness].start);
    second.Ch2BriteFinish = byte(F::MasterBrightness, s[F::MasterBrightness].finish);
    // The EDR values go in the Ch2 fields and the temperature values in Ch1, each as its rounded
    // value rather than its code.
    second.Ch2FreqStart = static_cast<float>(sensitivity(SensitivityRow::Edr1));
    second.Ch1FreqStart = static_cast<float>(sensitivity(SensitivityRow::Temp1));
    second.Ch2FreqFinish = static_cast<float>(sensitivity(SensitivityRow::Edr2));
    second.Ch1FreqFinish = static_cast<float>(sensitivity(SensitivityRow::Temp2));
    // Heart-beat values ride in the pitch fields; LoadBiofeedback turns them back into codes, and
    // code 7 → 106 → 7 round-trips.
    second.PitchStart = static_cast<std::int16_t>(sensitivity(SensitivityRow::Hb1));
    second.PitchFinish = static_cast<std::int16_t>(sensitivity(SensitivityRow::Hb2));
    second.setSegTime(kBiofeedbackLabel2);

    DeviceCode firstCode{}, secondCode{};
    // The block's first kDeviceCodeSize bytes go to the first record and the remaining bytes to
    // the second.
    std::copy(block.begin(), block.begin() + kDeviceCodeSize, firstCode.begin());
    std::copy(block.begin() + kDeviceCodeSize, block.end(), secondCode.begin());
    first.setDeviceCode(firstCode);
    second.setDeviceCode(secondCode);
    return {first, second};
}

std::optional<int> BiofeedbackPairStart(const SegmentRecord& selected, int n) {
    switch (selected.kind()) {
    case SegmentKind::Biofeedback1: return n;
    case SegmentKind::Biofeedback2:
        // A second record numbered 1 has nothing before it. Whether record n−1 really is a first
        // record is left to LoadBiofeedback.
        if (n > 1) return n - 1;
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<BiofeedbackSettings> LoadBiofeedback(const SegmentRecord& first,
                                                   const SegmentRecord& second) {
    // Both kinds are checked before any bytes are joined, so a separated pair is refused instead
    // of being decoded from mixed records.
    if (first.kind() != SegmentKind::Biofeedback1 || second.kind() != SegmentKind::Biofeedback2)
        return std::nullopt;
    BiofeedbackBlock block{};
    const DeviceCode firstCode = first.deviceCode();
    const DeviceCode secondCode = second.deviceCode();
    // Joins the two device codes in the same order BiofeedbackRecords split them.
    std::copy(firstCode.begin(), firstCode.end(), block.begin());
    std::copy(secondCode.begin(), secondCode.end(), block.begin() + kDeviceCodeSize);
    BiofeedbackSettings s = DecodeBiofeedback(block);
    // Fills the heart-beat codes that DecodeBiofeedback leaves at 0.
    s.sensitivity(SensitivityRow::Hb1) = SensitivityCode(second.PitchStart);
    s.sensitivity(SensitivityRow::Hb2) = SensitivityCode(second.PitchFinish);
    return s;
}

}  // namespace lumetra
