// SPDX-License-Identifier: GPL-3.0-or-later
#include "time_text.h"

#include <algorithm>
#include <cmath>

#include "number_text.h"

namespace lumetra {
namespace {

// Twenty minutes or more always gives the longest text.
constexpr int kMaxMinutes = 20;

std::string LongestTime(char sep) { return std::string("20:00") + sep + '0'; }

std::string PadLeft(std::string text, std::size_t width, char fill) {
    if (text.size() < width) text.insert(0, width - text.size(), fill);
    return text;
}

// Cleaned text holds only digits and at most one separator; too many digits read as "a lot".
double CleanedValue(const std::string& cleaned, char sep) {
    if (cleaned.empty()) return 0;
    // Cleaned text holds only digits and one separator, so parsing fails only on overflow, which
    // reads as a value far above any limit.
    return ParseNumber(cleaned, sep).value_or(1e9);
}

}  // namespace

std::string NormalizeTimeText(std::string_view typed, char sep) {
    // Only the first seven characters typed are considered.
    std::string text(typed.substr(0, 7));
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        // Without a colon, the whole text counts as seconds.
        text.insert(0, "0:");
        colon = 1;
    }
    // Signs are cleaned away, so minutes are never negative; a fraction of a minute is dropped.
    double minutes = std::floor(CleanedValue(CleanNumberText(text.substr(0, colon), sep), sep));
    if (minutes >= kMaxMinutes) return LongestTime(sep);

    std::string seconds = CleanNumberText(text.substr(colon + 1), sep);
    std::string whole = seconds;
    int tenth = 0;
    std::size_t sepAt = seconds.find(sep);
    if (sepAt != std::string::npos) {
        whole = seconds.substr(0, sepAt);
        std::string fraction = seconds.substr(sepAt + 1);
        // The first fraction digit decides the tenth: 0 to 4 give 0, and 5 to 9 give 5.
        tenth = !fraction.empty() && fraction[0] >= '5' ? 5 : 0;
    }
    long long m = static_cast<long long>(minutes);
    long long w = static_cast<long long>(std::floor(CleanedValue(whole, sep)));
    // Seconds beyond 59.9 carry into the minutes; for example "1:75" gives w = 75, then m = 2 and
    // w = 15, so " 2:15.0".
    while (w * 10 + tenth > 599) {
        if (m > kMaxMinutes) return LongestTime(sep);
        ++m;
        w -= 60;
    }
    // Carrying seconds into minutes must not pass the longest segment either.
    if (m * 600 + w * 10 + tenth > kMaxTimeTenths) return LongestTime(sep);
    // A zero number of seconds clears the tenth as well. When the minutes are zero too, the
    // shortest time 0:00.5 is given instead of zero.
    if (seconds.empty() || w * 10 + tenth == 0) {
        if (m == 0) return std::string(" 0:00") + sep + '5';
        w = 0;
        tenth = 0;
    }
    // For example, "3:7,6" with ',' gives minutes 3, whole 7 and tenth 5, so " 3:07,5".
    return PadLeft(std::to_string(m), 2, ' ') + ':' + PadLeft(std::to_string(w), 2, '0') + sep +
           static_cast<char>('0' + tenth);
}

TimeReading ReadTimeForSlider(std::string_view typed, char sep) {
    TimeReading out;
    std::string text(typed);
    if (text.find(':') == std::string::npos) {
        // Text without a colon is replaced by ten seconds, and the replacement is handed back for
        // the field.
        text = std::string(" 0:10") + sep + '0';
        out.rewrittenText = text;
    }
    std::size_t colon = text.find(':');
    std::string minutesText = text.substr(0, colon);
    std::string secondsText = text.substr(colon + 1);
    std::string seconds = CleanNumberText(secondsText, sep);
    if (seconds != secondsText) out.rewrittenText = minutesText + ':' + seconds;
    if (seconds.empty()) seconds = std::string("00") + sep + '0';
    // Minutes are read by LeadingNumber, with '.' as the point and a sign allowed, while seconds
    // use `sep`. For example, " 1:30.5" gives 600 + 305 = 905 tenths.
    double tenths = LeadingNumber(minutesText) * 600 + CleanedValue(seconds, sep) * 10;
    if (tenths > kMaxTimeTenths) {
        out.tenths = kMaxTimeTenths;
        out.rewrittenText = LongestTime(sep);
        return out;
    }
    // Negative minutes of any size (or no number at all) end at the shortest time.
    if (!(tenths >= kMinTimeTenths)) tenths = kMinTimeTenths;
    out.tenths = static_cast<int>(RoundHalfEven(tenths));
    return out;
}

namespace {

// The text of TimeTextFromTenths into `out`, which holds kTimeTextLength characters;
// returns its length.
std::size_t FormatTimeText(int tenths, char sep, char* out) {
    static_assert(kMaxTimeTenths / 600 < 100, "minutes take at most two digits");
    tenths = std::clamp(tenths, 0, kMaxTimeTenths);
    const int minutes = tenths / 600;
    const int rest = tenths % 600;
    std::size_t n = 0;
    // Minutes below ten take one digit with no leading blank, unlike NormalizeTimeText's padded "
    // 3".
    if (minutes >= 10) out[n++] = static_cast<char>('0' + minutes / 10);
    out[n++] = static_cast<char>('0' + minutes % 10);
    out[n++] = ':';
    out[n++] = static_cast<char>('0' + rest / 100);
    out[n++] = static_cast<char>('0' + rest / 10 % 10);
    out[n++] = sep;
    // The tenth is rounded down to 0 or 5. For example, 907 tenths gives minutes 1 and rest 307,
    // so "1:30.5".
    out[n++] = rest % 10 < 5 ? '0' : '5';
    return n;
}

}  // namespace

std::string TimeTextFromTenths(int tenths, char sep) {
    char text[kTimeTextLength];
    return std::string(text, FormatTimeText(tenths, sep, text));
}

void WriteTimeText(int tenths, char sep, std::span<char, kTimeTextLength> field) {
    // The rest of the fixed-width field is filled with blanks.
    for (std::size_t i = FormatTimeText(tenths, sep, field.data()); i < field.size(); ++i) field[i] = ' ';
}

}  // namespace lumetra
