// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "devicelink/core/live_messages.h"
#include "run/core/run_plan.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// A default regular segment with the given playing time.
SegmentRecord Regular(const char* segTime) {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime(segTime);
    return r;
}

// A special record whose device byte 9 is the kind. The other bytes are distinct, so any change
// made while copying it would show.
SegmentRecord Special(SegmentKind kind) {
    SegmentRecord r;
    r.setDeviceCode({1, 2, 3, 4, 5, 6, 7, 8, 9, static_cast<std::uint8_t>(kind), 11, 12});
    return r;
}

std::vector<int> Numbers(const std::vector<SegmentRecord>& records) {
    std::vector<int> numbers;
    for (const auto& r : records) numbers.push_back(r.SegNum);
    return numbers;
}

// The buffer takes the shown number, or 0 without one. It gains the run mark and keeps its stored
// TimeCode.
TEST(PlanSingleSegmentTest, NumbersTheBufferAsShownOrZeroAndMarksIt) {
    const SegmentRecord buffer = Regular(" 1:20.0");
    for (const auto& [shown, expected] : {std::pair<std::optional<int>, int>{7, 7}, {std::nullopt, 0}}) {
        const auto records = PlanSingleSegment(buffer, shown);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].SegNum, expected);
        EXPECT_EQ(records[0].KindFlags, buffer.KindFlags | kRunMarkBit);
        EXPECT_EQ(records[0].TimeCode, buffer.TimeCode);
    }
}

// R B1 B2 S R: a session with a biofeedback pair and a supplemental command segment.
class PlanSegmentRangeTest : public ::testing::Test {
protected:
    // Segment numbers 41 to 45 are wrong on purpose, so the plan's 1-to-5 numbering is seen to
    // come from position.
    PlanSegmentRangeTest() {
        session = {Regular(" 0:10.0"), Special(SegmentKind::Biofeedback1),
                   Special(SegmentKind::Biofeedback2), Special(SegmentKind::Supplemental),
                   Regular(" 1:20.0")};
        // Stored codes deliberately stale, so that the re-coding shows.
        session[0].TimeCode = 1;
        session[4].TimeCode = 1;
        for (int n = 1; n <= 5; ++n) session[n - 1].SegNum = static_cast<std::int16_t>(n + 40);
    }
    std::vector<SegmentRecord> session;
};

// The range is clamped to 1..5 and widened so that the biofeedback pair 2-3 is never split. A
// finish before the start yields only the start record.
TEST_F(PlanSegmentRangeTest, TakesTheRangeKeptInsideTheSessionWithoutCuttingAPair) {
    struct Case {
        int first, last;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {1, 5, {1, 2, 3, 4, 5}},  // the whole session
        {5, 5, {5}},
        {3, 4, {2, 3, 4}},        // starts on the pair's second record
        {1, 2, {1, 2, 3}},        // ends on the pair's first record
        {2, 2, {2, 3}},
        {0, 9, {1, 2, 3, 4, 5}},  // outside the session
        {4, 1, {4}},              // finish before start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        EXPECT_EQ(Numbers(PlanSegmentRange(session, c.first, c.last)), c.numbers);
    }
}

// Regular records are re-coded from their time: 10 s becomes 100 tenths, and 80 s becomes 200
// units of 4 tenths with scale code 1. Only record 1 is marked, and the special records keep their
// device bytes.
TEST_F(PlanSegmentRangeTest, RecodesRegularRecordsForARunAndMarksOnlyTheFirst) {
    session[0].OptFlagsA = 0;  // no first-segment marks: a run keeps them as stored
    const auto records = PlanSegmentRange(session, 1, 5);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].TimeCode, 100);  // 10 seconds in tenths
    EXPECT_EQ(records[0].OptFlagsA, 0);
    EXPECT_EQ(records[0].KindFlags & kRunMarkBit, kRunMarkBit);
    EXPECT_EQ(records[4].TimeCode, 200);  // 80 seconds: 200 × 4 tenths
    EXPECT_EQ(records[4].CodeBits & 3, 1);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(records[i].KindFlags & kRunMarkBit, 0) << i;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(records[i].deviceCode(), session[i].deviceCode()) << "special " << i;
}

TEST_F(PlanSegmentRangeTest, AnEmptySessionRunsNothing) {
    EXPECT_TRUE(PlanSegmentRange({}, 1, 1).empty());
}

class RunFileTest : public ::testing::Test {
protected:
    // The random seed in the folder name keeps concurrent test runs from sharing a folder.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("run_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir);
        file = dir / kRunFileName;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir, file;
};

// The second write must fully replace the three older records. A second removal of a file already
// gone must pass quietly.
TEST_F(RunFileTest, ReplacesAnOlderRunAndIsRemovedAfterwards) {
    const std::vector<SegmentRecord> older(3, Regular(" 0:10.0"));
    const auto records = PlanSingleSegment(Regular(" 1:20.0"), 4);
    WriteRunFile(file, older);
    WriteRunFile(file, records);
    EXPECT_EQ(ReadSession(file), records);
    RemoveRunFile(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    RemoveRunFile(file);  // already gone: nothing to report
}

// The parent folder does not exist, so the write fails; no file appears and no error is thrown.
TEST_F(RunFileTest, AFileThatCannotBeWrittenIsNotReported) {
    const auto missing = dir / "missing" / kRunFileName;
    WriteRunFile(missing, PlanSingleSegment(Regular(" 1:20.0"), 1));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace lumetra
