// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers typed by users or stored as text, under either decimal separator.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra {

// An ASCII digit, whatever the locale says.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The other one of "." and ",".
char ForeignSeparator(char decimalSep);

// Keeps digits and the first decimal separator; a lone foreign separator counts as the
// decimal one. Returns "" when no digit is left.
std::string CleanNumberText(std::string_view text, char decimalSep);

// The plain leading-number parse: blanks are skipped, "." is the decimal point, and the
// number ends at the first character that cannot continue it. No number gives 0.
double LeadingNumber(std::string_view text);

// Strict parse of a whole text (surrounding blanks allowed) in the given number format.
std::optional<double> ParseNumber(std::string_view text, char decimalSep);

// Shortest text of a single-precision value, as the editor shows numbers ("8", "12.5").
std::string FormatSingle(float value, char decimalSep);
// Seven significant digits, as printf's "%.7g" in the C locale, whatever locale is set.
std::string ShortestText(double value);

// Round to the nearest whole number, ties to even. Inline: the coding of every record
// rounds several values.
inline double RoundHalfEven(double value) {
    // From 2^52 on every double is whole; NaN and zero (with its sign) stay as they are.
    if (!(std::fabs(value) < 0x1p52) || value == 0) return value;
    // Below 2^52, adding 2^52 leaves no bits for a fraction, so the sum is rounded to the
    // nearest whole number, ties to even, as every arithmetic result is; a negative value
    // that rounds to zero gives 0, not -0.
    const double magnitude = (std::fabs(value) + 0x1p52) - 0x1p52;
    return value < 0 && magnitude != 0 ? -magnitude : magnitude;
}

// Which decimal separator the computer's number format uses.
struct DecimalSeparators {
    char decimal = '.';
    char other = ',';
    // 1 when "." was found, 2 for ",", 0 when neither ('*' in both separators then).
    int testResult = 1;
};

// Converts "3.45" and then "3,45" with the computer's number format and keeps the one
// that gives 345 / 100.
DecimalSeparators DetectDecimalSeparator(
    const std::function<std::optional<float>(std::string_view)>& localeToSingle);

}  // namespace lumetra
