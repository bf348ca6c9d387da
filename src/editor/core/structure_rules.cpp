// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure_rules.h"

#include <algorithm>
#include <string>

namespace lumetra {

namespace {

// These are short aliases for the four kinds, used in the switch statements and comparisons below.
constexpr SegmentKind R = SegmentKind::Regular;
constexpr SegmentKind B1 = SegmentKind::Biofeedback1;
constexpr SegmentKind B2 = SegmentKind::Biofeedback2;
constexpr SegmentKind S = SegmentKind::Supplemental;

// Record n, 1-based; the callers check n against the session first.
SegmentKind K(std::span<const SegmentKind> kinds, int n) {
    return kinds[static_cast<std::size_t>(n - 1)];
}

// Unlike K, this checks bounds, so an out-of-range n gives false. That lets callers look one or
// two records past either edge without testing n first.
bool Is(std::span<const SegmentKind> kinds, int n, SegmentKind kind) {
    return n >= 1 && n <= static_cast<int>(kinds.size()) && K(kinds, n) == kind;
}

MessageBoxText Corrupt(const char* title) { return {title, {"File is corrupt!"}}; }

// The box has four lines. For example, verb "Deletion" with what "between two Biofeedback control"
// gives "Deletion not allowed!" followed by the two fixed lines around `what`.
MessageBoxText NotBetween(const std::string& title, const std::string& verb, const char* what) {
    return {title,
            {verb + " not allowed!", "There must be one regular segment placed", what,
             "segments in the session table."}};
}

MessageBoxText DeletionCorrupt() { return Corrupt("Deletion error (1)!"); }
MessageBoxText DeletionBetweenPairs() {
    return NotBetween("Deletion error (5)!", "Deletion", "between two Biofeedback control");
}
MessageBoxText DeletionBetweenSupplementals() {
    return NotBetween("Deletion error (6)!", "Deletion", "between two supplemental command");
}

MessageBoxText InsertionCorrupt() { return Corrupt("Insertion error (1)!"); }
MessageBoxText InsertionBetweenPairs() {
    return NotBetween("Insertion error (2)!", "Insertion", "between two Biofeedback control");
}
MessageBoxText InsertionBetweenSupplementals() {
    return NotBetween("Insertion error (3)!", "Insertion", "between two Supplementary Command");
}

// The edge record itself belongs to a pair. HoldsPair below is wider: it also counts a pair lying
// just inside a supplemental edge.
bool PairAtEdge(BlockMark mark) {
    return mark == BlockMark::Biofeedback || mark == BlockMark::BiofeedbackThenSupplemental;
}
bool SupplementalAtEdge(BlockMark mark) {
    return mark == BlockMark::Supplemental || mark == BlockMark::SupplementalThenBiofeedback;
}
bool HoldsPair(BlockMark mark) { return mark != BlockMark::Regular && mark != BlockMark::Supplemental; }
bool HoldsSupplemental(BlockMark mark) { return mark != BlockMark::Regular && mark != BlockMark::Biofeedback; }

// Segment returns Regular at both ends. None of the four tests in CheckJoin matches Regular, so a
// single regular segment is never refused for joining.
BlockMarks MarksOf(InsertKind kind, BlockMarks pasteMarks) {
    switch (kind) {
    case InsertKind::Biofeedback: return {BlockMark::Biofeedback, BlockMark::Biofeedback};
    case InsertKind::Supplemental: return {BlockMark::Supplemental, BlockMark::Supplemental};
    case InsertKind::Paste: return pasteMarks;
    case InsertKind::Segment: break;
    }
    return {};
}

// The check of one side of an insertion. The special segments that the session has
// directly beside the insertion point (`near` at the point, `far` behind it, either absent)
// meet the block's special segments at that edge (`mark`). A pair may then not meet a pair
// and a supplemental segment not a supplemental one.
std::optional<MessageBoxText> CheckJoin(bool nearIsPair, bool farIsOther, BlockMark mark) {
    // For example, a block ending in a supplemental segment, inserted at a pair followed by a
    // supplemental record, gives nearIsPair and farIsOther. The two supplemental segments would
    // then have only the pair between them.
    if (nearIsPair) {
        if (HoldsPair(mark)) return InsertionBetweenPairs();
        if (farIsOther && SupplementalAtEdge(mark)) return InsertionBetweenSupplementals();
    } else {
        if (HoldsSupplemental(mark)) return InsertionBetweenSupplementals();
        if (farIsOther && PairAtEdge(mark)) return InsertionBetweenPairs();
    }
    return std::nullopt;
}

}  // namespace

// There is one kind per record, in session order.
std::vector<SegmentKind> KindsOf(std::span<const SegmentRecord> records) {
    std::vector<SegmentKind> kinds(records.size());
    std::transform(records.begin(), records.end(), kinds.begin(), [](const SegmentRecord& r) { return r.kind(); });
    return kinds;
}

MarkedBlock MarkBlockEnds(std::span<const SegmentKind> kinds, RecordRange range) {
    const int total = static_cast<int>(kinds.size());
    MarkedBlock block{range, {}, std::nullopt};
    int& s = block.range.start;
    int& f = block.range.finish;
    if (s < 1 || f > total || f < s) {
        block.error = Corrupt("Marking error (1)!");
        return block;
    }
    // A start on a pair's second record moves back to its first, and a finish on a pair's first
    // moves on to its second. For example, if 4 is B2 and 6 is B1, 4..6 becomes 3..7.
    if (K(kinds, s) == B2) --s;
    if (K(kinds, f) == B1) ++f;
    // A pair cut off at the session's edge, B2 first or B1 last, pushes the range outside the
    // session.
    if (s < 1 || f > total) {
        block.error = Corrupt("Marking error (1)!");
        return block;
    }
    // The marks are read from the widened slice only, not from its neighbours.
    block.marks = MarksOfBlock(kinds.subspan(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(f - s + 1)));
    return block;
}

// An empty block keeps Regular at both ends.
BlockMarks MarksOfBlock(std::span<const SegmentKind> block) {
    const int m = static_cast<int>(block.size());
    BlockMarks marks;
    if (m == 0) return marks;
    const SegmentKind first = K(block, 1);
    // A supplemental segment is followed by B1 to start a pair inside. A pair at the head is
    // followed by S at position 3, just past its two records. For example, B1 B2 S R gives
    // BiofeedbackThenSupplemental.
    if (first == S)
        marks.head = Is(block, 2, B1) ? BlockMark::SupplementalThenBiofeedback : BlockMark::Supplemental;
    else if (first != R)
        marks.head = Is(block, 3, S) ? BlockMark::BiofeedbackThenSupplemental : BlockMark::Biofeedback;
    // The tail mirrors the head, read from the end. For example, R S B1 B2 has B2 last and S at
    // m-2, giving BiofeedbackThenSupplemental.
    const SegmentKind last = K(block, m);
    if (last == S)
        marks.tail = Is(block, m - 1, B2) ? BlockMark::SupplementalThenBiofeedback : BlockMark::Supplemental;
    else if (last != R)
        marks.tail = Is(block, m - 2, S) ? BlockMark::BiofeedbackThenSupplemental : BlockMark::Biofeedback;
    return marks;
}

DeletionCheck CheckDeletion(std::span<const SegmentKind> kinds, RecordRange range) {
    const int total = static_cast<int>(kinds.size());
    DeletionCheck check{range, std::nullopt};
    int& s = check.range.start;
    int& f = check.range.finish;
    auto refuse = [&](MessageBoxText box) {
        check.refusal = std::move(box);
        return check;
    };
    if (s < 1 || f > total || f < s) return refuse(DeletionCorrupt());
    // A range that ends or starts inside a pair takes the whole pair.
    if (K(kinds, s) == B2) --s;
    if (K(kinds, f) == B1) ++f;
    if (s < 1 || f > total) return refuse(DeletionCorrupt());

    // When the range runs to the end, the record before it becomes the last. For example, in R R S
    // R, deleting 4..4 would leave S last and is refused.
    if (f == total) {
        if (s == 1) return refuse({"Deletion error (2)!", {"Can not cut all the segments"}});
        if (K(kinds, s - 1) != R)
            return refuse({"Deletion error (3)!",
                           {"Deletion not allowed!", "The last segment cannot be a Biofeedback or",
                            "a Supplemental Command segment."}});
        return check;
    }
    // Deleting from record 1 needs at least one regular record after f.
    if (s == 1 && std::none_of(kinds.begin() + f, kinds.end(), [](SegmentKind k) { return k == R; }))
        return refuse({"Deletion error (4)!",
                       {"Deletion not allowed!", "There must be at least one regular",
                        "segment in the session table."}});

    // Any B2 records right after f join the range. Since f < total here, f+1 is always within the
    // session when the loop tests it.
    while (K(kinds, f + 1) == B2) {
        if (++f >= total) return refuse(DeletionCorrupt());
    }
    // `a` is the record that will follow the gap and `p` the one that will precede it. Only
    // meetings of two pairs, or of two supplemental segments, with no regular record between are
    // refused.
    const int a = f + 1;
    const int p = s - 1;
    switch (K(kinds, a)) {
    case R: return check;
    // A pair after the gap needs its B2 and one more record, since the last segment must be
    // regular. The code then notes whether a supplemental segment follows that pair.
    case B1: {
        if (a + 2 > total) return refuse(DeletionCorrupt());
        const bool pairThenSupplemental = K(kinds, a + 2) == S;
        if (s == 1) return check;
        switch (K(kinds, p)) {
        case R: return check;
        case B2: return refuse(DeletionBetweenPairs());
        // For example, B2 S | deleted | B1 B2 leaves pair, S, pair, with no regular record between
        // the two pairs.
        case S:
            if (pairThenSupplemental) return refuse(DeletionBetweenSupplementals());
            if (p - 1 < 1 || K(kinds, p - 1) == R) return check;
            if (K(kinds, p - 1) == B2) return refuse(DeletionBetweenPairs());
            return refuse(DeletionCorrupt());
        default: return refuse(DeletionCorrupt());
        }
    }
    case S: {
        // A supplemental segment after the gap needs one more record after it, and the code notes
        // whether that record starts a pair.
        if (a + 1 > total) return refuse(DeletionCorrupt());
        const bool supplementalThenPair = K(kinds, a + 1) == B1;
        if (s == 1) return check;
        switch (K(kinds, p)) {
        case R: return check;
        case S: return refuse(DeletionBetweenSupplementals());
        case B2:
            if (supplementalThenPair) return refuse(DeletionBetweenPairs());
            // p-2 is the record before the pair ending at p. If it is S, then S, pair, S would
            // remain.
            if (p - 2 < 1 || K(kinds, p - 2) == R) return check;
            if (K(kinds, p - 2) == S) return refuse(DeletionBetweenSupplementals());
            return refuse(DeletionCorrupt());
        default: return refuse(DeletionCorrupt());
        }
    }
    // After the loop, the record after the gap cannot be B2, so any other kind here means the
    // kinds are inconsistent.
    default: return refuse(DeletionCorrupt());
    }
}

InsertionCheck CheckInsertion(std::span<const SegmentKind> kinds, int current, InsertKind kind,
                              BlockMarks pasteMarks) {
    const int total = static_cast<int>(kinds.size());
    const BlockMarks marks = MarksOf(kind, pasteMarks);
    InsertionCheck check{current, std::nullopt};
    int& c = check.point;
    auto answer = [&](std::optional<MessageBoxText> refusal) {
        check.refusal = std::move(refusal);
        return check;
    };
    if (c < 1 || c > total) return answer(InsertionCorrupt());
    // The loop steps back over B2 records, so the block never lands inside a pair.
    while (K(kinds, c) == B2) {
        if (--c < 1) return answer(InsertionCorrupt());
    }

    // The block's last records against the session's records from the point on.
    const SegmentKind at = K(kinds, c);
    // At a pair, the pair's two records and one more must exist. `far` is whether that next record
    // is supplemental. At a regular record nothing can meet the block's tail.
    if (at == B1) {
        if (c + 2 > total) return answer(InsertionCorrupt());
        if (auto refusal = CheckJoin(true, K(kinds, c + 2) == S, marks.tail)) return answer(refusal);
    } else if (at == S) {
        if (c + 1 > total) return answer(InsertionCorrupt());
        if (auto refusal = CheckJoin(false, K(kinds, c + 1) == B1, marks.tail)) return answer(refusal);
    }

    // The block's first records against the session's records before the point.
    if (c == 1) return check;
    const int p = c - 1;
    switch (K(kinds, p)) {
    case R: return check;
    // Before a pair, `far` is the record ahead of the pair (p-2). Before a supplemental segment,
    // `far` is whether the record ahead of it (p-1) ends a pair. Is() gives false when that record
    // would be before record 1.
    case B2: return answer(CheckJoin(true, Is(kinds, p - 2, S), marks.head));
    case S: return answer(CheckJoin(false, Is(kinds, p - 1, B2), marks.head));
    // p cannot be B1, because c was moved off B2 records above.
    default: return answer(InsertionCorrupt());
    }
}

}  // namespace lumetra
