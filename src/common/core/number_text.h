// Numbers typed by users or stored as text, under either decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumetra {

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

// Round to the nearest whole number, ties to even.
double RoundHalfEven(double value);

}  // namespace lumetra
