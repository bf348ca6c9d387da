// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_prefs_labels.h"

#include <algorithm>

#include "common/core/number_text.h"
#include "field_kinds.h"
#include "field_slider.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// Labels 10 and 11 hold the time maximum and minimum.
constexpr int kTimeMaxLabel = 10;
constexpr int kTimeMinLabel = 11;
// The mask keeps the low six bits, one per option box, which is 63. Bits 6 and 7 are always
// cleared.
constexpr std::uint8_t kOptionMask = (1 << kRandomOptionCount) - 1;

FieldType TypeOfLabel(int label) {
    // The pair index is label / 2. Pairs 0 and 2 are frequencies, 1 and 3 brightness, 4 pitch.
    // Pair 5 (labels 10 and 11) and any label beyond it are time.
    switch (label / 2) {
        case 0: case 2: return FieldType::Frequency;
        case 1: case 3: return FieldType::Brightness;
        case 4: return FieldType::Pitch;
        default: return FieldType::Time;
    }
}

// The time texts are shown without the blanks that pad them to seven characters.
std::string TrimmedText(const PrefsText& text) {
    std::string s = FromPrefsText(text);
    // Strips trailing spaces and NULs, so an all-blank text gives an empty string.
    const std::size_t end = s.find_last_not_of(std::string_view(" \0", 2));
    return s.substr(0, end == std::string::npos ? 0 : end + 1);
}

}  // namespace

PrefsSliderRange SliderRangeOfLabel(int label) {
    switch (TypeOfLabel(label)) {
        case FieldType::Frequency: return {5, 500, 50};
        case FieldType::Brightness: return {0, 15, 1};
        case FieldType::Pitch: return {40, 600, 50};
        // Times run from 5 to 1200 tenths, half a second to two minutes.
        default: return {5, 1200, 100};
    }
}

int SliderValueOfLabel(int label, std::string_view text, char decimalSep) {
    const FieldType type = TypeOfLabel(label);
    const double value = type == FieldType::Time
                             ? SegTimeTenths(ToPrefsText(text))
                             : ParseNumber(text, decimalSep).value_or(0) * (type == FieldType::Frequency ? 10 : 1);
    const PrefsSliderRange range = SliderRangeOfLabel(label);
    // Written as a negated test so that NaN also goes to the minimum, which value < min would let
    // through.
    if (!(value >= range.min)) return range.min;
    return static_cast<int>(RoundHalfEven(std::min<double>(value, range.max)));
}

std::string LabelTextOfSlider(int label, int value, char decimalSep) {
    const FieldType type = TypeOfLabel(label);
    // Pitches are cut down to whole tens: 357 shows as 350.
    return FieldTextFromSlider(type, type == FieldType::Pitch ? value / 10 * 10 : value, decimalSep);
}

PrefsControls ShowRandomPrefs(const RandomPrefs& prefs, char decimalSep) {
    PrefsControls c;
    for (int k = 0; k < kRandomPairCount; ++k) {
        const RandomLimits& pair = prefs.pairs[static_cast<std::size_t>(k)];
        // Pair k fills label 2k with its max and label 2k + 1 with its min, both as absolute
        // values. The enabled flag comes from the sign of the stored max.
        c.labels[static_cast<std::size_t>(2 * k)] = FormatSingle(ShownValue(pair.max), decimalSep);
        c.labels[static_cast<std::size_t>(2 * k + 1)] = FormatSingle(ShownValue(pair.min), decimalSep);
        c.enabled[static_cast<std::size_t>(k)] = pair.enabled();
    }
    c.labels[kTimeMaxLabel] = TrimmedText(prefs.timeMax);
    c.labels[kTimeMinLabel] = TrimmedText(prefs.timeMin);
    c.enabled[kTimeEnableBox] = prefs.timeEnabled();
    c.options = prefs.options & kOptionMask;
    return c;
}

RandomPrefs StoreRandomPrefs(const PrefsControls& c, char decimalSep) {
    auto number = [&](int label) {
        // A label that won't parse is stored as 0, which a disabled pair turns into kDisabledZero.
        return static_cast<float>(ParseNumber(c.labels[static_cast<std::size_t>(label)], decimalSep).value_or(0));
    };
    RandomPrefs prefs;
    for (int k = 0; k < kRandomPairCount; ++k)
        prefs.pairs[static_cast<std::size_t>(k)] =
            StoredLimits(number(2 * k), number(2 * k + 1), c.enabled[static_cast<std::size_t>(k)]);
    prefs.timeMax = ToPrefsText(c.labels[kTimeMaxLabel]);
    prefs.timeMin = ToPrefsText(c.labels[kTimeMinLabel]);
    // The checked time box writes kTimeRandomisedMark and the cleared one kTimeKeptMark, so a
    // stored record never keeps the blank first-run mark.
    prefs.timeEnable = ToPrefsText(c.enabled[kTimeEnableBox] ? kTimeRandomisedMark : kTimeKeptMark);
    prefs.options = c.options & kOptionMask;
    return prefs;
}

}  // namespace lumetra
