// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_font_fit.h"

namespace lumetra {

int FitPrintFontSize(const std::function<double(int size)>& tableWidthAt, double printableWidth) {
    int fitted = 0;
    for (int size = kSmallestPrintFontSize; size <= kLargestPrintFontSize; ++size) {
        // The first size whose table is at least as wide as the page ends the search, so an exact
        // fit counts as too wide and no larger size is tried.
        if (printableWidth <= tableWidthAt(size)) break;
        fitted = size;
    }
    return fitted;
}

std::vector<std::string> UnusablePrintFontMessage(std::string_view fontName) {
    return {"Font name <" + std::string(fontName) + "> can not be used", "Please select another."};
}

}  // namespace lumetra
