// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/structure_edits.h"
#include "session/core/segment_coding.h"
#include "structure_test_kinds.h"

namespace lumetra {
namespace {

using testing::BrokenRules;
using testing::ForEachSegmentText;
using testing::KindText;

// The first-segment marks, which the checks below expect on a leading regular record.
constexpr std::uint8_t kSoftOn = kFirstSegmentMarks;

// A consistent session of the given segments; regular segment n starts at n Hz on channel 1
// and finishes at n + 0.5 Hz, so moved records can be told apart.
std::vector<SegmentRecord> Session(std::string_view segments) {
    // Each letter from Kinds gives one record, and in these tests "B" yields a pair of records. A
    // record's start frequency is its position, so "RBR" gives starts 1, 2, 3, 4.
    std::vector<SegmentRecord> session;
    for (SegmentKind kind : testing::Kinds(segments)) {
        SegmentRecord r = DefaultSegment('.');
        r.KindFlags = static_cast<std::uint8_t>(kind);
        r.Ch1FreqStart = static_cast<float>(session.size() + 1);
        r.Ch1FreqFinish = r.Ch1FreqStart + 0.5f;
        if (kind == SegmentKind::Supplemental) r.OptFlagsA = 0xFF;  // a parameter byte of the command
        session.push_back(r);
    }
    // The session is recoded once, after all records are placed.
    RecodeSession(session);
    return session;
}

// Start frequencies follow each record through an edit, showing which records moved where.
std::vector<float> StartFrequencies(const std::vector<SegmentRecord>& session) {
    std::vector<float> out;
    for (const auto& r : session) out.push_back(r.Ch1FreqStart);
    return out;
}

// What every rebuilt session must hold: numbers by position, the last-segment marks on the
// last record only, soft on in the first when it is regular, and the placement rules.
void ExpectConsistent(const std::vector<SegmentRecord>& session, const std::string& what) {
    // ASSERT only leaves this helper. The calling test goes on, but the record checks below are
    // skipped.
    ASSERT_FALSE(session.empty()) << what;
    for (std::size_t i = 0; i < session.size(); ++i) {
        const SegmentRecord& r = session[i];
        EXPECT_EQ(r.SegNum, static_cast<int>(i) + 1) << what;
        // Marks are checked only on regular records. Numbering is checked on all of them.
        if (!r.isRegular()) continue;
        const bool last = i + 1 == session.size();
        // The last-segment bit must be set on the final record and clear on every other.
        EXPECT_EQ((r.OptFlagsA & kLastSegmentBit) != 0, last) << what << " record " << i + 1;
        if (last) {
            EXPECT_EQ(r.OptFlagsA & kLastSegmentMarks, kLastSegmentMarks) << what;
        }
        if (i == 0) {
            EXPECT_EQ(r.OptFlagsA & kSoftOn, kSoftOn) << what;
        }
    }
    // BrokenRules on the kinds must report nothing, so the edit kept every placement rule.
    EXPECT_TRUE(BrokenRules(KindsOf(session)).empty()) << what << " leaves " << KindText(KindsOf(session));
}

// The new segment goes between two regular records and must bridge them. It starts from the
// previous record's finish values (10 Hz, pitch 300) and finishes at the next record's start
// values (4 Hz, brightness 3).
TEST(InsertSegment, BridgesFromThePreviousFinishToTheNextStart) {
    std::vector<SegmentRecord> session = Session("RR");
    session[0].Ch1FreqFinish = 10.0f;
    session[0].PitchFinish = 300;
    session[1].Ch1FreqStart = 4.0f;
    session[1].Ch1BriteStart = 3;
    const StructureEditResult result = InsertSegment(session, 2);
    ASSERT_TRUE(result.rebuilt());
    ASSERT_EQ(result.session.size(), 3u);
    const SegmentRecord& bridge = result.session[1];
    EXPECT_FLOAT_EQ(bridge.Ch1FreqStart, 10.0f);
    EXPECT_FLOAT_EQ(bridge.Ch1FreqFinish, 4.0f);
    EXPECT_EQ(bridge.PitchStart, 300);
    EXPECT_EQ(bridge.PitchFinish, session[1].PitchStart);
    EXPECT_EQ(bridge.Ch1BriteFinish, 3);
    // The packed device code must match what PackSegmentBytes makes from the bridge's own fields,
    // so the bytes agree with the values.
    EXPECT_EQ(bridge.deviceCode(), [&] {
        SegmentRecord recoded = bridge;
        PackSegmentBytes(recoded);
        return recoded.deviceCode();
    }());
    // The new segment becomes current at position 2. The old last record keeps the last marks.
    EXPECT_EQ(result.current, 2);
    EXPECT_EQ(bridge.OptFlagsA & kLastSegmentMarks, 0);  // the old last segment stays last
    ExpectConsistent(result.session, "insert");
}

// For "RR" before 1 there is no previous segment, so the new segment goes from the next one's
// finish (1.5) back to its start (1.0). For "RBR" before 3, the second record of a pair, the new
// segment moves before the pair to 2 and bridges to record 4 (4.0). For "RSR" before 2 it skips
// the supplemental record and bridges to record 3 (3.0).
TEST(InsertSegment, PlacesAndNumbersTheNewSegment) {
    const struct {
        const char* session;
        int current;
        int expectedCurrent;
        float start;   // Ch1FreqStart of the new segment
        float finish;  // Ch1FreqFinish
    } cases[] = {
        {"RR", 1, 1, 1.5f, 1.0f},   // no previous segment: the next one's own finish
        {"RBR", 3, 2, 1.5f, 4.0f},  // on a pair's second record: before the pair, bridging over it
        {"RSR", 2, 2, 1.5f, 3.0f},
    };
    for (const auto& c : cases) {
        const StructureEditResult result = InsertSegment(Session(c.session), c.current);
        ASSERT_TRUE(result.rebuilt()) << c.session;
        EXPECT_EQ(result.current, c.expectedCurrent) << c.session;
        // The added record is found through the returned current, so this also checks where it
        // landed.
        const SegmentRecord& added = result.session[c.expectedCurrent - 1];
        EXPECT_TRUE(added.isRegular());
        EXPECT_FLOAT_EQ(added.Ch1FreqStart, c.start) << c.session;
        EXPECT_FLOAT_EQ(added.Ch1FreqFinish, c.finish) << c.session;
        ExpectConsistent(result.session, c.session);
    }
}

// Nothing regular follows position 2 in "RS", so the insert is refused with a corruption box and
// no rebuilt session.
TEST(InsertSegment, NoRegularSegmentAfterThePointIsCorrupt) {
    const StructureEditResult result = InsertSegment(Session("RS"), 2);
    EXPECT_FALSE(result.rebuilt());
    EXPECT_EQ(result.boxes, (std::vector<MessageBoxText>{
                                {"Insert row ERROR (1)", {"File corrupt!", " Last segment is not a regular segments !"}}}));
}

// "RBR" holds the records R, pair, pair, R. Deleting at either pair record removes both, leaving
// starts 1 and 4. The next segment becomes current and is selected at 2.
TEST(DeleteSegment, EitherRecordOfAPairTakesThePair) {
    for (int current : {2, 3}) {
        const StructureEditResult result = DeleteSegment(Session("RBR"), current);
        ASSERT_TRUE(result.rebuilt());
        EXPECT_EQ(StartFrequencies(result.session), (std::vector<float>{1, 4}));
        EXPECT_EQ(result.current, 2);
        EXPECT_EQ(result.selection, (RecordRange{2, 2}));
        ExpectConsistent(result.session, "delete pair");
    }
}

// Deleting the last of three leaves current past the end, so it is pulled back to 2 and a note
// records the pull-back.
TEST(DeleteSegment, TheLastSegmentGoesAndItsPredecessorBecomesLast) {
    const StructureEditResult result = DeleteSegment(Session("RRR"), 3);
    ASSERT_TRUE(result.rebuilt());
    EXPECT_EQ(result.current, 2);
    EXPECT_EQ(result.log, (std::vector<LogNote>{
                              {"DoDeCut ", " 'CurrentRecrdNum' > 'TotalNumbrOfRecrds - NumberOfRecords'. "}}));
    ExpectConsistent(result.session, "delete last");
}

// Record 4 of R pair R pair R is the only regular between the two pairs. Removing it would put
// them side by side, so it is refused with error 5 and nothing is rebuilt.
TEST(DeleteSegment, ARefusalLeavesNothingToWrite) {
    const StructureEditResult result = DeleteSegment(Session("RBRBR"), 4);
    EXPECT_FALSE(result.rebuilt());
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].title, "Deletion error (5)!");
}

