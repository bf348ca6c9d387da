// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "history/core/history_steps.h"
#include "session/core/segment_record.h"

namespace lumetra {
namespace {

// Only PitchStart differs from the default segment, so records compare equal exactly when their
// pitches match.
SegmentRecord Pitch(int pitch) {
    SegmentRecord record = DefaultSegment('.');
    record.PitchStart = static_cast<std::int16_t>(pitch);
    return record;
}

SessionChange InPlace(const std::string& action, std::vector<RecordEdit> before, std::vector<RecordEdit> after) {
    // Not structural; the two trailing members are left empty.
    return {action, std::move(before), std::move(after), false, {}, {}};
}

// Joined, a change runs from each record's first "before" to its last "after"; a record one
// of them alone touched keeps that one's version on both sides.
TEST(JoinChange, KeepsWhereEachRecordStartedAndWhereItEnded) {
    // Record 1 is touched only by earlier (1→2) and record 2 only by later (5→6). Record 3 takes
    // before from earlier (1) and after from later (9). The joined lists come out ordered by
    // record number 1, 2, 3.
    SessionChange earlier = InPlace("Edit Pitch Start", {{3, Pitch(1)}, {1, Pitch(1)}}, {{3, Pitch(2)}, {1, Pitch(2)}});
    const SessionChange later = InPlace("Edit Pitch Start", {{3, Pitch(2)}, {2, Pitch(5)}}, {{3, Pitch(9)}, {2, Pitch(6)}});
    ASSERT_TRUE(JoinChange(earlier, later));
    const std::vector<RecordEdit> before{{1, Pitch(1)}, {2, Pitch(5)}, {3, Pitch(1)}};
    const std::vector<RecordEdit> after{{1, Pitch(2)}, {2, Pitch(6)}, {3, Pitch(9)}};
    ASSERT_EQ(earlier.before.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(earlier.before[i].number, before[i].number);
        EXPECT_EQ(earlier.before[i].record, before[i].record) << i;
        EXPECT_EQ(earlier.after[i].record, after[i].record) << i;
    }
    EXPECT_FALSE(ChangesNothing(earlier));
    // Back where it began.
    ASSERT_TRUE(JoinChange(earlier, InPlace("Edit Pitch Start", after, before)));
    EXPECT_TRUE(ChangesNothing(earlier));
}

TEST(JoinChange, OnlyEditsInPlaceOfOneName) {
    const SessionChange edit = InPlace("Edit Pitch Start", {{1, Pitch(1)}}, {{1, Pitch(2)}});
    SessionChange structural = edit;
    structural.structural = true;
    const struct {
        SessionChange later;
        const char* why;
    } refused[] = {
        {InPlace("Edit Time", {{1, Pitch(2)}}, {{1, Pitch(3)}}), "another name"},
        {structural, "a structure edit"},
    };
    for (const auto& c : refused) {
        // A refused join must leave earlier as it was, with its after still at Pitch(2).
        SessionChange earlier = edit;
        EXPECT_FALSE(JoinChange(earlier, c.later)) << c.why;
        EXPECT_EQ(earlier.after[0].record, Pitch(2)) << c.why;
    }
    // A structural earlier change refuses the join as well.
    EXPECT_FALSE(JoinChange(structural, edit));
}

}  // namespace
}  // namespace lumetra
