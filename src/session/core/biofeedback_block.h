// SPDX-License-Identifier: GPL-3.0-or-later
// Biofeedback control: for eight device functions a sensor of the sensor unit and the start
// and finish values between which it moves the function, plus a sensitivity per sensor.
// The 24-byte block is stored as the device codes of two consecutive records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "option_interplay_bits.h"  // kSoundTableCount
#include "segment_record.h"
#include "slider_range.h"

namespace lumetra {

inline constexpr std::size_t kBiofeedbackBlockSize = 24;
using BiofeedbackBlock = std::array<std::uint8_t, kBiofeedbackBlockSize>;

// Rows of the editor (lblKVctrl).
enum class BiofeedbackFunction {
    Lfo1,
    Lf1Brightness,
    Lfo2,
    Lf2Brightness,
    Pitch,
    Volume,
    MasterBrightness,
    SoundTableFade,
};
inline constexpr int kBiofeedbackFunctionCount = 8;

// Sensor codes 0 to 6.
enum class BiofeedbackSensor : std::uint8_t { None, Edr1, Edr2, Temp1, Temp2, Hb1, Hb2 };
inline constexpr int kBiofeedbackSensorCount = 7;

// The sensitivity rows, in the order of the labels lblSensSet and lblSenstive.
enum class SensitivityRow { Edr1, Temp1, Hb1, Edr2, Temp2, Hb2 };
inline constexpr int kSensitivityCount = 6;
inline constexpr std::uint8_t kSensitivityCodeMax = 15;

// Check boxes chkSetBFbits, in their order.
enum class AdditionalControl { DualBBs, DualLfos, SoundModulation, Sync, Recalibrate, BinauralBeats };
inline constexpr int kAdditionalControlCount = 6;

inline constexpr const char* kBiofeedbackLabel1 = "BF Seg1";
inline constexpr const char* kBiofeedbackLabel2 = "BF Seg2";

const char* FunctionName(BiofeedbackFunction function);  // "LFO #1" … "X-Fade Snd Table"
// "none", "EDR 1", … "HB 2"; any code beyond 6 is "none".
const char* SensorName(std::uint8_t code);
// The code of a sensor name; an unknown name is "none", 0.
std::uint8_t SensorCode(std::string_view name);
const char* SensitivityName(SensitivityRow row);  // "EDR 1", "Temp 1", "HB 1", …
const char* AdditionalControlCaption(AdditionalControl control);

// Slider sldrKVctrl per row: LFO rates in tenths of Hz, every other row in whole units.
SliderRange FunctionSliderRange(BiofeedbackFunction function);

// Sensitivity S travels as k = Int(ln(S / 15) / 0.2799803 + 0.5), limited to 0 to 15;
// the values offered are 15 × e^(0.2799803 k), rounded: 15 to 1000. NaN and S ≤ 0 give 0.
std::uint8_t SensitivityCode(double sensitivity);
int SensitivityValue(std::uint8_t code);

struct BiofeedbackRow {
    std::uint8_t sensor = 0;
    int start = 0;   // slider positions
    int finish = 0;

    bool operator==(const BiofeedbackRow&) const = default;
};

struct BiofeedbackSettings {
    std::array<BiofeedbackRow, kBiofeedbackFunctionCount> rows{};
    std::array<std::uint8_t, kSensitivityCount> sensitivityCodes{};
    std::array<bool, kAdditionalControlCount> additional{};
    std::uint8_t soundTable = 0;  // "Table1" = 0 … "Table4" = 3

    BiofeedbackRow& operator[](BiofeedbackFunction f) { return rows[static_cast<int>(f)]; }
    const BiofeedbackRow& operator[](BiofeedbackFunction f) const { return rows[static_cast<int>(f)]; }
    std::uint8_t& sensitivity(SensitivityRow r) { return sensitivityCodes[static_cast<int>(r)]; }
    std::uint8_t sensitivity(SensitivityRow r) const { return sensitivityCodes[static_cast<int>(r)]; }
    bool& control(AdditionalControl c) { return additional[static_cast<int>(c)]; }
    bool control(AdditionalControl c) const { return additional[static_cast<int>(c)]; }
    // A row's start or finish as shown: Hz for the LFO rows, whole units otherwise.
    double startValue(BiofeedbackFunction f) const;
    double finishValue(BiofeedbackFunction f) const;

    bool operator==(const BiofeedbackSettings&) const = default;
};

// Values beyond a row's range are coded at its nearest end. The LFO rates code byte and
// low bit from one rounded value; pitch travels as its tens.
BiofeedbackBlock EncodeBiofeedback(const BiofeedbackSettings& settings);
// Everything the block holds. It carries neither the cross-fade row's start and finish
// (given as its range ends) nor the heart-beat sensitivities (left at code 0).
BiofeedbackSettings DecodeBiofeedback(const BiofeedbackBlock& block);

// The pair of records: "BF Seg1" numbered segmentNumber and "BF Seg2" numbered segmentNumber + 1.
std::pair<SegmentRecord, SegmentRecord> BiofeedbackRecords(const BiofeedbackSettings& settings,
                                                           std::int16_t segmentNumber);
// The record number where the pair of record n (1-based) starts: n for a first record, n − 1
// for a second one. Nothing for a record of another kind or a second record numbered 1.
std::optional<int> BiofeedbackPairStart(const SegmentRecord& selected, int n);
// Loads a pair from its two records; a broken pair (not a first record followed by a second
// one) is refused. The heart-beat sensitivities come from the second record's fields.
std::optional<BiofeedbackSettings> LoadBiofeedback(const SegmentRecord& first,
                                                   const SegmentRecord& second);

}  // namespace lumetra
