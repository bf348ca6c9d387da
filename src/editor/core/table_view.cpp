// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_view.h"

#include <algorithm>

#include "common/core/number_text.h"
#include "stored_value_repair.h"

namespace lumetra {
namespace {

// The marker line sits this far above its row's top: for row 2 it is 45 + 2 × 270 − 30 = 555
// twips.
constexpr int kMarkerAboveRowTwips = 30;

struct CellColours {
    std::uint32_t back;
    std::uint32_t fore;
};

// A special record shows only its number, its time and a dash in columns 1 to 10, and its cells
// keep the enabled default.
void FillTexts(GridRow& row, const SegmentRecord& stored, char sep) {
    auto& c = row.cells;
    c[kNumberColumn].text = std::to_string(stored.SegNum);
    if (!stored.isRegular()) {
        c[kTimeColumn].text = stored.segTimeText();
        for (int k = 1; k <= 10; ++k) c[static_cast<std::size_t>(k)].text.assign(1, '-');
        return;
    }
    // Values are shown from a repaired copy; the stored record itself is not changed here.
    const SegmentRecord r = RepairStoredValues(stored, sep);
    c[kTimeColumn].text = r.segTimeText();
    c[1].text = FormatSingle(r.Ch1FreqStart, sep);
    c[2].text = std::to_string(r.Ch1BriteStart);
    c[3].text = FormatSingle(r.Ch2FreqStart, sep);
    c[4].text = std::to_string(r.Ch2BriteStart);
    c[5].text = std::to_string(r.PitchStart);
    c[6].text = FormatSingle(r.Ch1FreqFinish, sep);
    c[7].text = std::to_string(r.Ch1BriteFinish);
    c[8].text = FormatSingle(r.Ch2FreqFinish, sep);
    c[9].text = std::to_string(r.Ch2BriteFinish);
    c[10].text = std::to_string(r.PitchFinish);
    const bool ch2 = Ch2FrequenciesInUse(r);
    c[kCh2FreqStartColumn].enabled = ch2;
    c[kCh2FreqFinishColumn].enabled = ch2;
}

// Checked in this order, so a special record keeps its colours even when current or selected, and
// the current segment wins over the selection.
CellColours RoleColours(const SegmentRecord& r, int segment, const TableMarks& marks) {
    if (!r.isRegular()) return {kSys3DHighlight, kColourBlack};
    if (segment == marks.current) return {kSysButtonFace, kSysButtonText};
    if (marks.selection.contains(segment)) return {kSysHighlight, kSysHighlightText};
    return {kSysWindow, kSysWindowText};
}

}  // namespace

// Both flag bytes must share bit 0 or bit 1: OptFlagsB 1 with KindFlags 3 gives 1, in use;
// OptFlagsB 2 with KindFlags 1 gives 0, not in use.
bool Ch2FrequenciesInUse(const SegmentRecord& record) {
    return (record.OptFlagsB & record.KindFlags & 3) != 0;
}

// A total of 0 still yields record 1; each correction carries a log note that names the requested
// number.
MarkedRecord ClampMarkedRecord(int record, int total) {
    const std::string context = "HighLiteRow(" + std::to_string(record) + ")";
    if (record < 1) return {1, LogNote{context, " 'Recrd2Mark' < 1. "}};
    if (record > total)
        return {std::max(total, 1), LogNote{context, " 'Recrd2Mark' > 'TotalNumbrOfRecrds'. "}};
    return {record, std::nullopt};
}

TableView BuildTableView(const SessionRecords& records, int top, int visibleRows,
                         const TableMarks& marks, char decimalSep) {
    TableView view;
    view.top = top;
    // A stale top must not make rows read records past the end.
    const int rows = std::min(FilledRows(visibleRows, records.total), records.total - top + 1);
    // Example: total 30 and top 20 allow at most 11 rows; a top past total + 1 makes the count
    // negative, and no row is built.
    for (int i = 0; i < rows; ++i) {
        GridRow row;
        row.segment = top + i;
        const SegmentRecord record = records.read(row.segment);
        FillTexts(row, record, decimalSep);
        const CellColours colours = RoleColours(record, row.segment, marks);
        for (GridCell& cell : row.cells) {
            cell.backColour = colours.back;
            cell.foreColour = colours.fore;
        }
        if (row.segment == marks.current) {
            // The number cell shows 'x' only for a regular current record during a paste.
            if (record.isRegular() && marks.pasting) row.cells[kNumberColumn].text.assign(1, 'x');
            // The second record of a biofeedback pair marks the pair's first row; when that
            // row is scrolled off, the marker stays at the table's top edge.
            const int markedRow =
                record.kind() == SegmentKind::Biofeedback2 && i > 0 ? i - 1 : i;
            // When the Biofeedback2 record is in row 0, markedRow stays 0 and the marker sits at
            // 45 − 30 = 15 twips.
            view.markerY = RowTopTwips(markedRow) - kMarkerAboveRowTwips;
        }
        view.rows.push_back(std::move(row));
    }
    return view;
}

// For 25 rows: 45 + 25 × 270 + 45 = 6840 twips.
int TableFrameHeight(int rows) {
    // The same margin below the last row as above the first.
    return RowTopTwips(rows) + kFirstRowTopTwips;
}

// Steps down from 25 rows until the frame fits: with 5000 available and 1000 used by other panels,
// 15 rows need 5140 and 14 rows need 4870, so the answer is 14.
int VisibleRowsForHeight(int availableHeight, int otherPanelsHeight) {
    int rows = kGridRows;
    while (rows > kMinVisibleRows && otherPanelsHeight + TableFrameHeight(rows) > availableHeight)
        --rows;
    return rows;
}

// Biofeedback2 opens the editor on segment − 1; every special kind other than the two biofeedback
// kinds opens the supplemental editor.
CellClick ClickCell(SegmentKind kind, int segment, int column) {
    if (kind == SegmentKind::Regular) return {CellClickAction::EditField, column, segment};
    if (column == kNumberColumn) return {CellClickAction::SelectOnly, column, segment};
    switch (kind) {
        case SegmentKind::Biofeedback1:
            return {CellClickAction::OpenBiofeedbackEditor, column, segment};
        case SegmentKind::Biofeedback2:
            return {CellClickAction::OpenBiofeedbackEditor, column, segment - 1};
        default:
            return {CellClickAction::OpenSupplementalEditor, column, segment};
    }
}

}  // namespace lumetra
