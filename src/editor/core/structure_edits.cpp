// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure_edits.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "session/core/segment_coding.h"

namespace lumetra {

namespace {

// These are masks applied with &= to OptFlagsA. Each clears every bit except the ones its comment
// names.
constexpr std::uint8_t kClipboardKeepsOptions = 67;   // sound table and binaural beat only
constexpr std::uint8_t kInsertedKeepsOptions = 107;  // no soft off, not the last segment
constexpr std::uint8_t kMovedFirstKeepsOptions = 215; // no soft on

MessageBoxText TooManySegments() {
    return {"", {"Cannot Paste so many segments", "Maximum number of segmnets = " + std::to_string(kMaxSegments)}};
}

// The session is left empty, so rebuilt() is false and the caller keeps its session; the only
// output is the box.
StructureEditResult Refused(MessageBoxText box) {
    StructureEditResult result;
    result.boxes.push_back(std::move(box));
    return result;
}

// The session without the records of `range`.
StructureEditResult WithoutRange(const std::vector<SegmentRecord>& session, RecordRange range) {
    StructureEditResult result;
    result.session.reserve(session.size() - static_cast<std::size_t>(range.finish - range.start + 1));
    // The 1-based range becomes iterator offsets. For example, cutting 3..5 from 10 records keeps
    // records 1–2 (begin..begin+2) and 6–10 (begin+5..end), leaving 7.
    result.session.insert(result.session.end(), session.begin(), session.begin() + (range.start - 1));
    result.session.insert(result.session.end(), session.begin() + range.finish, session.end());
    // Renumbering comes after the splice, so the records that moved up get numbers and codes that
    // match their new positions.
    RecodeSession(result.session);
    const int total = static_cast<int>(result.session.size());
    // The record that followed the cut now sits at `start`. When the cut ran to the end, there is
    // none: cutting 8..10 of 10 leaves 7 records, so current falls back to 7 and a note is logged.
    result.current = range.start;
    if (result.current > total) {
        result.current = total;
        result.log.push_back({"DoDeCut ", " 'CurrentRecrdNum' > 'TotalNumbrOfRecrds - NumberOfRecords'. "});
    }
    result.selection = RecordRange{result.current, result.current};
    return result;
}

// The session with `block` in before record `point`.
StructureEditResult WithBlockInserted(const std::vector<SegmentRecord>& session, int point,
                              const std::vector<SegmentRecord>& block, InsertKind kind) {
    StructureEditResult result;
    result.session.reserve(session.size() + block.size());
    // The block takes indices point-1 onward and the old record `point` follows it. For example,
    // point 3 with a block of 2 gives 1, 2, block, block, 3, ….
    result.session.insert(result.session.end(), session.begin(), session.begin() + (point - 1));
    result.session.insert(result.session.end(), block.begin(), block.end());
    result.session.insert(result.session.end(), session.begin() + (point - 1), session.end());
    // The old first segment no longer starts the session. Only a regular record's option
    // byte is cleared: in a special record that byte is one of its parameters.
    SegmentRecord& oldFirst = result.session[block.size()];
    if (point == 1 && oldFirst.isRegular()) oldFirst.OptFlagsA &= kMovedFirstKeepsOptions;
    RecodeSession(result.session);
    const int count = static_cast<int>(block.size());
    // Segment and Paste make the first new record current. The special editors keep the previously
    // current record, which has moved down by the block's size: a pair inserted at 4 leaves record
    // 6 current.
    switch (kind) {
    case InsertKind::Segment: result.current = point; break;
    case InsertKind::Biofeedback:
    case InsertKind::Supplemental: result.current = point + count; break;
    case InsertKind::Paste:
        result.current = point;
        // The whole pasted block becomes the selection. For example, 3 records pasted at 4 select
        // 4..6.
        result.selection = RecordRange{point, point + count - 1};
        result.pasted = true;
        break;
    }
    return result;
}

StructureEditResult InsertBlock(const std::vector<SegmentRecord>& session, int current,
                                const std::vector<SegmentRecord>& block, InsertKind kind) {
    if (block.empty()) return {};
    // The size limit is checked before the structure rules, so an oversized block reports only the
    // size message.
    if (session.size() + block.size() > static_cast<std::size_t>(kMaxSegments)) return Refused(TooManySegments());
    const std::vector<SegmentKind> kinds = KindsOf(session);
    const std::vector<SegmentKind> blockKinds = KindsOf(block);
    // The block's own kinds give its edge marks. The check may move the point off a pair's second
    // record, so check.point is used, not `current`.
    const InsertionCheck check = CheckInsertion(kinds, current, kind, MarksOfBlock(blockKinds));
    if (!check.allowed()) return Refused(*check.refusal);
    return WithBlockInserted(session, check.point, block, kind);
}

}  // namespace

CopyResult CopyRecords(const std::vector<SegmentRecord>& session, RecordRange selection) {
    CopyResult result;
    // result.range is filled even when marking fails, and in that case the clipboard stays empty.
    const MarkedBlock marked = MarkBlockEnds(KindsOf(session), selection);
    result.range = marked.range;
    if (marked.error) {
        result.boxes.push_back(*marked.error);
        return result;
    }
    result.clipboard.assign(session.begin() + (marked.range.start - 1), session.begin() + marked.range.finish);
    // Renumbering from 1 makes the clipboard a session of its own, whatever positions the records
    // had.
    for (std::size_t i = 0; i < result.clipboard.size(); ++i)
        result.clipboard[i].SegNum = static_cast<std::int16_t>(i + 1);
    // The last copied record is masked only when the copy reaches the session's last record.
    if (marked.range.finish == static_cast<int>(session.size()))
        result.clipboard.back().OptFlagsA &= kClipboardKeepsOptions;
    return result;
}

CutResult CutRecords(const std::vector<SegmentRecord>& session, RecordRange selection) {
    // The copy is made before deletion is checked, so a refused cut still fills the clipboard. An
    // empty clipboard means marking failed, and no deletion is tried.
    CutResult result{CopyRecords(session, selection), {}};
    if (result.copy.clipboard.empty()) return result;
    // The already widened range is checked again. The check may widen it further, and the deletion
    // uses the check's range, not the copy's.
    const DeletionCheck check = CheckDeletion(KindsOf(session), result.copy.range);
    result.edit = check.allowed() ? WithoutRange(session, check.range) : Refused(*check.refusal);
    return result;
}

StructureEditResult DeleteSegment(const std::vector<SegmentRecord>& session, int current) {
    // The check widens a single record of a pair to the whole pair.
    const DeletionCheck check = CheckDeletion(KindsOf(session), {current, current});
    if (!check.allowed()) return Refused(*check.refusal);
    return WithoutRange(session, check.range);
}

StructureEditResult InsertSegment(const std::vector<SegmentRecord>& session, int current) {
    const int total = static_cast<int>(session.size());
    if (total >= kMaxSegments) return Refused(TooManySegments());
    // On a pair's second record the search starts at the pair's first record, so the new segment
    // lands before the whole pair.
    if (current >= 1 && current <= total && session[current - 1].kind() == SegmentKind::Biofeedback2) --current;
    // An out-of-range current is pulled into 1..total. An empty session gives 1, and then no
    // regular record is found below.
    current = std::clamp(current, 1, std::max(total, 1));
    auto regular = [](const SegmentRecord& r) { return r.isRegular(); };
    const auto next = std::find_if(session.begin() + (current - 1), session.end(), regular);
    if (next == session.end())
        return Refused({"Insert row ERROR (1)", {"File corrupt!", " Last segment is not a regular segments !"}});
    // The reverse iterator skips records total down to current. For example, with total 10 and
    // current 4 it skips 7 and begins at record 3, the last one before current.
    const auto before = std::find_if(session.rbegin() + (total - current + 1), session.rend(), regular);
    // With no regular record before current, the bridge starts where it finishes, at the next
    // record's start values.
    const SegmentRecord& prev = before == session.rend() ? *next : *before;

    // From where the previous segment finishes to where the next one starts.
    SegmentRecord bridge = *next;
    bridge.Ch1FreqFinish = next->Ch1FreqStart;
    bridge.Ch1BriteFinish = next->Ch1BriteStart;
    bridge.Ch2FreqFinish = next->Ch2FreqStart;
    bridge.Ch2BriteFinish = next->Ch2BriteStart;
    bridge.PitchFinish = next->PitchStart;
    bridge.Ch1FreqStart = prev.Ch1FreqFinish;
    bridge.Ch1BriteStart = prev.Ch1BriteFinish;
    bridge.Ch2FreqStart = prev.Ch2FreqFinish;
    bridge.Ch2BriteStart = prev.Ch2BriteFinish;
    bridge.PitchStart = prev.PitchFinish;
    // The bridge is copied from the session's last record, but it goes in before that record, so
    // that record's end-of-session bits are cleared.
    if (next == session.end() - 1) bridge.OptFlagsA &= kInsertedKeepsOptions;
    // InsertBlock checks the size limit and the structure rules again on the adjusted point.
    return InsertBlock(session, current, {bridge}, InsertKind::Segment);
}

StructureEditResult PasteRecords(const std::vector<SegmentRecord>& session, int current,
                                 const std::vector<SegmentRecord>& clipboard) {
    if (clipboard.empty()) return {};
    return InsertBlock(session, current, clipboard, InsertKind::Paste);
}

StructureEditResult InsertSpecialSegment(const std::vector<SegmentRecord>& session, int current,
                                         const std::vector<SegmentRecord>& records, InsertKind kind) {
    // The special editors supply finished records. `kind` alone decides their marks and which
    // record ends up current.
    return InsertBlock(session, current, records, kind);
}

}  // namespace lumetra
