#include "table_layout.h"

#include "table_grid.h"

namespace lumetra {

int TableFrameHeight(int rows) {
    // The same margin below the last row as above the first.
    return RowTopTwips(rows) + kFirstRowTopTwips;
}

int VisibleRowsForHeight(int availableHeight, int otherPanelsHeight) {
    int rows = kGridRows;
    while (rows > kMinVisibleRows && otherPanelsHeight + TableFrameHeight(rows) > availableHeight)
        --rows;
    return rows;
}

}  // namespace lumetra
