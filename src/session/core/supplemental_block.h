// SPDX-License-Identifier: GPL-3.0-or-later
// Supplemental commands: device-wide LFO rates, pitch, volume, brightness and binaural-beat
// ratio, each with an active flag. They travel as a 10-byte block (the tenth byte is the
// record's kind byte), padded to 12 bytes in a record's device code and in the message.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "segment_record.h"
#include "slider_range.h"

namespace lumetra {

inline constexpr std::size_t kSupplementalDataSize = 12;
using SupplementalData = std::array<std::uint8_t, kSupplementalDataSize>;

// Indexes of the check boxes chkSpclValu and labels lblSpclValu.
enum class SupplementalParameter { Lfo1, Lfo2, Pitch, Volume, Brightness, Ratio };
inline constexpr int kSupplementalParameterCount = 6;
inline constexpr int kSupplementalBlockSize = 10;
inline constexpr const char* kSupplementalLabel = "SpclSeg";

// Block byte 9.
inline constexpr std::uint8_t kVolumeActiveBit = 0x01;
inline constexpr std::uint8_t kBrightnessActiveBit = 0x02;
inline constexpr std::uint8_t kRatioActiveBit = 0x04;
inline constexpr std::uint8_t kMonoColourBit = 0x08;

const char* SupplementalCaption(SupplementalParameter parameter);  // "LFO #1" … "BB2 / BB1"

// Slider sldrSpclValu per parameter: LFO rates in hundredths of Hz, pitch in tenths,
// volume and brightness as they are, ratio as its slider position 0 to 5.
SliderRange SupplementalSliderRange(SupplementalParameter parameter);

// Binaural-beat ratio: slider position 0 to 5 is code 5 to 0.
std::uint8_t RatioCode(int sliderPosition);
int RatioSliderPosition(std::uint8_t code);
// "2", "1.5", "1.33", "0.75", "0.67", "0.5" with the given decimal separator.
std::string RatioText(std::uint8_t code, char decimalSep);

// The editor's state, every value as its slider position.
struct SupplementalSettings {
    std::array<bool, kSupplementalParameterCount> active{};
    std::array<int, kSupplementalParameterCount> position{20, 20, 400, 0, 0, 0};
    bool monoColourAllowed = false;

    int& operator[](SupplementalParameter p) { return position[static_cast<int>(p)]; }
    int operator[](SupplementalParameter p) const { return position[static_cast<int>(p)]; }
    bool isActive(SupplementalParameter p) const { return active[static_cast<int>(p)]; }
    // The value lblSpclValu shows: Hz, pitch units, byte value or ratio code.
    double value(SupplementalParameter p) const;
    // Label text: "7.83", "273.2", "200", "1.5".
    std::string text(SupplementalParameter p, char decimalSep) const;

    bool operator==(const SupplementalSettings&) const = default;
};

// A rate or pitch as the device's two bytes: active bit, exponent and 12-bit mantissa.
std::array<std::uint8_t, 2> EncodeRate(SupplementalParameter parameter, int position, bool active);
// The value two rate or pitch bytes stand for (Hz or pitch units).
double DecodeRate(SupplementalParameter parameter, std::uint8_t high, std::uint8_t low);

// The 12 bytes of the message and of the record's device code; bytes 10 and 11 are 0.
SupplementalData EncodeSupplemental(const SupplementalSettings& settings);
// Everything from the block alone; positions are the nearest to the coded values.
SupplementalSettings DecodeSupplemental(const SupplementalData& data);

// The supplemental record: the block, "SpclSeg", and the LFO #1 rate, LFO #2 rate and pitch
// in Ch1FreqStart, Ch2FreqStart and Ch1FreqFinish. Every other editor field is 0.
SegmentRecord SupplementalRecord(const SupplementalSettings& settings, std::int16_t segmentNumber);
// Loading a stored record: rates and pitch from its editor fields, the rest from its block.
// Refused for any other kind of record.
std::optional<SupplementalSettings> LoadSupplemental(const SegmentRecord& record);

// "Update Session Table" marks the session changed only when block bytes 0 to 9 differ.
bool SupplementalBlockDiffers(const SegmentRecord& stored, const SegmentRecord& edited);

}  // namespace lumetra
