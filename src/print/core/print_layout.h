// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything of the printout goes, from the measured sizes of the printer's font: the
// columns' left edges, one line plus a tenth of a line between rows, a new page when a row
// would pass the usable height less 1.1 lines, and the title and the current block's header
// repeated at the top of each new page. Units are whatever the measurements use.
//
// Regular segments print in the sample-text columns, which hold their values. The special
// blocks' captions and sensor names are wider than those columns, so each special block
// widens the columns it needs until none of its texts runs into the next one.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "print_columns.h"
#include "print_document.h"

namespace lumetra {

struct PrintMetrics {
    std::array<double, kPrintColumnCount> columnWidths{};  // widths of the sample texts
    double lineHeight = 0;                                 // height of "X"
    // The width of a text in the font; none counts every text as fitting its column.
    std::function<double(const std::string&)> textWidth;
};

// The regular table's width: what must fit across the page.
double PrintTableWidth(const PrintMetrics& metrics);
// Left edges of the regular table's columns 1 to 29, then its right edge: each column as wide
// as its sample text or its heading, with room for the rule before each group of columns.
std::vector<double> PrintColumnLefts(const PrintMetrics& metrics);
// The same for a special block: a column widens until each text, running across the empty
// columns after it, ends a blank's width before the next text starts.
std::vector<double> SpecialBlockColumnLefts(const PrintBlock& block, const PrintMetrics& metrics);

// A text at its column, or just after the text before it when that one runs longer than its
// room (a four-digit segment number, a long session name). The printout cuts it at the page's
// right edge.
struct PlacedField {
    double x = 0;
    double y = 0;  // top of the line
    std::string text;

    bool operator==(const PlacedField&) const = default;
};

struct SeparatorLine {
    double x = 0;
    double top = 0;
    double bottom = 0;

    bool operator==(const SeparatorLine&) const = default;
};

struct PrintPage {
    std::vector<PlacedField> fields;
    std::vector<SeparatorLine> separators;  // beside the regular segments' rows
};

// `pageHeight` is the usable height of a page.
std::vector<PrintPage> LayOutPrintPages(const PrintDocument& doc, const PrintMetrics& metrics,
                                        double pageHeight);

}  // namespace lumetra