// Cutting records 3-4 of four leaves starts 1 and 2. The clipboard copies are renumbered from 1.
TEST(CutAndPaste, RoundTripAcrossSessions) {
    const std::vector<SegmentRecord> source = Session("RRRR");
    const CutResult cut = CutRecords(source, {3, 4});
    ASSERT_TRUE(cut.edit.rebuilt());
    EXPECT_EQ(StartFrequencies(cut.edit.session), (std::vector<float>{1, 2}));
    EXPECT_EQ(cut.edit.current, 2);  // pulled back onto the new last segment
    ExpectConsistent(cut.edit.session, "cut");

    ASSERT_EQ(cut.copy.clipboard.size(), 2u);
    EXPECT_EQ(cut.copy.clipboard[0].SegNum, 1);
    EXPECT_EQ(cut.copy.clipboard[1].SegNum, 2);
    // The copy of the old last record keeps only the OptFlagsA bits under the mask 67.
    EXPECT_EQ(cut.copy.clipboard[1].OptFlagsA, source[3].OptFlagsA & 67);

    // Pasting before record 1 of a fresh "RRR" puts starts 3, 4 in front of 1, 2, 3. The pasted
    // block is selected and current stays on its first record.
    const StructureEditResult paste = PasteRecords(Session("RRR"), 1, cut.copy.clipboard);
    ASSERT_TRUE(paste.rebuilt());
    EXPECT_EQ(StartFrequencies(paste.session), (std::vector<float>{3, 4, 1, 2, 3}));
    EXPECT_EQ(paste.current, 1);
    EXPECT_EQ(paste.selection, (RecordRange{1, 2}));
    EXPECT_TRUE(paste.pasted);
    // The old first record loses the soft-on marks, and the pasted former last record loses the
    // last marks, since neither is first or last any more.
    EXPECT_EQ(paste.session[2].OptFlagsA & kSoftOn, 0);           // the old first segment
    EXPECT_EQ(paste.session[1].OptFlagsA & kLastSegmentMarks, 0);  // the old last segment
    ExpectConsistent(paste.session, "paste");
}

