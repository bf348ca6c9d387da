// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "editor/core/range_edits.h"
#include "session/core/option_interplay_bits.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// The KindFlags value these tests use to mark a record as a supplemental command, which range
// edits must skip.
constexpr std::uint8_t kSupplemental = 0x60;

// A consistent session of `count` records; the listed records are supplemental commands.
std::vector<SegmentRecord> Session(int count, std::set<int> special = {}) {
    std::vector<SegmentRecord> session(count, DefaultSegment('.'));
    for (int n : special) session[n - 1].KindFlags = kSupplemental;
    RecodeSession(session);
    return session;
}

// Returns the 1-based numbers of records that differ. It assumes both sessions have the same
// length.
std::vector<int> Changed(const std::vector<SegmentRecord>& before, const std::vector<SegmentRecord>& after) {
    std::vector<int> out;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!(before[i] == after[i])) out.push_back(static_cast<int>(i) + 1);
    return out;
}

// kLastSegmentBit must be clear in every record but the last, and the last must carry every bit of
// kLastSegmentMarks.
void ExpectLastSegmentMarks(const std::vector<SegmentRecord>& session) {
    for (std::size_t i = 0; i + 1 < session.size(); ++i)
        EXPECT_EQ(session[i].OptFlagsA & kLastSegmentBit, 0) << "record " << i + 1;
    EXPECT_EQ(session.back().OptFlagsA & kLastSegmentMarks, kLastSegmentMarks);
}

// parm picks the field. In this test: 1 is Ch1 frequency start, 2 Ch1 brightness start, 5 pitch
// start, 6 Ch1 frequency finish, 8 Ch2 frequency finish, 9 Ch2 brightness finish, 10 pitch finish,
// 11 segment time. Brightness also goes into a packed byte, with start in the low four bits and
// finish in the high four bits.
TEST(DoMassChange, WritesEveryRegularSegmentOfTheRangeAndSkipsSpecialOnes) {
    const struct {
        int parm;
        const char* value;
        std::function<bool(const SegmentRecord&)> holds;
    } cases[] = {
        {6, "12.5", [](const SegmentRecord& r) { return r.Ch1FreqFinish == 12.5f && r.Ch1FreqFinishCode == 62; }},
        {1, "3", [](const SegmentRecord& r) { return r.Ch1FreqStart == 3.0f; }},
        {8, "0.7", [](const SegmentRecord& r) { return r.Ch2FreqFinish == 0.7f; }},
        {2, "7", [](const SegmentRecord& r) { return r.Ch1BriteStart == 7 && (r.Ch1BritePair & 0x0F) == 7; }},
        {9, "2", [](const SegmentRecord& r) { return r.Ch2BriteFinish == 2 && (r.Ch2BritePair >> 4) == 2; }},
        {5, "400", [](const SegmentRecord& r) { return r.PitchStart == 400; }},
        {10, "41", [](const SegmentRecord& r) { return r.PitchFinish == 41; }},
        {11, " 1:40.0", [](const SegmentRecord& r) { return r.segTimeText() == " 1:40.0" && r.TimeCode == 250; }},
    };
    for (const auto& c : cases) {
        std::vector<SegmentRecord> session = Session(12, {4, 7});
        const std::vector<SegmentRecord> before = session;
        MassChangeResult result = DoMassChange(session, {"3", "9"}, c.parm, c.value, '.');
        ASSERT_FALSE(result.error) << c.parm;
        EXPECT_EQ(result.edit.changed, (std::vector<int>{3, 5, 6, 8, 9})) << c.parm;
        EXPECT_EQ(Changed(before, session), result.edit.changed) << c.parm;
        for (int n : result.edit.changed) EXPECT_TRUE(c.holds(session[n - 1])) << c.parm << " record " << n;
        EXPECT_EQ(session[3], before[3]);
        EXPECT_EQ(session[6], before[6]);
        EXPECT_TRUE(result.edit.log.empty());
    }
}

// Numbers are held to the field's range instead of refused. Brightness stops at 15, pitch at 600,
// and frequency between 0.5 and 50. A value of 70000 still gives 600.
TEST(DoMassChange, HoldsNumbersToTheFieldRange) {
    const struct {
        int parm;
        const char* value;
        std::function<bool(const SegmentRecord&)> holds;
    } cases[] = {
        {7, "20", [](const SegmentRecord& r) { return r.Ch1BriteFinish == 15 && (r.Ch1BritePair >> 4) == 15; }},
        {4, "300", [](const SegmentRecord& r) { return r.Ch2BriteStart == 15; }},
        {5, "900", [](const SegmentRecord& r) { return r.PitchStart == 600; }},
        {10, "70000", [](const SegmentRecord& r) { return r.PitchFinish == 600; }},
        {3, "80", [](const SegmentRecord& r) { return r.Ch2FreqStart == 50.0f; }},
        {1, "0", [](const SegmentRecord& r) { return r.Ch1FreqStart == 0.5f; }},
    };
    for (const auto& c : cases) {
        std::vector<SegmentRecord> session = Session(3);
        ASSERT_FALSE(DoMassChange(session, {"1", "3"}, c.parm, c.value, '.').error);
        for (const auto& r : session) EXPECT_TRUE(c.holds(r)) << c.parm << " " << c.value;
    }
}

