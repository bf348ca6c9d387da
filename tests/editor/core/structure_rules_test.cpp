// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <map>

#include "editor/core/structure_rules.h"
#include "structure_test_kinds.h"

namespace lumetra {
namespace {

using testing::BrokenRules;
using testing::ForEachSegmentText;
using testing::Kinds;
using testing::KindText;

// The rule each refusal stands for.
const std::map<std::string, int> kRuleOfRefusal = {
    {"Deletion error (2)!", 2}, {"Deletion error (3)!", 1}, {"Deletion error (4)!", 2},
    {"Deletion error (5)!", 3}, {"Deletion error (6)!", 4}, {"Insertion error (2)!", 3},
    {"Insertion error (3)!", 4},
};

// Ranges are 1-based and inclusive, and must lie within the kinds. {2, 3} erases the second and
// third elements.
std::vector<SegmentKind> Deleted(std::vector<SegmentKind> kinds, RecordRange range) {
    kinds.erase(kinds.begin() + (range.start - 1), kinds.begin() + range.finish);
    return kinds;
}

// Inserts the block before the 1-based point. A point one past the end appends.
std::vector<SegmentKind> Inserted(std::vector<SegmentKind> kinds, int point, const std::vector<SegmentKind>& block) {
    kinds.insert(kinds.begin() + (point - 1), block.begin(), block.end());
    return kinds;
}

// Maps an accepted check to "allowed", so one expected string covers both outcomes.
std::string Title(const std::optional<MessageBoxText>& box) { return box ? box->title : "allowed"; }

// Here a "B" letter stands for a pair of records, so "RBRBR" has seven kinds and record 4 is its
// middle regular. A range outside the session, or a supplemental record at the end, is answered
// with error 1.
TEST(CheckDeletion, ExamplesOfTheRules) {
    const struct {
        const char* session;
        RecordRange range;
        const char* expected;
    } cases[] = {
        {"RR", {1, 2}, "Deletion error (2)!"},
        {"RSR", {3, 3}, "Deletion error (3)!"},
        {"RSR", {1, 1}, "allowed"},
        {"RBRBR", {4, 4}, "Deletion error (5)!"},
        {"RSRSR", {3, 3}, "Deletion error (6)!"},
        {"RSRBR", {3, 3}, "allowed"},
        {"SRBSR", {2, 2}, "Deletion error (6)!"},
        {"BRSBR", {3, 3}, "Deletion error (5)!"},  // B S B
        {"SBRSR", {4, 4}, "Deletion error (6)!"},  // S B S
        {"RBRSBR", {4, 4}, "Deletion error (5)!"},
        {"RRS", {2, 2}, "Deletion error (1)!"},    // a supplemental segment at the end: corrupt
        {"RS", {1, 1}, "Deletion error (4)!"},     // no regular segment would remain
        {"RBR", {2, 2}, "allowed"},                 // either record of a pair takes the pair
        {"RBR", {3, 3}, "allowed"},
        {"RR", {0, 1}, "Deletion error (1)!"},
        {"RR", {2, 3}, "Deletion error (1)!"},
    };
    for (const auto& c : cases) {
        const DeletionCheck check = CheckDeletion(Kinds(c.session), c.range);
        EXPECT_EQ(Title(check.refusal), c.expected) << c.session << " " << c.range.start << "-" << c.range.finish;
    }
}

// The exact box titles and lines each refusal shows.
TEST(CheckDeletion, RefusalTextsAsShown) {
    EXPECT_EQ(*CheckDeletion(Kinds("RBRBR"), {4, 4}).refusal,
              (MessageBoxText{"Deletion error (5)!",
                              {"Deletion not allowed!", "There must be one regular segment placed",
                               "between two Biofeedback control", "segments in the session table."}}));
    EXPECT_EQ(*CheckDeletion(Kinds("RSRSR"), {3, 3}).refusal,
              (MessageBoxText{"Deletion error (6)!",
                              {"Deletion not allowed!", "There must be one regular segment placed",
                               "between two supplemental command", "segments in the session table."}}));
    EXPECT_EQ(*CheckDeletion(Kinds("RSR"), {3, 3}).refusal,
              (MessageBoxText{"Deletion error (3)!",
                              {"Deletion not allowed!", "The last segment cannot be a Biofeedback or",
                               "a Supplemental Command segment."}}));
    EXPECT_EQ(*CheckDeletion(Kinds("RS"), {1, 1}).refusal,
              (MessageBoxText{"Deletion error (4)!",
                              {"Deletion not allowed!", "There must be at least one regular",
                               "segment in the session table."}}));
    EXPECT_EQ(*CheckDeletion(Kinds("R"), {1, 1}).refusal,
              (MessageBoxText{"Deletion error (2)!", {"Can not cut all the segments"}}));
}

// Each end inside a pair moves outward. In "RBRBR", {3, 5} starts on the first pair's second
// record and ends on the second pair's first record, so it becomes {2, 6}.
TEST(CheckDeletion, WidensOverWholePairs) {
    EXPECT_EQ(CheckDeletion(Kinds("RBR"), {2, 2}).range, (RecordRange{2, 3}));
    EXPECT_EQ(CheckDeletion(Kinds("RBR"), {3, 3}).range, (RecordRange{2, 3}));
    EXPECT_EQ(CheckDeletion(Kinds("RBRBR"), {3, 5}).range, (RecordRange{2, 6}));
}

// "RSR" before 2 with a pair is allowed, because the two special kinds differ. "RSBR" before 2
// with a pair is refused, because a pair, a supplemental, then a pair needs a regular between the
// two pairs. A pair may be separated only by a regular, not by another special segment.
TEST(CheckInsertion, ExamplesOfTheRules) {
    const BlockMarks pair{BlockMark::Biofeedback, BlockMark::Biofeedback};
    const BlockMarks supplemental{BlockMark::Supplemental, BlockMark::Supplemental};
    const struct {
        const char* session;
        int current;
        InsertKind kind;
        BlockMarks marks;
        const char* expected;
    } cases[] = {
        {"RBR", 2, InsertKind::Biofeedback, {}, "Insertion error (2)!"},
        {"RBR", 3, InsertKind::Biofeedback, {}, "Insertion error (2)!"},
        {"RBR", 4, InsertKind::Biofeedback, {}, "Insertion error (2)!"},
        {"RSR", 3, InsertKind::Supplemental, {}, "Insertion error (3)!"},
        {"RSR", 2, InsertKind::Supplemental, {}, "Insertion error (3)!"},
        {"RSR", 2, InsertKind::Biofeedback, {}, "allowed"},
        {"RSBR", 2, InsertKind::Biofeedback, {}, "Insertion error (2)!"},
        {"RBSR", 2, InsertKind::Supplemental, {}, "Insertion error (3)!"},
        {"RBR", 2, InsertKind::Supplemental, {}, "allowed"},
        {"RBR", 2, InsertKind::Segment, {}, "allowed"},
        {"RSR", 3, InsertKind::Segment, {}, "allowed"},
        // Pastes the marks alone would let through: B S B and S B S.
        {"RSBR", 2, InsertKind::Paste, pair, "Insertion error (2)!"},
        {"RBSR", 2, InsertKind::Paste, supplemental, "Insertion error (3)!"},
        {"RSBR", 5, InsertKind::Paste, supplemental, "Insertion error (3)!"},
        {"RBSR", 5, InsertKind::Paste, pair, "Insertion error (2)!"},
        {"RSBR", 5, InsertKind::Paste, {BlockMark::Regular, BlockMark::Supplemental}, "allowed"},
        // Pastes refused by the marks.
        {"RBR", 2, InsertKind::Paste, {BlockMark::Regular, BlockMark::SupplementalThenBiofeedback}, "Insertion error (2)!"},
        {"RSR", 2, InsertKind::Paste, {BlockMark::Regular, BlockMark::BiofeedbackThenSupplemental}, "Insertion error (3)!"},
        {"RBR", 4, InsertKind::Paste, {BlockMark::SupplementalThenBiofeedback, BlockMark::Regular}, "Insertion error (2)!"},
        {"RSR", 3, InsertKind::Paste, {BlockMark::BiofeedbackThenSupplemental, BlockMark::Regular}, "Insertion error (3)!"},
        {"RSR", 2, InsertKind::Paste, pair, "allowed"},
        {"RB", 2, InsertKind::Segment, {}, "Insertion error (1)!"},  // a pair at the end
        {"RR", 3, InsertKind::Segment, {}, "Insertion error (1)!"},
    };
    // For paste cases the block's end marks stand in for the block itself. For the other kinds the
    // marks are left empty.
    for (const auto& c : cases) {
        const InsertionCheck check = CheckInsertion(Kinds(c.session), c.current, c.kind, c.marks);
        EXPECT_EQ(Title(check.refusal), c.expected)
            << c.session << " before " << c.current << " kind " << int(c.kind);
    }
}

// Asking to insert at a pair's second record moves the point to the pair's first record. This
// holds for Segment inserts as well as pairs.
TEST(CheckInsertion, RefusalTextsAndThePointOnAPair) {
    const InsertionCheck pair = CheckInsertion(Kinds("RBR"), 3, InsertKind::Biofeedback);
    EXPECT_EQ(pair.point, 2);
    EXPECT_EQ(*pair.refusal, (MessageBoxText{"Insertion error (2)!",
                                             {"Insertion not allowed!", "There must be one regular segment placed",
                                              "between two Biofeedback control", "segments in the session table."}}));
    EXPECT_EQ(*CheckInsertion(Kinds("RSR"), 2, InsertKind::Supplemental).refusal,
              (MessageBoxText{"Insertion error (3)!",
                              {"Insertion not allowed!", "There must be one regular segment placed",
                               "between two Supplementary Command", "segments in the session table."}}));
    EXPECT_EQ(CheckInsertion(Kinds("RBR"), 3, InsertKind::Segment).point, 2);
}

// The widening cases match the delete ones. The marks name what each end of the block meets
// reading inward. In "RBSR" {2, 4} the front meets a pair and then a supplemental, while the back
// meets a supplemental and then a pair. A regular reached first leaves a plain mark, as in
// "RSRBR".
TEST(MarkBlockEnds, ClassifiesBothEndsAndWidensOverPairs) {
    using M = BlockMark;
    const struct {
        const char* session;
        RecordRange range;
        RecordRange widened;
        BlockMarks marks;
    } cases[] = {
        {"RRR", {1, 3}, {1, 3}, {M::Regular, M::Regular}},
        {"RBR", {2, 2}, {2, 3}, {M::Biofeedback, M::Biofeedback}},
        {"RBR", {3, 3}, {2, 3}, {M::Biofeedback, M::Biofeedback}},
        {"RSR", {2, 2}, {2, 2}, {M::Supplemental, M::Supplemental}},
        {"RBSR", {2, 4}, {2, 4}, {M::BiofeedbackThenSupplemental, M::SupplementalThenBiofeedback}},
        {"RSBR", {2, 4}, {2, 4}, {M::SupplementalThenBiofeedback, M::BiofeedbackThenSupplemental}},
        {"RBSRSBR", {2, 8}, {2, 8}, {M::BiofeedbackThenSupplemental, M::BiofeedbackThenSupplemental}},
        {"RSRBR", {2, 4}, {2, 5}, {M::Supplemental, M::Biofeedback}},
    };
    for (const auto& c : cases) {
        const MarkedBlock block = MarkBlockEnds(Kinds(c.session), c.range);
        EXPECT_FALSE(block.error) << c.session;
        EXPECT_EQ(block.range, c.widened) << c.session;
        EXPECT_EQ(block.marks, c.marks) << c.session;
    }
}

// A range that would have to widen past the first or last record, to reach a pair's missing
// partner, is answered with the corruption box.
TEST(MarkBlockEnds, AWideningOffTheSessionIsCorrupt) {
    const std::vector<SegmentKind> brokenStart{SegmentKind::Biofeedback2, SegmentKind::Regular};
    const std::vector<SegmentKind> brokenEnd{SegmentKind::Regular, SegmentKind::Biofeedback1};
    const MessageBoxText corrupt{"Marking error (1)!", {"File is corrupt!"}};
    EXPECT_EQ(MarkBlockEnds(brokenStart, {1, 2}).error, corrupt);
    EXPECT_EQ(MarkBlockEnds(brokenEnd, {2, 2}).error, corrupt);
}

// The blocks a copy can put on the clipboard: runs of segments that break none of the
// pair and supplemental rules, up to three segments.
std::vector<std::vector<SegmentKind>> ClipboardBlocks() {
    std::vector<std::vector<SegmentKind>> blocks;
    ForEachSegmentText(6, [&](const std::string& text) {
        const std::vector<SegmentKind> kinds = Kinds(text);
        const std::set<int> broken = BrokenRules(kinds);
        // Blocks may break rules 1 and 2, for example by ending in a supplemental, since a
        // clipboard block is not a session. They may not break the pair rule (3) or the
        // supplemental rule (4).
        if (!text.empty() && text.size() <= 3 && !broken.count(3) && !broken.count(4)) blocks.push_back(kinds);
    });
    return blocks;
}

// A verdict is sound when an allowed edit leaves no broken rule, and a refusal names a rule the
// edit would really break. The result is built from the widened range or moved point that the
// check returned.
void ExpectSoundVerdict(const std::optional<MessageBoxText>& refusal, const std::vector<SegmentKind>& result,
                        const std::string& what) {
    const std::set<int> broken = BrokenRules(result);
    if (!refusal) {
        EXPECT_TRUE(broken.empty()) << what << " leaves " << KindText(result);
        return;
    }
    // An unexpected title fails here first, so .at() below never sees an unknown key.
    ASSERT_TRUE(kRuleOfRefusal.count(refusal->title)) << what << " refused with " << refusal->title;
    EXPECT_TRUE(broken.count(kRuleOfRefusal.at(refusal->title)))
        << what << " refused with " << refusal->title << " but would leave " << KindText(result);
}

// Every valid session from the helper's length-7 texts, every deletion range, and every insertion
// of a regular, a pair, a supplemental or any clipboard block at every position.
TEST(StructureRules, EverySmallSessionEveryEdit) {
    const auto blocks = ClipboardBlocks();
    int sessions = 0;
    ForEachSegmentText(7, [&](const std::string& text) {
        const std::vector<SegmentKind> kinds = Kinds(text);
        if (!BrokenRules(kinds).empty()) return;
        ++sessions;
        const int total = static_cast<int>(kinds.size());
        for (int s = 1; s <= total; ++s) {
            for (int f = s; f <= total; ++f) {
                const DeletionCheck check = CheckDeletion(kinds, {s, f});
                // The widened range may only grow around the asked range.
                EXPECT_LE(check.range.start, s);
                EXPECT_GE(check.range.finish, f);
                ExpectSoundVerdict(check.refusal, Deleted(kinds, check.range),
                                   text + " delete " + std::to_string(s) + "-" + std::to_string(f));
            }
        }
        for (int c = 1; c <= total; ++c) {
            auto insert = [&](InsertKind kind, const std::vector<SegmentKind>& block) {
                const InsertionCheck check = CheckInsertion(kinds, c, kind, MarksOfBlock(block));
                ExpectSoundVerdict(check.refusal, Inserted(kinds, check.point, block),
                                   text + " insert " + KindText(block) + " before " + std::to_string(c));
            };
            insert(InsertKind::Segment, Kinds("R"));
            insert(InsertKind::Biofeedback, Kinds("B"));
            insert(InsertKind::Supplemental, Kinds("S"));
            for (const auto& block : blocks) insert(InsertKind::Paste, block);
        }
    });
    // This guards against the generator yielding too few sessions for the sweep to mean anything.
    EXPECT_GT(sessions, 100);
}

// The expectations are only on what the checks return. Whenever they allow an edit or mark a
// block, the positions they give must lie inside the session.
TEST(StructureRules, BrokenSessionsAreAnsweredWithoutReadingPastThem) {
    // Every sequence of single records of any kind, pairs split or not.
    const SegmentKind all[] = {SegmentKind::Regular, SegmentKind::Biofeedback1, SegmentKind::Biofeedback2,
                               SegmentKind::Supplemental};
    // Starts from the empty session and adds every kind to every sequence one shorter, so each
    // sequence of length 0 to 5 appears once.
    std::vector<std::vector<SegmentKind>> sessions{{}};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::vector<SegmentKind>> longer;
        for (const auto& s : sessions) {
            if (static_cast<int>(s.size()) != length - 1) continue;
            for (SegmentKind k : all) {
                longer.push_back(s);
                longer.back().push_back(k);
            }
        }
        // New sequences are appended only after the pass, so `sessions` is not grown while it is
        // being iterated.
        sessions.insert(sessions.end(), longer.begin(), longer.end());
    }
    for (const auto& kinds : sessions) {
        const int total = static_cast<int>(kinds.size());
        // Starts run from 0 to total + 1, and finishes begin one below the start, so out-of-range
        // and reversed ranges are asked too.
        for (int s = 0; s <= total + 1; ++s) {
            for (int f = s - 1; f <= total + 1; ++f) {
                const DeletionCheck check = CheckDeletion(kinds, {s, f});
                if (check.allowed()) {
                    EXPECT_GE(check.range.start, 1);
                    EXPECT_LE(check.range.finish, total);
                }
                const MarkedBlock block = MarkBlockEnds(kinds, {s, f});
                if (!block.error) {
                    EXPECT_LE(block.range.finish, total);
                }
            }
            // The same out-of-range positions are tried as insertion points for the three
            // single-record kinds.
            for (InsertKind kind : {InsertKind::Segment, InsertKind::Biofeedback, InsertKind::Supplemental}) {
                const InsertionCheck check = CheckInsertion(kinds, s, kind);
                if (check.allowed()) {
                    EXPECT_GE(check.point, 1);
                    EXPECT_LE(check.point, total);
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumetra
