// SPDX-License-Identifier: GPL-3.0-or-later
#include "supplemental_block.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

// Bit 7 of each rate's high byte marks the parameter active.
constexpr std::uint8_t kActiveBit = 0x80;
constexpr std::uint8_t kRatioCodeMax = 5;
// The exponent has three bits, 4 to 6 of the high byte.
constexpr int kMaxExponent = 7;

int Index(SupplementalParameter p) { return static_cast<int>(p); }

// x = M / (m × 2^e); LFO rates keep e = 5 − Int(log2 x), the pitch e = 9 − Int(log2 x).
struct RateScale {
    int c;
    int m;
};
RateScale ScaleOf(SupplementalParameter p) {
    return p == SupplementalParameter::Pitch ? RateScale{9, 4} : RateScale{5, 64};
}

// The ratios BB2 / BB1 as shown, by code.
constexpr std::array<const char*, kRatioCodeMax + 1> kRatioTexts{"2", "1.5", "1.33",
                                                                 "0.75", "0.67", "0.5"};

}  // namespace

const char* SupplementalCaption(SupplementalParameter parameter) {
    static constexpr std::array<const char*, kSupplementalParameterCount> kCaptions{
        "LFO #1", "LFO #2", "Pitch", "Volume", "Brightness", "BB2 / BB1"};
    return kCaptions[Index(parameter)];
}

SliderRange SupplementalSliderRange(SupplementalParameter parameter) {
    // LFO positions 20 to 5110 show 0.2 to 51.1; pitch positions 400 to 9999 show 40.0 to 999.9.
    switch (parameter) {
    case SupplementalParameter::Lfo1:
    case SupplementalParameter::Lfo2: return {20, 5110, 100};
    case SupplementalParameter::Pitch: return {400, 9999, 10};
    case SupplementalParameter::Volume:
    case SupplementalParameter::Brightness: return {0, 255, 1};
    case SupplementalParameter::Ratio: break;
    }
    return {0, kRatioCodeMax, 1};
}

std::uint8_t RatioCode(int sliderPosition) {
    // Slider and code run opposite ways: position 0 is code 5 (0.5) and position 5 is code 0 (2);
    // out-of-range positions are clamped first.
    return static_cast<std::uint8_t>(kRatioCodeMax - std::clamp<int>(sliderPosition, 0, kRatioCodeMax));
}

int RatioSliderPosition(std::uint8_t code) {
    return kRatioCodeMax - std::min(code, kRatioCodeMax);
}

std::string RatioText(std::uint8_t code, char decimalSep) {
    std::string text = kRatioTexts[std::min(code, kRatioCodeMax)];
    // Only the decimal point is replaced, so "2" stays as it is.
    std::replace(text.begin(), text.end(), '.', decimalSep);
    return text;
}

double SupplementalSettings::value(SupplementalParameter p) const {
    // For the ratio the stored number is the slider position, and value gives its code, not the
    // ratio itself.
    if (p == SupplementalParameter::Ratio) return RatioCode((*this)[p]);
    return SupplementalSliderRange(p).valueAt((*this)[p]);
}

std::string SupplementalSettings::text(SupplementalParameter p, char decimalSep) const {
    if (p == SupplementalParameter::Ratio) return RatioText(RatioCode((*this)[p]), decimalSep);
    return FormatSingle(static_cast<float>(value(p)), decimalSep);
}

std::array<std::uint8_t, 2> EncodeRate(SupplementalParameter parameter, int position, bool active) {
    const RateScale scale = ScaleOf(parameter);
    const double x = SupplementalSliderRange(parameter).valueAt(position);
    // Within the slider ranges e stays 0 to 7 and M below 4096; the limit of 7 leaves the
    // slowest LFO rates (below 0.25 Hz) with a mantissa under 2048.
    const int e = std::min(kMaxExponent, scale.c - static_cast<int>(std::floor(std::log2(x))));
    // An LFO at position 100 has x = 1.0, e = 5 and M = 64 × 32 = 2048; pitch at 4400 has x = 440,
    // e = 9 − 8 = 1 and M = 440 × 4 × 2 = 3520. Adding 0.5 before floor rounds halves up.
    const auto mantissa = static_cast<int>(std::floor(std::ldexp(x * scale.m, e) + 0.5));
    // High byte: active in bit 7, e in bits 4 to 6, the top four mantissa bits below; 2048 with e
    // 5 gives 0x58 (0xD8 active) and a low byte of 0.
    return {static_cast<std::uint8_t>((active ? kActiveBit : 0) + e * 16 + mantissa / 256),
            static_cast<std::uint8_t>(mantissa % 256)};
}

double DecodeRate(SupplementalParameter parameter, std::uint8_t high, std::uint8_t low) {
    // The 0x07 mask drops the active bit; 0x58, 0x00 as an LFO gives M 2048 and 2048 / 64 / 2^5 =
    // 1.0.
    const int e = (high >> 4) & 0x07;
    const int mantissa = (high & 0x0F) * 256 + low;
    return std::ldexp(static_cast<double>(mantissa) / ScaleOf(parameter).m, -e);
}

