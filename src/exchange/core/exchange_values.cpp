// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/core/number_text.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// 99 minutes and 59.9 seconds come to 59999 tenths.
constexpr int kLargestTenths = 99 * 600 + 599;  // what two digits of minutes can say

// Strips blanks only, not tabs. A text of nothing but blanks becomes empty.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::optional<int> ParseTimeTenths(std::string_view text) {
    const std::size_t colon = text.find(':');
    // The colon must sit at index 1 or 2, with exactly four characters after it; for example,
    // "0:20.0" has its colon at 1 and a size of 6.
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 5)
        return std::nullopt;
    const std::string_view minutes = text.substr(0, colon);
    const std::string_view rest = text.substr(colon + 1);
    if (!std::all_of(minutes.begin(), minutes.end(), IsDigit) || !IsDigit(rest[0]) ||
        !IsDigit(rest[1]) || rest[2] != '.' || !IsDigit(rest[3]))
        return std::nullopt;
    const int seconds = (rest[0] - '0') * 10 + (rest[1] - '0');
    if (seconds > 59) return std::nullopt;
    int m = 0;
    for (char c : minutes) m = m * 10 + (c - '0');
    // "12:34.5" gives 12 * 600 + 34 * 10 + 5, which is 7545.
    return m * 600 + seconds * 10 + (rest[3] - '0');
}

std::string TimeText(int tenths) {
    // Minutes are not padded, seconds always take two digits. For example, 7545 gives "12:34.5".
    const int seconds = tenths % 600 / 10;
    return std::to_string(tenths / 600) + ':' + static_cast<char>('0' + seconds / 10) +
           static_cast<char>('0' + seconds % 10) + '.' + static_cast<char>('0' + tenths % 10);
}

std::string StoredTimeText(int tenths, char decimalSep) {
    std::string text = TimeText(tenths);
    std::replace(text.begin(), text.end(), '.', decimalSep);
    // Pads on the left with blanks up to kSegTimeSize. A longer text is left as it is.
    if (text.size() < kSegTimeSize) text.insert(0, kSegTimeSize - text.size(), ' ');
    return text;
}

int RecordTenths(const SegmentRecord& record) {
    std::string text = Trimmed(record.segTimeText());
    // A comma as decimal separator is read too, matching what StoredTimeText may write.
    std::replace(text.begin(), text.end(), ',', '.');
    if (std::optional<int> tenths = ParseTimeTenths(text)) return *tenths;
    // The fallback converts the coded SegTime, rounds it half to even, turns NaN into 0 and clamps
    // the result to 0 to kLargestTenths. The result then always fits two digits of minutes.
    const double coded = RoundHalfEven(SegTimeTenths(record.SegTime));
    return static_cast<int>(
        std::clamp(std::isnan(coded) ? 0.0 : coded, 0.0, double{kLargestTenths}));
}

std::string RoundTripText(double value) {
    char text[32];
    // to_chars with no precision gives the shortest text that reads back to the same double. 32
    // characters cover any double.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace lumetra