TEST(DoMassChange, UnusableValueChangesNothing) {
    const struct {
        int parm;
        const char* value;
    } cases[] = {{2, "abc"}, {1, ""}, {6, "12,5"}, {0, "3"}, {12, "3"}};
    for (const auto& c : cases) {
        std::vector<SegmentRecord> session = Session(5);
        const std::vector<SegmentRecord> before = session;
        MassChangeResult result = DoMassChange(session, {"1", "5"}, c.parm, c.value, '.');
        EXPECT_TRUE(result.error) << c.parm << " " << c.value;
        EXPECT_TRUE(result.edit.changed.empty());
        EXPECT_EQ(session, before);
    }
}

TEST(DoMassChange, ReadsTheValueInThePcsNumberFormat) {
    std::vector<SegmentRecord> session = Session(2);
    // The separator argument decides the decimal character, so the "12,5" refused above is read as
    // 12.5 here.
    ASSERT_FALSE(DoMassChange(session, {"1", "2"}, 6, "12,5", ',').error);
    EXPECT_EQ(session[1].Ch1FreqFinish, 12.5f);
}

TEST(DoMassChange, RepairedRangeNeverReachesPastTheSession) {
    std::vector<SegmentRecord> session = Session(4);
    // Range 7..9 of 4 records is repaired to 4..4 with two log notes, and the edit still applies
    // to record 4.
    MassChangeResult result = DoMassChange(session, {"7", "9"}, 2, "3", '.');
    EXPECT_EQ(result.edit.range, (RecordRange{4, 4}));
    EXPECT_EQ(result.edit.changed, (std::vector<int>{4}));
    EXPECT_EQ(result.edit.log.size(), 2u);
}

// Record 1's cleared sound soft-on box survives a mass change over record 1, while the light
// soft-on box stays set.
TEST(DoMassChange, KeepsTheUsersSoftOnChoiceInRecordOne) {
    std::vector<SegmentRecord> session = Session(3);
    SetOptionBit(session[0], kSoundSoftOn, false);
    DoMassChange(session, {"1", "3"}, 2, "4", '.');
    EXPECT_FALSE(HasOptionBit(session[0], kSoundSoftOn));
    EXPECT_TRUE(HasOptionBit(session[0], kLightSoftOn));
}