SupplementalData EncodeSupplemental(const SupplementalSettings& s) {
    SupplementalData data{};
    // Bytes 0 to 5 are the rate pairs of Lfo1, Lfo2 and Pitch, in parameter order.
    for (int k = 0; k <= Index(SupplementalParameter::Pitch); ++k) {
        const auto p = static_cast<SupplementalParameter>(k);
        const auto bytes = EncodeRate(p, s[p], s.isActive(p));
        data[2 * k] = bytes[0];
        data[2 * k + 1] = bytes[1];
    }
    // Volume and brightness are clamped to 0 to 255 to fit one byte.
    data[6] = static_cast<std::uint8_t>(SupplementalSliderRange(SupplementalParameter::Volume)
                                            .clamp(s[SupplementalParameter::Volume]));
    data[7] = static_cast<std::uint8_t>(SupplementalSliderRange(SupplementalParameter::Brightness)
                                            .clamp(s[SupplementalParameter::Brightness]));
    data[8] = RatioCode(s[SupplementalParameter::Ratio]);
    // Byte 9 sits at KindFlags in the device-code field order, so it carries the Supplemental kind
    // bits with the active and colour bits beside them.
    std::uint8_t flags = static_cast<std::uint8_t>(SegmentKind::Supplemental);
    if (s.isActive(SupplementalParameter::Volume)) flags |= kVolumeActiveBit;
    if (s.isActive(SupplementalParameter::Brightness)) flags |= kBrightnessActiveBit;
    if (s.isActive(SupplementalParameter::Ratio)) flags |= kRatioActiveBit;
    if (s.monoColourAllowed) flags |= kMonoColourBit;
    data[9] = flags;
    return data;
}

SupplementalSettings DecodeSupplemental(const SupplementalData& data) {
    SupplementalSettings s;
    for (int k = 0; k <= Index(SupplementalParameter::Pitch); ++k) {
        const auto p = static_cast<SupplementalParameter>(k);
        s.active[k] = (data[2 * k] & kActiveBit) != 0;
        // positionFor snaps each decoded rate to the nearest slider position, kept in range.
        s[p] = SupplementalSliderRange(p).positionFor(DecodeRate(p, data[2 * k], data[2 * k + 1]));
    }
    // Volume and brightness take their bytes as they are; every byte value lies inside 0 to 255.
    s[SupplementalParameter::Volume] = data[6];
    s[SupplementalParameter::Brightness] = data[7];
    // A code beyond the table is shown as the nearest one, 0.5.
    s[SupplementalParameter::Ratio] = RatioSliderPosition(data[8]);
    s.active[Index(SupplementalParameter::Volume)] = (data[9] & kVolumeActiveBit) != 0;
    s.active[Index(SupplementalParameter::Brightness)] = (data[9] & kBrightnessActiveBit) != 0;
    s.active[Index(SupplementalParameter::Ratio)] = (data[9] & kRatioActiveBit) != 0;
    s.monoColourAllowed = (data[9] & kMonoColourBit) != 0;
    return s;
}

SegmentRecord SupplementalRecord(const SupplementalSettings& settings, std::int16_t segmentNumber) {
    SegmentRecord record;
    record.SegNum = segmentNumber;
    // The shown rates also go into the float fields; LoadSupplemental takes the positions from
    // these rather than from the coded rates.
    record.Ch1FreqStart = static_cast<float>(settings.value(SupplementalParameter::Lfo1));
    record.Ch2FreqStart = static_cast<float>(settings.value(SupplementalParameter::Lfo2));
    record.Ch1FreqFinish = static_cast<float>(settings.value(SupplementalParameter::Pitch));
    record.setSegTime(kSupplementalLabel);
    record.setDeviceCode(EncodeSupplemental(settings));
    return record;
}

std::optional<SupplementalSettings> LoadSupplemental(const SegmentRecord& record) {
    // Only the kind bits decide; any other record gives no settings.
    if (record.kind() != SegmentKind::Supplemental) return std::nullopt;
    SupplementalSettings s = DecodeSupplemental(record.deviceCode());
    auto fromField = [&s](SupplementalParameter p, float field) {
        // Overrides the positions decoded from the rate bytes; the active flags stay as decoded.
        s[p] = SupplementalSliderRange(p).positionFor(field);
    };
    fromField(SupplementalParameter::Lfo1, record.Ch1FreqStart);
    fromField(SupplementalParameter::Lfo2, record.Ch2FreqStart);
    fromField(SupplementalParameter::Pitch, record.Ch1FreqFinish);
    return s;
}

bool SupplementalBlockDiffers(const SegmentRecord& stored, const SegmentRecord& edited) {
    const DeviceCode a = stored.deviceCode();
    const DeviceCode b = edited.deviceCode();
    // Only the first kSupplementalBlockSize bytes of the device code are compared; bytes after
    // them may differ.
    return !std::equal(a.begin(), a.begin() + kSupplementalBlockSize, b.begin());
}

}  // namespace lumetra
