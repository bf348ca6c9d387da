// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid.h"

#include <algorithm>
#include <array>

namespace lumetra {

CellPlacement ColumnPlacement(int column) {
    static constexpr std::array<CellPlacement, kGridColumns> kPlacements{{
        {0, 420},     // 0 number
        {1485, 645},  // 1 ch1 frequency start
        {2835, 600},  // 2 ch1 brightness start
        {4095, 645},  // 3 ch2 frequency start
        {5445, 600},  // 4 ch2 brightness start
        {6705, 735},  // 5 pitch start
        {2160, 645},  // 6 ch1 frequency finish
        {3465, 600},  // 7 ch1 brightness finish
        {4770, 645},  // 8 ch2 frequency finish
        {6075, 600},  // 9 ch2 brightness finish
        {7470, 735},  // 10 pitch finish
        {495, 960},   // 11 time
        {8775, 240},
        {9045, 240},
        {9315, 240},
        {9585, 240},
    }};
    return kPlacements.at(static_cast<std::size_t>(column));
}

int FilledRows(int visibleRows, int total) {
    return std::max(0, std::min(visibleRows, total));
}

std::optional<int> RowShowingSegment(int top, int filledRows, int segment) {
    const int row = segment - top;
    if (row < 0 || row >= filledRows) return std::nullopt;
    return row;
}

int TableTop(const TopRequest& r) {
    const int rows = FilledRows(r.visibleRows, r.total);
    if (rows == 0) return 1;
    // A segment past the end would make rows read records that do not exist.
    const int segment = std::clamp(r.segment, 1, r.total);
    const int lowestTop = r.total - rows + 1;
    if (r.justOpened) return std::min(segment, lowestTop);

    int top = std::clamp(r.shownTop.value_or(1), 1, lowestTop);
    const int last = top + rows - 1;
    if (segment < top) top = segment;
    if (segment > last) top = segment - rows + 1;
    return top;
}

}  // namespace lumetra