// Copying {1, 2} ends inside the pair, so the range grows to {1, 3} and the clipboard holds the
// whole pair, shown as "R[]".
TEST(CutAndPaste, CopyTakesWholePairs) {
    const CopyResult copy = CopyRecords(Session("RBR"), {1, 2});
    EXPECT_EQ(copy.range, (RecordRange{1, 3}));
    EXPECT_EQ(KindText(KindsOf(copy.clipboard)), "R[]");
}

TEST(CutAndPaste, ABrokenPairAtTheEndIsNotCopied) {
    std::vector<SegmentRecord> session = Session("RR");
    // The second record is turned into an unpartnered first pair record, so widening the copy
    // would run past the end.
    session[1].KindFlags = static_cast<std::uint8_t>(SegmentKind::Biofeedback1);
    const CutResult cut = CutRecords(session, {2, 2});
    EXPECT_TRUE(cut.copy.clipboard.empty());
    EXPECT_EQ(cut.copy.boxes, (std::vector<MessageBoxText>{{"Marking error (1)!", {"File is corrupt!"}}}));
    EXPECT_FALSE(cut.edit.rebuilt());
}

// A supplemental first record carries 0xFF in OptFlagsA. After a paste moves it to position 2,
// that byte is unchanged, because first-segment marks are not applied to it.
TEST(PasteRecords, ASpecialFirstRecordKeepsItsParametersWhenItMovesDown) {
    const std::vector<SegmentRecord> session = Session("SR");
    const StructureEditResult result = PasteRecords(session, 1, Session("R"));
    ASSERT_TRUE(result.rebuilt());
    EXPECT_EQ(result.session[1].OptFlagsA, 0xFF);
    ExpectConsistent(result.session, "paste before a command");
}

// An empty clipboard gives neither a rebuilt session nor a message box.
TEST(PasteRecords, AnEmptyClipboardDoesNothing) {
    const StructureEditResult result = PasteRecords(Session("RR"), 1, {});
    EXPECT_FALSE(result.rebuilt());
    EXPECT_TRUE(result.boxes.empty());
}

