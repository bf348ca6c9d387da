// SPDX-License-Identifier: GPL-3.0-or-later
// The printer font's fit: the largest font size, from 3 to 24 points, at which the whole
// table still fits across the printable width.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

inline constexpr int kSmallestPrintFontSize = 3;
inline constexpr int kLargestPrintFontSize = 24;

// `tableWidthAt(size)` measures the table in the font at that size. Sizes are tried upwards
// until one no longer fits; 0 when even the smallest does not. A font that fits at every
// size gets the largest.
int FitPrintFontSize(const std::function<double(int size)>& tableWidthAt, double printableWidth);

// The message lines when a font cannot print the table.
std::vector<std::string> UnusablePrintFontMessage(std::string_view fontName);

}  // namespace lumetra
