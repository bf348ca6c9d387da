// SPDX-License-Identifier: GPL-3.0-or-later
// The selected range lblStrtSeg ... lblFinSeg and how the mouse, Select All, the record
// counters' repair and the "Select Segment Boundaries" dialog fraSelctSegs change it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/table_reports.h"
#include "key_codes.h"
#include "table_records.h"

namespace lumetra {

// Inclusive range of segment numbers, start <= finish.
struct Selection {
    int start = 1;
    int finish = 1;

    bool contains(int segment) const { return start <= segment && segment <= finish; }
    bool operator==(const Selection&) const = default;
};

// A segment number as typed or shown in a caption: digits only, blanks around allowed.
std::optional<int> SegmentNumberText(std::string_view text);

// Mouse selection in the table. A press anchors the selection on the pressed row's segment.
struct TablePress {
    int anchor = 1;    // the segment the selection grows from
    int downRow = 1;   // the pressed row, 1-based among the visible rows
    Selection selection;
};
TablePress PressRow(int row, int segment);

// The pressed row a drag counts from, 0-based; without a valid press the first row is used
// and the user is told.
struct DragBase {
    int row = 0;
    std::optional<MessageBoxText> message;
};
DragBase DragBaseRow(int downRow);

// A drag with a button down. `baseSegment` is the number the pressed row shows now (the
// table scrolls under a long drag, so dragging past its edge keeps going); `y` is in twips
// from the top of the pressed cell and may be negative.
struct TableDrag {
    int sliderValue = 1;  // VSlider2 is moved here, which scrolls the table
    Selection selection;
};
TableDrag DragTo(int anchor, int baseSegment, double y, int rowPitch, int total);

// A biofeedback pair is never split: a range starting on a pair's second record or ending
// on its first takes in the whole pair.
Selection WidenForPairs(Selection selection, const SessionRecords& records);

Selection SelectAll(int total);

// Puts the record counters and the selection captions back in bounds.
struct TableCounters {
    int total = 1;             // records in the session
    int current = 1;           // the current record
    std::string startCaption;  // lblStrtSeg
    std::string finishCaption; // lblFinSeg
};
struct CounterRepair {
    TableCounters counters;
    std::vector<LogNote> notes;
};
CounterRepair RepairCounters(const TableCounters& counters);

// The boundary dialog: its keys and its Okay button.
enum class BoundaryBox { Start, Finish };  // txtStrtSeg, txtFinSeg
enum class BoundaryKeyAction { None, FocusStart, FocusFinish, PressOkay };

BoundaryKeyAction BoundaryKey(BoundaryBox box, int keyCode);

// Okay: a refused entry changes nothing, leaves the dialog open and shows no message;
// the reason goes to the log.
struct BoundaryOutcome {
    std::optional<Selection> selection;  // widened over biofeedback pairs
    std::optional<LogNote> refusal;
};
BoundaryOutcome ApplyBoundaries(std::string_view startText, std::string_view finishText,
                                const SessionRecords& records);

}  // namespace lumetra
