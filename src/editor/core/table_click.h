// What a click on a table cell does beyond selecting the row's segment.
#pragma once

#include "session/core/segment_record.h"

namespace lumetra {

enum class CellClickAction {
    EditField,                // regular record: the buffer field of the clicked column
    SelectOnly,               // a special record's number cell
    OpenBiofeedbackEditor,
    OpenSupplementalEditor,
};

struct CellClick {
    CellClickAction action = CellClickAction::SelectOnly;
    int field = 0;         // SelectedParm, the clicked column
    int editorRecord = 0;  // the record the special editor opens on
};

// A biofeedback segment's editor always opens on the pair's first record.
CellClick ClickCell(SegmentKind kind, int segment, int column);

}  // namespace lumetra
