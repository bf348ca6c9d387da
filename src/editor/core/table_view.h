// SPDX-License-Identifier: GPL-3.0-or-later
// The session table's rules: what it shows for a window of rows (texts, colours, greyed cells
// and the current-row marker Line4), how many rows the window has room for, and what a click
// on a cell does. The window paints and follows these answers and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "colour_codes.h"
#include "common/core/table_reports.h"
#include "selection.h"
#include "session/core/segment_record.h"
#include "table_grid.h"
#include "table_records.h"

namespace lumetra {

struct GridCell {
    std::string text;
    std::uint32_t backColour = 0;
    std::uint32_t foreColour = 0;
    bool enabled = true;  // false shows greyed text

    bool operator==(const GridCell&) const = default;
};

struct GridRow {
    int segment = 0;
    std::array<GridCell, kTableFields> cells;  // by column index 0 to 11
};

struct TableMarks {
    int current = 1;        // the marked segment
    Selection selection;    // lblStrtSeg ... lblFinSeg
    bool pasting = false;   // a paste is rebuilding the table
};

struct TableView {
    int top = 1;
    std::vector<GridRow> rows;
    // Y1 = Y2 of Line4 in twips; none when the marked segment is not in view.
    std::optional<int> markerY;
};

// Channel 2 frequencies matter only with lights "Active" and "Dual LFOs" or sound "Active"
// and "Dual B B".
bool Ch2FrequenciesInUse(const SegmentRecord& record);

// Marking a row starts here: the record to mark, pulled into 1 ... total.
struct MarkedRecord {
    int record = 1;
    std::optional<LogNote> note;
};
MarkedRecord ClampMarkedRecord(int record, int total);

// The rows from `top` filled from the session, then coloured for the marked record and the
// selection.
TableView BuildTableView(const SessionRecords& records, int top, int visibleRows,
                         const TableMarks& marks, char decimalSep);

// ArrangeWindow's choice of how many table rows the window has room for: the height in twips
// of the table frame fraGrid2 holding `rows` rows, ...
int TableFrameHeight(int rows);
// ... and VisibleRows: the most rows, 3 to 25, whose table still fits beside the other stacked
// panels; 3 when even those do not fit.
int VisibleRowsForHeight(int availableHeight, int otherPanelsHeight);

// What a click on a table cell does beyond selecting the row's segment.
enum class CellClickAction {
    EditField,                // regular record: the buffer field of the clicked column
    SelectOnly,               // a special record's number cell
    OpenBiofeedbackEditor,
    OpenSupplementalEditor,
};

struct CellClick {
    CellClickAction action = CellClickAction::SelectOnly;
    int field = 0;         // the clicked column, the buffer field to select
    int editorRecord = 0;  // the record the special editor opens on
};

// A biofeedback segment's editor always opens on the pair's first record.
CellClick ClickCell(SegmentKind kind, int segment, int column);

}  // namespace lumetra
