// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/range_edits_range.h"

namespace lumetra {
namespace {

// One repair case: the two label texts, the session's record count, then the expected range and
// log messages in order.
struct RepairCase {
    const char* start;
    const char* finish;
    int total;
    RecordRange range;
    std::vector<std::string> messages;
};

// Keeps only the message text. The context is checked separately for every note.
std::vector<std::string> Messages(const RepairedRange& r) {
    std::vector<std::string> out;
    for (const auto& n : r.log) out.push_back(n.message);
    return out;
}

// Texts are parsed as numbers, and text that is not a number counts as below 1. Start is raised to
// at least 1 and finish cut to the count. A finish below the start is then raised to the start,
// but never past the session: "14".."20" of 10 gives 10..10.
TEST(RepairMassChangeRange, PullsTheRangeInsideTheSession) {
    const RepairCase cases[] = {
        {"3", "9", 10, {3, 9}, {}},
        {"3", "12", 10, {3, 10}, {"Val(lblFinSeg) > TotalNumbrOfRecrds"}},
        {"0", "4", 10, {1, 4}, {"Val(lblStrtSeg) < 1"}},
        {"", "x", 10, {1, 1}, {"Val(lblStrtSeg) < 1", "Val(lblFinSeg) < Val(lblStrtSeg)"}},
        {"5", "2", 10, {5, 5}, {"Val(lblFinSeg) < Val(lblStrtSeg)"}},
        // A start past the end must not reach beyond the session.
        {"14", "20", 10, {10, 10}, {"Val(lblFinSeg) > TotalNumbrOfRecrds", "Val(lblFinSeg) < Val(lblStrtSeg)"}},
        {"99999999999", "1", 3, {3, 3}, {"Val(lblFinSeg) < Val(lblStrtSeg)"}},
    };
    for (const auto& c : cases) {
        RepairedRange r = RepairMassChangeRange({c.start, c.finish}, c.total);
        EXPECT_EQ(r.range, c.range) << c.start << ".." << c.finish;
        EXPECT_EQ(Messages(r), c.messages) << c.start << ".." << c.finish;
        for (const auto& n : r.log) EXPECT_EQ(n.context, " : DoMassChange");
        EXPECT_TRUE(r.boxes.empty());
    }
}

// With no records, even "1".."1" repairs to an empty range rather than one past the session.
TEST(RepairMassChangeRange, EmptySessionGivesAnEmptyRange) {
    EXPECT_TRUE(RepairMassChangeRange({"1", "1"}, 0).range.empty());
}

// The sound-table repair keeps the start segment of a reversed range. It logs the fault and also
// produces one message box built from the log context and message.
TEST(RepairSoundTableRange, ReversedRangeShowsItsBoxAndKeepsOneSegment) {
    RepairedRange r = RepairSoundTableRange({"5", "2"}, 10);
    EXPECT_EQ(r.range, (RecordRange{5, 5}));
    EXPECT_EQ(r.log, (std::vector<LogNote>{{"<optSndTable-MouseDown>", " 'lblStrtSeg' > 'lblFinSeg' "}}));
    EXPECT_EQ(r.boxes,
              (std::vector<MessageBoxText>{{"", {"<optSndTable-MouseDown> 'lblStrtSeg' > 'lblFinSeg' "}}}));
}

// A finish beyond the count is logged with the count in its text and also shown in a box. The
// start fix to 1 is only logged, and it is logged after the finish fix.
TEST(RepairSoundTableRange, FinishBeyondTheCountShowsABoxAndStartBelowOneOnlyLogs) {
    RepairedRange r = RepairSoundTableRange({"0", "40"}, 12);
    EXPECT_EQ(r.range, (RecordRange{1, 12}));
    EXPECT_EQ(r.log, (std::vector<LogNote>{{"<optSndTable-MouseDown>", " 'lblFinSeg' > 12"},
                                           {"<optSndTable-MouseDown>", " 'lblStrtSeg' < 1 = "}}));
    EXPECT_EQ(r.boxes, (std::vector<MessageBoxText>{{"", {"<optSndTable-MouseDown> 'lblFinSeg' > 12"}}}));
}

// CheckOptionCopyRange repairs nothing. Any fault gives an empty range and exactly one log line
// and no box. The count of 10 appears inside the finish-too-large message.
TEST(CheckOptionCopyRange, RefusesAnyFaultyRangeWithItsLogLine) {
    const struct {
        const char* start;
        const char* finish;
        const char* message;
    } cases[] = {
        {"a", "4", " 'lblStrtSeg.Caption' is not numeric. "},
        {"2", "", " 'lblFinSeg.Caption' is not numeric. "},
        {"0", "4", " 'lblStrtSeg' < 1."},
        {"2", "11", "10 'lblFinSeg' > 'TotalNumbrOfRecrds'."},
        {"6", "4", " 'lblStrtSeg' > 'lblFinSeg'."},
    };
    for (const auto& c : cases) {
        RepairedRange r = CheckOptionCopyRange({c.start, c.finish}, 10, '.');
        EXPECT_TRUE(r.range.empty()) << c.message;
        EXPECT_EQ(r.log, (std::vector<LogNote>{{"chkSegCtrl_MouseDown ", c.message}}));
        EXPECT_TRUE(r.boxes.empty());
    }
}

TEST(CheckOptionCopyRange, AcceptsAValidRangeSilently) {
    RepairedRange r = CheckOptionCopyRange({"1", "10"}, 10, '.');
    EXPECT_EQ(r.range, (RecordRange{1, 10}));
    EXPECT_TRUE(r.log.empty());
}

}  // namespace
}  // namespace lumetra
