// SPDX-License-Identifier: GPL-3.0-or-later
// The placement rules that every change of the number or order of records must pass:
// the last segment stays regular, one regular segment always remains, two biofeedback
// segments (or two supplemental command segments) never meet without a regular segment
// between them, and a biofeedback pair is never split. The checks look only at the kinds
// of the records, so the window asks them before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/core/table_reports.h"
#include "range_edits_range.h"
#include "session/core/segment_record.h"

namespace lumetra {

// What is about to be inserted in front of the current segment.
enum class InsertKind : std::uint8_t {
    Segment = 1,       // one regular segment from Insert Segment
    Biofeedback = 2,   // a biofeedback pair from its editor
    Supplemental = 3,  // a supplemental command segment from its editor
    Paste = 4,         // the clipboard
};

// How a block of records begins (HeadMark) or ends (TailMark), read from the block's edge
// inwards.
enum class BlockMark : std::uint8_t {
    Regular = 1,
    Biofeedback = 2,
    Supplemental = 3,
    BiofeedbackThenSupplemental = 130,  // a pair at the edge, a supplemental segment inside it
    SupplementalThenBiofeedback = 131,  // a supplemental segment at the edge, a pair inside it
};

struct BlockMarks {
    BlockMark head = BlockMark::Regular;
    BlockMark tail = BlockMark::Regular;

    bool operator==(const BlockMarks&) const = default;
};

std::vector<SegmentKind> KindsOf(std::span<const SegmentRecord> records);

struct MarkedBlock {
    RecordRange range;  // widened so that no pair is split
    BlockMarks marks;
    std::optional<MessageBoxText> error;  // "Marking error (1)!": the widening left the session
};

// Widens the 1-based range over whole pairs and classifies its two ends.
MarkedBlock MarkBlockEnds(std::span<const SegmentKind> kinds, RecordRange range);

// The marks of a whole block, such as the clipboard.
BlockMarks MarksOfBlock(std::span<const SegmentKind> block);

struct DeletionCheck {
    RecordRange range;                      // the records to delete, widened over whole pairs
    std::optional<MessageBoxText> refusal;  // empty: the deletion may go ahead

    bool allowed() const { return !refusal; }
};

// May the records of `range` go?
DeletionCheck CheckDeletion(std::span<const SegmentKind> kinds, RecordRange range);

struct InsertionCheck {
    int point = 1;                          // the new records go in before this record
    std::optional<MessageBoxText> refusal;  // empty: the insertion may go ahead

    bool allowed() const { return !refusal; }
};

// May something of `kind` go in before record `current`? A point on a
// pair's second record moves to the pair's first. `pasteMarks` describe the clipboard for
// InsertKind::Paste; the other kinds bring their own.
InsertionCheck CheckInsertion(std::span<const SegmentKind> kinds, int current, InsertKind kind,
                              BlockMarks pasteMarks = {});

}  // namespace lumetra
