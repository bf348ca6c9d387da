// SPDX-License-Identifier: GPL-3.0-or-later
// The segment time field txtSegPram(11): minutes, ":", two digits of seconds, the decimal
// separator and a tenth of 0 or 5, from half a second up to 20 minutes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumetra {

inline constexpr int kMinTimeTenths = 5;
inline constexpr int kMaxTimeTenths = 12000;

// The time text as checked on Enter or on leaving the field (" 1:15.0", "12:03.0").
std::string NormalizeTimeText(std::string_view text, char decimalSep);

// The slider's reading of the time field when the field is selected.
struct TimeReading {
    int tenths = kMinTimeTenths;              // within the slider's 5 to 12000
    std::optional<std::string> rewrittenText;  // set when the field must show another text
};
TimeReading ReadTimeForSlider(std::string_view text, char decimalSep);

// Slider tenths as time text: 155 gives "0:15.5", 600 gives "1:00.0".
std::string TimeTextFromTenths(int tenths, char decimalSep);
// The same text written into a record's time field of kTimeTextLength characters, spaces
// after it: what random segments write into every record, without a string for each.
inline constexpr std::size_t kTimeTextLength = 7;
void WriteTimeText(int tenths, char decimalSep, std::span<char, kTimeTextLength> field);

}  // namespace lumetra
