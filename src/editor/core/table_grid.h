// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry of the session table lblGrid and which segment its first row shows.
#pragma once

#include <optional>

namespace lumetra {

inline constexpr int kGridRows = 25;
inline constexpr int kGridColumns = 16;
// Columns 0 to 11 hold record fields; 12 to 15 are never written by the table.
inline constexpr int kTableFields = 12;
inline constexpr int kMinVisibleRows = 3;
inline constexpr int kFirstRowTopTwips = 45;
inline constexpr int kRowPitchTwips = 270;

// Column indices as the segment buffer numbers its fields.
inline constexpr int kNumberColumn = 0;
inline constexpr int kCh2FreqStartColumn = 3;
inline constexpr int kCh2FreqFinishColumn = 8;
inline constexpr int kTimeColumn = 11;

constexpr int GridIndex(int row, int column) { return row * kGridColumns + column; }
constexpr int GridRowOf(int index) { return index / kGridColumns; }
constexpr int GridColumnOf(int index) { return index % kGridColumns; }
constexpr int RowTopTwips(int row) { return kFirstRowTopTwips + kRowPitchTwips * row; }

struct CellPlacement {
    int left = 0;
    int width = 0;
};
// Left edge and width in twips of column 0 to 15 (the columns are not in index order on screen).
CellPlacement ColumnPlacement(int column);

// Rows in use: a short session fills fewer rows than the window offers.
int FilledRows(int visibleRows, int total);

// The 0-based row showing `segment`, none when it is out of view. A drag of the slider's
// thumb acts as a press on that row.
std::optional<int> RowShowingSegment(int top, int filledRows, int segment);

// How filling the table picks the segment for row 0.
struct TopRequest {
    int segment = 1;               // the segment to bring into view
    int total = 0;                 // records in the session
    int visibleRows = kGridRows;
    std::optional<int> shownTop;   // the number in row 0, none when empty or "x"
    bool justOpened = false;       // first fill after a session was opened
};
int TableTop(const TopRequest& request);

}  // namespace lumetra
