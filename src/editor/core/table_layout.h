// ArrangeWindow's choice of how many table rows the window has room for.
#pragma once

namespace lumetra {

// Height in twips of the table frame fraGrid2 holding `rows` rows.
int TableFrameHeight(int rows);

// VisibleRows: the most rows, 3 to 25, whose table still fits beside the other stacked
// panels; 3 when even those do not fit.
int VisibleRowsForHeight(int availableHeight, int otherPanelsHeight);

}  // namespace lumetra
