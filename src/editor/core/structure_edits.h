// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, Cut, Paste, Insert Segment and Delete Segment on the session in memory. Each edit
// first passes the structure rules; a refused one hands back only its message box. An
// accepted one hands back the whole rebuilt session, renumbered and re-coded as opening
// does, which the window writes over the session file in one atomic step before it takes
// the new current segment and selection.
#pragma once

#include <optional>
#include <vector>

#include "common/core/table_reports.h"
#include "range_edits_range.h"
#include "session/core/segment_record.h"
#include "structure_rules.h"

namespace lumetra {

// The clipboard file, kept in the home folder until the program ends.
inline constexpr const char* kClipboardFileName = "Temp.clp";

struct StructureEditResult {
    // The rebuilt session; empty when the edit was refused or had nothing to do, and the
    // session must then stay as it is.
    std::vector<SegmentRecord> session;
    int current = 0;                        // the current record afterwards (when rebuilt)
    std::optional<RecordRange> selection;  // lblStrtSeg … lblFinSeg, when the edit moves them
    bool pasted = false;                    // set the pasting flag while the table is refilled
    std::vector<LogNote> log;
    std::vector<MessageBoxText> boxes;

    bool rebuilt() const { return !session.empty(); }
};

struct CopyResult {
    // The copied records numbered from 1, for the clipboard file; empty when the range
    // could not be marked and the clipboard must stay as it was.
    std::vector<SegmentRecord> clipboard;
    RecordRange range;  // the copied range, widened over whole pairs
    std::vector<MessageBoxText> boxes;
};

struct CutResult {
    CopyResult copy;
    StructureEditResult edit;
};

// Copy: the selected records, widened over whole pairs. The session's last segment loses
// its soft-on, soft-off and last-segment bits on the clipboard, since it will not be last
// where it is pasted.
CopyResult CopyRecords(const std::vector<SegmentRecord>& session, RecordRange selection);

// Cut: Copy, then the deletion of the copied range when the rules allow it.
CutResult CutRecords(const std::vector<SegmentRecord>& session, RecordRange selection);

// Delete Segment, after the user said Yes: the current segment, or the whole pair it
// belongs to.
StructureEditResult DeleteSegment(const std::vector<SegmentRecord>& session, int current);

// Insert Segment: a regular segment before the current one that runs from the previous
// regular segment's finish values to the next one's start values.
StructureEditResult InsertSegment(const std::vector<SegmentRecord>& session, int current);

// Paste: the clipboard's records before the current segment; nothing when it is empty.
StructureEditResult PasteRecords(const std::vector<SegmentRecord>& session, int current,
                                 const std::vector<SegmentRecord>& clipboard);

// The special segment editors' insertion: a biofeedback pair (InsertKind::Biofeedback) or
// a supplemental command segment (InsertKind::Supplemental) before the current segment,
// which stays current. `records` are the pair's two records or the one supplemental record.
StructureEditResult InsertSpecialSegment(const std::vector<SegmentRecord>& session, int current,
                                         const std::vector<SegmentRecord>& records, InsertKind kind);

}  // namespace lumetra
