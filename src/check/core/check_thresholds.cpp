// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_thresholds.h"

#include <cmath>
#include <utility>

#include "check_parts.h"

namespace lumetra {
namespace {

// Indices into ThresholdSettings(), in the order of CheckThresholds' members.
constexpr std::size_t kTimeCut = 0, kAbruptFrequency = 1, kDark = 2, kBright = 3, kFlickerLow = 4,
                      kFlickerHigh = 5;

// NaN and infinity are written as words. A whole-number setting holding a whole value prints
// without decimals (dark 2 gives "2"). Anything else goes through OneDecimal, and the setting's
// unit is appended.
std::string ValueText(std::size_t index, double value, char sep) {
    const ThresholdSetting& s = ThresholdSettings()[index];
    if (!std::isfinite(value)) return std::isnan(value) ? "not a number" : "infinite";
    return (s.whole && value == std::floor(value) ? std::to_string(static_cast<long long>(value))
                                                  : OneDecimal(value, sep)) +
           s.unit;
}

}  // namespace

// brightBrightness appears twice because it is also the level the flicker band is measured at. The
// brightness levels are ints and are printed with std::to_string.
std::string ThresholdsText(const CheckThresholds& t, char sep) {
    return "time-cut > " + OneDecimal(t.timeCutSeconds, sep) + " s, abrupt-freq > " +
           OneDecimal(t.abruptFrequencyHz, sep) +
           " Hz, abrupt-brite from <= " + std::to_string(t.darkBrightness) +
           " to >= " + std::to_string(t.brightBrightness) + ", flicker-band " +
           OneDecimal(t.flickerLowHz, sep) + " to " + OneDecimal(t.flickerHighHz, sep) +
           " Hz at >= " + std::to_string(t.brightBrightness) + " for > " +
           OneDecimal(t.flickerSeconds, sep) + " s";
}

// The entry order must match the kTimeCut to kFlickerHigh constants, ThresholdValue's array and
// SetThresholdValue's switch. The seventh entry, flickerSeconds, has no named constant.
const std::array<ThresholdSetting, kThresholdCount>& ThresholdSettings() {
    // The upper limits: an hour, the device's highest frequency, its brightest level and
    // ten hours.
    static constexpr std::array<ThresholdSetting, kThresholdCount> kSettings{{
        {"timeCutSeconds", "time difference", " s", 3600, false},
        {"abruptFrequencyHz", "frequency jump", " Hz", 51.1, false},
        {"darkBrightness", "dark brightness", "", 15, true},
        {"brightBrightness", "bright brightness", "", 15, true},
        {"flickerLowHz", "flicker band from", " Hz", 51.1, false},
        {"flickerHighHz", "flicker band to", " Hz", 51.1, false},
        {"flickerSeconds", "flicker duration", " s", 36000, false},
    }};
    // A function-local static constexpr table, so the returned reference stays valid for the whole
    // program.
    return kSettings;
}

// Linear search with an exact comparison over the seven keys; an unknown key gives nullopt.
std::optional<std::size_t> ThresholdIndex(std::string_view key) {
    for (std::size_t i = 0; i < kThresholdCount; ++i)
        if (key == ThresholdSettings()[i].key) return i;
    return std::nullopt;
}

// index must be below kThresholdCount, since values has exactly that many entries. The integer
// brightness levels are widened to double.
double ThresholdValue(const CheckThresholds& t, std::size_t index) {
    const double values[kThresholdCount] = {t.timeCutSeconds,
                                            t.abruptFrequencyHz,
                                            static_cast<double>(t.darkBrightness),
                                            static_cast<double>(t.brightBrightness),
                                            t.flickerLowHz,
                                            t.flickerHighHz,
                                            t.flickerSeconds};
    return values[index];
}

// Index 6 (flickerSeconds) is reached through the default case.
void SetThresholdValue(CheckThresholds& t, std::size_t index, double value) {
    // Truncates toward zero, so 3.7 becomes 3. NaN, infinity and magnitudes of 1e9 or more become
    // -1, which keeps the int cast defined and lets ThresholdProblem reject the value as negative.
    const auto level = [value] {
        return std::isfinite(value) && std::fabs(value) < 1e9 ? static_cast<int>(value) : -1;
    };
    switch (index) {
        case kTimeCut:
            t.timeCutSeconds = value;
            break;
        case kAbruptFrequency:
            t.abruptFrequencyHz = value;
            break;
        case kDark:
            t.darkBrightness = level();
            break;
        case kBright:
            t.brightBrightness = level();
            break;
        case kFlickerLow:
            t.flickerLowHz = value;
            break;
        case kFlickerHigh:
            t.flickerHighHz = value;
            break;
        default:
            t.flickerSeconds = value;
            break;
    }
}

// Flags NaN, infinity, negatives, values above `most`, and non-whole values for whole settings.
// For example, dark 16 gives "the dark brightness must be a whole number from 0 to 15, not 16".
std::optional<std::string> ThresholdProblem(std::size_t index, double value, char sep) {
    const ThresholdSetting& s = ThresholdSettings()[index];
    const bool wrong = !std::isfinite(value) || value < 0 || value > s.most ||
                       (s.whole && value != std::floor(value));
    if (!wrong) return std::nullopt;
    return std::string("the ") + s.label + " must be " + (s.whole ? "a whole number" : "a number") +
           " from 0 to " + ValueText(index, s.most, sep) + ", not " + ValueText(index, value, sep);
}

// Each value is checked in table order and the first problem is returned. The pair order is
// checked only once every value is valid on its own.
std::optional<std::string> ThresholdsProblem(const CheckThresholds& t, char sep) {
    for (std::size_t i = 0; i < kThresholdCount; ++i)
        if (auto problem = ThresholdProblem(i, ThresholdValue(t, i), sep)) return problem;
    for (const auto& [from, to] :
         {std::pair{kDark, kBright}, std::pair{kFlickerLow, kFlickerHigh}}) {
        const double a = ThresholdValue(t, from), b = ThresholdValue(t, to);
        // Strictly below is required, so dark 10 with bright 10 is a problem.
        if (a < b) continue;
        return std::string("the ") + ThresholdSettings()[from].label + " (" +
               ValueText(from, a, sep) + ") must be below the " + ThresholdSettings()[to].label +
               " (" + ValueText(to, b, sep) + ")";
    }
    return std::nullopt;
}

}  // namespace lumetra