// "RSR" is R, S, R. A pair inserted before record 3 pushes it to 5, and current follows it there
// with no selection.
TEST(InsertSpecialSegment, TheCurrentSegmentStaysCurrent) {
    const std::vector<SegmentRecord> pair = Session("B");
    const StructureEditResult result = InsertSpecialSegment(Session("RSR"), 3, pair, InsertKind::Biofeedback);
    ASSERT_TRUE(result.rebuilt());
    EXPECT_EQ(result.current, 5);
    EXPECT_FALSE(result.selection);
    EXPECT_EQ(KindText(KindsOf(result.session)), "RS[]R");
    // A supplemental before record 3 would sit next to the existing one with no regular between,
    // so it is refused with insertion error 3.
    const StructureEditResult refused = InsertSpecialSegment(Session("RSR"), 3, Session("S"), InsertKind::Supplemental);
    ASSERT_EQ(refused.boxes.size(), 1u);
    EXPECT_EQ(refused.boxes[0].title, "Insertion error (3)!");
}

// The size limit is checked on the sizes alone. Sessions of all-default records get only the limit
// box, which has an empty title.
TEST(StructureEdits, AFullSessionTakesNoMoreSegments) {
    const MessageBoxText tooMany{"", {"Cannot Paste so many segments", "Maximum number of segmnets = 1600"}};
    const std::vector<SegmentRecord> full(kMaxSegments, DefaultSegment('.'));
    const std::vector<SegmentRecord> almost(kMaxSegments - 1, DefaultSegment('.'));
    EXPECT_EQ(InsertSegment(full, 1).boxes, std::vector<MessageBoxText>{tooMany});
    EXPECT_EQ(PasteRecords(full, 1, Session("R")).boxes, std::vector<MessageBoxText>{tooMany});
    EXPECT_EQ(PasteRecords(almost, 1, Session("RR")).boxes, std::vector<MessageBoxText>{tooMany});
    // One segment fits into a session one short of the limit, whether pasted or inserted, reaching
    // exactly kMaxSegments. Two do not.
    EXPECT_EQ(PasteRecords(almost, 1, Session("R")).session.size(), static_cast<std::size_t>(kMaxSegments));
    EXPECT_EQ(InsertSegment(almost, 1).session.size(), static_cast<std::size_t>(kMaxSegments));
}

// Every cut of every small session, and the clipboard pasted back at every point.
TEST(StructureEdits, EverySmallSessionStaysConsistent) {
    // Each session text the helper yields for 6.
    ForEachSegmentText(6, [](const std::string& text) {
        const std::vector<SegmentRecord> session = Session(text);
        // Only nonempty sessions that already keep every rule are edited.
        if (session.empty() || !BrokenRules(KindsOf(session)).empty()) return;
        const int total = static_cast<int>(session.size());
        for (int s = 1; s <= total; ++s) {
            for (int f = s; f <= total; ++f) {
                const std::string what = text + " cut " + std::to_string(s) + "-" + std::to_string(f);
                const CutResult cut = CutRecords(session, {s, f});
                // The cut must rebuild exactly when CheckDeletion allows that range, and each
                // rebuilt session must be consistent.
                const bool allowed = CheckDeletion(KindsOf(session), {s, f}).allowed();
                ASSERT_EQ(cut.edit.rebuilt(), allowed) << what;
                if (allowed) ExpectConsistent(cut.edit.session, what);
                for (int c = 1; c <= total; ++c) {
                    // The clipboard is pasted back at every position even when the cut itself was
                    // refused. Refused pastes are skipped.
                    const StructureEditResult paste = PasteRecords(session, c, cut.copy.clipboard);
                    if (!paste.rebuilt()) continue;
                    ExpectConsistent(paste.session, what + " pasted before " + std::to_string(c));
                    // A pasted session grows by exactly the clipboard's size, so nothing is
                    // dropped or duplicated.
                    EXPECT_EQ(paste.session.size(), session.size() + cut.copy.clipboard.size());
                }
            }
            // Inserting a plain segment before any position of a valid session must always
            // succeed.
            const StructureEditResult insert = InsertSegment(session, s);
            ASSERT_TRUE(insert.rebuilt()) << text;
            ExpectConsistent(insert.session, text + " insert before " + std::to_string(s));
        }
    });
}

}  // namespace
}  // namespace lumetra