// Clearing a soft-on box keeps it on record 1, and clearing a soft-off box keeps it on the last
// record. Checking sets the bit on every record, and other boxes follow the checkbox everywhere.
TEST(CopyOptionBoxToRange, SoftOnAndSoftOffStayOnTheSessionsEnds) {
    const struct {
        int box;
        bool checked;
        std::vector<int> withBit;  // over a whole session of 5
    } cases[] = {
        {kLightSoftOn, false, {1}},
        {kSoundSoftOn, false, {1}},
        {kLightSoftOff, false, {5}},
        {kSoundSoftOff, false, {5}},
        {kLightSoftOn, true, {1, 2, 3, 4, 5}},
        {kSoundSoftOff, true, {1, 2, 3, 4, 5}},
        {kSync, false, {}},
        {kDualLfos, true, {1, 2, 3, 4, 5}},
        {kSpecialLfo2, true, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        std::vector<SegmentRecord> session = Session(5);
        // Every record starts with kSync set, so the kSync row shows clearing reaching all five
        // records.
        for (auto& r : session) SetOptionBit(r, kSync, true);
        RangeEditResult result = CopyOptionBoxToRange(session, {"1", "5"}, c.box, c.checked, '.');
        EXPECT_TRUE(result.log.empty());
        std::vector<int> withBit;
        for (int n = 1; n <= 5; ++n)
            if (HasOptionBit(session[n - 1], c.box)) withBit.push_back(n);
        EXPECT_EQ(withBit, c.withBit) << "box " << c.box << " checked " << c.checked;
    }
}

TEST(CopyOptionBoxToRange, LeavesSpecialSegmentsAndRecodesOnlyWhatChanged) {
    std::vector<SegmentRecord> session = Session(6, {3});
    SetOptionBit(session[4], kSoundMod, true);
    const std::vector<SegmentRecord> before = session;
    // Record 3 is special and record 5 already has kSoundMod, so only records 2 and 4 change. An
    // unchanged record is neither reported nor recoded.
    RangeEditResult result = CopyOptionBoxToRange(session, {"2", "5"}, kSoundMod, true, '.');
    EXPECT_EQ(result.changed, (std::vector<int>{2, 4}));
    EXPECT_EQ(Changed(before, session), result.changed);
    EXPECT_EQ(session[1].OptFlagsB & 0x08, 0x08);
}

TEST(CopyOptionBoxToRange, FaultyRangeChangesNothing) {
    std::vector<SegmentRecord> session = Session(4);
    const std::vector<SegmentRecord> before = session;
    RangeEditResult result = CopyOptionBoxToRange(session, {"3", "2"}, kSync, true, '.');
    EXPECT_TRUE(result.changed.empty());
    EXPECT_EQ(session, before);
    EXPECT_EQ(result.log, (std::vector<LogNote>{{"chkSegCtrl_MouseDown ", " 'lblStrtSeg' > 'lblFinSeg'."}}));
}

// The sound-table copy repairs a reversed range to its start segment and still applies the table
// there. It reports one log note and one box.
TEST(CopySoundTableToRange, ReversedRangeReportsAndChangesOneSegment) {
    std::vector<SegmentRecord> session = Session(8);
    const std::vector<SegmentRecord> before = session;
    RangeEditResult result = CopySoundTableToRange(session, {"5", "2"}, 2);
    EXPECT_EQ(result.log, (std::vector<LogNote>{{"<optSndTable-MouseDown>", " 'lblStrtSeg' > 'lblFinSeg' "}}));
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].lines, (std::vector<std::string>{"<optSndTable-MouseDown> 'lblStrtSeg' > 'lblFinSeg' "}));
    EXPECT_EQ(result.changed, (std::vector<int>{5}));
    EXPECT_EQ(Changed(before, session), (std::vector<int>{5}));
    // The table number is stored in OptFlagsA, under kSoundTableMask.
    EXPECT_EQ(session[4].OptFlagsA & kSoundTableMask, 2);
}

TEST(CopySoundTableToRange, SetsTheTableInRegularSegmentsOnly) {
    std::vector<SegmentRecord> session = Session(5, {2});
    const std::vector<SegmentRecord> before = session;
    // The table lands in every regular record in range. Special record 2 keeps every field.
    RangeEditResult result = CopySoundTableToRange(session, {"1", "5"}, 3);
    EXPECT_EQ(result.changed, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(session[1], before[1]);
    for (int n : result.changed) EXPECT_EQ(session[n - 1].OptFlagsA & kSoundTableMask, 3);
}

// Every range edit leaves bit 7 in the last record only, together with both soft-off bits,
// even when the range stops short of the last record.
TEST(RangeEdits, OnlyTheLastRecordCarriesTheLastSegmentMarks) {
    // Several ranges stop short of record 6, and the sound-table range 1..9 runs past the six
    // records.
    const std::function<void(std::vector<SegmentRecord>&)> edits[] = {
        [](auto& s) { DoMassChange(s, {"1", "6"}, 6, "9.5", '.'); },
        [](auto& s) { DoMassChange(s, {"2", "3"}, 11, " 0:30.0", '.'); },
        [](auto& s) { CopyOptionBoxToRange(s, {"1", "6"}, kLightSoftOff, false, '.'); },
        [](auto& s) { CopyOptionBoxToRange(s, {"5", "6"}, kSoundSoftOff, false, '.'); },
        [](auto& s) { CopyOptionBoxToRange(s, {"1", "2"}, kSoundMod, true, '.'); },
        [](auto& s) { CopySoundTableToRange(s, {"1", "9"}, 1); },
    };
    int row = 0;
    for (const auto& edit : edits) {
        // The trace number names which edit in the list failed.
        SCOPED_TRACE(row++);
        std::vector<SegmentRecord> session = Session(6, {3});
        // A buffer edit had cleared the last record's soft-off boxes.
        session[5].OptFlagsA &= static_cast<std::uint8_t>(~0x14);
        edit(session);
        ExpectLastSegmentMarks(session);
    }
}

// Restoring the last record's marks counts as a change, so record 6 is reported even though the
// range was 1..2.
TEST(RangeEdits, ReportTheLastRecordWhenItsMarksAreRestored) {
    std::vector<SegmentRecord> session = Session(6);
    session[5].OptFlagsA &= static_cast<std::uint8_t>(~0x14);
    RangeEditResult result = CopyOptionBoxToRange(session, {"1", "2"}, kSoundMod, true, '.');
    EXPECT_EQ(result.changed, (std::vector<int>{1, 2, 6}));
}

}  // namespace
}  // namespace lumetra
