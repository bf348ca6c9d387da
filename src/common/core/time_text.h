// The segment time field txtSegPram(11): minutes, ":", two digits of seconds, the decimal
// separator and a tenth of 0 or 5, from half a second up to 20 minutes.
#pragma once

#include <optional>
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

}  // namespace lumetra
