/*
 * Turns a clicked cell into an action: a regular row edits that column's field, a special row's
 * number cell only selects, and its other cells open that segment's editor.
 */
#include "table_click.h"

#include "table_grid.h"

namespace lumetra {

CellClick ClickCell(SegmentKind kind, int segment, int column) {
    if (kind == SegmentKind::Regular) return {CellClickAction::EditField, column, segment};
    if (column == kNumberColumn) return {CellClickAction::SelectOnly, column, segment};
    switch (kind) {
        case SegmentKind::Biofeedback1:
            return {CellClickAction::OpenBiofeedbackEditor, column, segment};
        case SegmentKind::Biofeedback2:
            // Record 8, a pair's second record, opens the editor on record 7.
            return {CellClickAction::OpenBiofeedbackEditor, column, segment - 1};
        default:
            return {CellClickAction::OpenSupplementalEditor, column, segment};
    }
}

}  // namespace lumetra
