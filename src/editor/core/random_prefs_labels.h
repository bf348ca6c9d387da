// SPDX-License-Identifier: GPL-3.0-or-later
// The value labels lblRndParam(0..11) of the "Set Random Preferences" window: what they
// show of the record, how the two sliders move over them, and the record built back.
// Label 2k is the maximum and label 2k + 1 the minimum of pair k; pair 5 is the time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "random_prefs.h"

namespace lumetra {

inline constexpr int kRandomLabelCount = 12;
inline constexpr int kRandomEnableCount = 6;  // chkEnblRnd: the five pairs, then the time
inline constexpr int kTimeEnableBox = 5;

// The sliders' range for a label, in slider units: tenths of Hz for frequencies, tenths of
// a second for times.
struct PrefsSliderRange {
    int min = 0;
    int max = 0;
    int tickStep = 0;
};
PrefsSliderRange SliderRangeOfLabel(int label);

// Where the sliders stand for a label's text, within the label's range.
int SliderValueOfLabel(int label, std::string_view text, char decimalSep);
// The label's text for a slider value: "4.5", "15", "350" (pitches in tens), "1:05.5".
std::string LabelTextOfSlider(int label, int value, char decimalSep);

// The window's controls as far as the record goes.
struct PrefsControls {
    std::array<std::string, kRandomLabelCount> labels;
    std::array<bool, kRandomEnableCount> enabled{};
    std::uint8_t options = 0;  // bit i: chkRndmOpts(i)

    bool operator==(const PrefsControls&) const = default;
};

// On opening: absolute values, a disabled 0 as 0, the time texts as stored.
PrefsControls ShowRandomPrefs(const RandomPrefs& prefs, char decimalSep);
// "Okay": the labels as numbers, disabled pairs negated, the time texts as shown, the time
// mark from its box, option bits 6 and 7 cleared.
RandomPrefs StoreRandomPrefs(const PrefsControls& controls, char decimalSep);

}  // namespace lumetra
