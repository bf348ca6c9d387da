// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_columns.h"

#include <stdexcept>

namespace lumetra {

const char* PrintColumnSample(int column) {
    // Columns count from 1; one outside 1 to 29 throws.
    if (column < 1 || column > kPrintColumnCount) throw std::out_of_range("print column");
    if (column == 1) return "Xl";
    if (column == 2) return "888.";
    if (column == 3) return "88:88.8l";
    // The checks run in order, so each bound covers the columns after the one before: 4 and 5
    // share one sample.
    if (column <= 5) return "88.88.";
    if (column <= 7) return "888.";
    if (column <= 9) return "88.88.";
    if (column <= 11) return "888.";
    if (column <= 18) return "LFO";
    if (column <= 20) return "888l";
    return "LFO";
}

}  // namespace lumetra
