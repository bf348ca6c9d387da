// SPDX-License-Identifier: GPL-3.0-or-later
// The limits the session check measures against, with their defaults in one place. The
// window lets the user change them; every report says which were in force.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra {

struct CheckThresholds {
    double timeCutSeconds = 1.0;     // a typed time that plays this much shorter or longer
    double abruptFrequencyHz = 5.0;  // a frequency jump between one segment and the next
    int darkBrightness = 2;          // at or below: dark
    int brightBrightness = 10;       // at or above: bright (also for the flicker band)
    double flickerLowHz = 15.0;      // the band in which flicker most often provokes
    double flickerHighHz = 25.0;     // seizures in photosensitive people
    double flickerSeconds = 5.0;     // bright flicker in the band for longer than this

    bool operator==(const CheckThresholds&) const = default;
};

// One line: "time-cut > 1.0 s, abrupt-freq > 5.0 Hz, ...".
std::string ThresholdsText(const CheckThresholds& thresholds, char decimalSep);

// One threshold as files, the command line and the window know it. Each lies between 0 and
// `most`; brightness levels are whole numbers.
struct ThresholdSetting {
    const char* key;    // "flickerLowHz": the settings file, --threshold and the JSON report
    const char* label;  // "flicker band from": the messages
    const char* unit;   // " Hz", " s" or ""
    double most;
    bool whole;
};

inline constexpr std::size_t kThresholdCount = 7;
// In the order of CheckThresholds' members.
const std::array<ThresholdSetting, kThresholdCount>& ThresholdSettings();
std::optional<std::size_t> ThresholdIndex(std::string_view key);
double ThresholdValue(const CheckThresholds& thresholds, std::size_t index);
// Stores `value` as it is (a brightness cut to a whole number); ThresholdsProblem says
// whether the result can be used.
void SetThresholdValue(CheckThresholds& thresholds, std::size_t index, double value);

// Why the check cannot measure with these thresholds, naming the setting: a value that is
// not a number, infinite, negative, too large or (for a brightness) not whole, or a pair
// whose first is not below its second (the flicker band, dark below bright), which would
// quietly silence a warning. Nothing when they can be used.
std::optional<std::string> ThresholdProblem(std::size_t index, double value, char decimalSep);
std::optional<std::string> ThresholdsProblem(const CheckThresholds& thresholds, char decimalSep);

}  // namespace lumetra
