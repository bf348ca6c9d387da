// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "devicelink/core/live_messages.h"
#include "run/core/run_plan.h"
#include "run/core/run_state.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

constexpr std::size_t kKindFlagsByte = kHeaderSize + 9;

SegmentRecord Regular(std::uint8_t timeCode, std::uint8_t scale, int segNum) {
    SegmentRecord r;
    r.SegNum = static_cast<std::int16_t>(segNum);
    r.setDeviceCode({timeCode, 40, 40, 255, 255, 51, static_cast<std::uint8_t>(240 + scale), 64,
                     3, 1, 20, 20});
    return r;
}

SegmentRecord Special(SegmentKind kind, int segNum) {
    SegmentRecord r;
    r.SegNum = static_cast<std::int16_t>(segNum);
    r.KindFlags = static_cast<std::uint8_t>(kind);
    return r;
}

SegmentRecord Marked(SegmentRecord r) {
    r.KindFlags |= kRunMarkBit;
    return r;
}

bool IsRunSegment(const MessageBytes& m) { return m.size() > 2 && m[2] == kCmdRunSegment; }
bool HasRunMark(const MessageBytes& m) { return (m[kKindFlagsByte] & kRunMarkBit) != 0; }

TEST(RunDurationTest, RegularSegmentsPlayTheirDeviceTimeSpecialOnesNone) {
    struct Case {
        SegmentRecord record;
        double seconds;
    };
    const Case cases[] = {
        {Regular(200, 1, 1), 80.0},
        {Regular(200, 0, 1), 20.0},
        {Regular(255, 3, 1), 1632.0},
        {Special(SegmentKind::Biofeedback1, 1), 0.0},
        {Special(SegmentKind::Supplemental, 1), 0.0},
        // The run mark is not part of the kind.
        {Marked(Regular(200, 1, 1)), 80.0},
        {Marked(Special(SegmentKind::Biofeedback1, 1)), 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RunDurationSeconds(c.record), c.seconds);
}

TEST(RunningSegmentTextTest, NamesTheSegmentOrTheBuffer) {
    EXPECT_EQ(RunningSegmentText(12), "Running Segment -12");
    EXPECT_EQ(RunningSegmentText(0), "Running Segment -Buffer");
}

struct Sent {
    int tick;
    MessageBytes message;
};

// Steps a run by hand, `step` seconds of the day per tick.
class SegmentRunTest : public ::testing::Test {
protected:
    // Ticks until `count` messages were sent or `limit` ticks passed.
    std::vector<Sent> runTicks(int limit, std::size_t count = SIZE_MAX) {
        std::vector<Sent> sent;
        for (int i = 0; i < limit && sent.size() < count; ++i) {
            for (auto& m : run.tick(now, repeat)) sent.push_back({ticks, std::move(m)});
            now += step;
            if (now >= kSecondsPerDay) now -= kSecondsPerDay;
            ++ticks;
        }
        return sent;
    }

    RunPacing pacing;
    SegmentRun run{pacing};
    RepeatSettings repeat{.noRepeat = true};
    double now = 1000.0;
    double step = 0.125;  // exact in binary, so that a second is exactly 8 ticks
    int ticks = 0;
};

TEST_F(SegmentRunTest, AnEightySecondSegmentIsFollowedAfterEightySeconds) {
    const SegmentRecord first = Regular(200, 1, 1);
    run.start({first, Regular(10, 0, 2)});
    EXPECT_TRUE(pacing.active);

    auto sent = run.tick(1000.0, repeat);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], RunSegmentMessage(first.deviceCode(), true));
    EXPECT_TRUE(run.status().visible);
    EXPECT_FALSE(run.status().runButtonsEnabled);
    EXPECT_EQ(run.status().label, "Running Segment -1");

    EXPECT_TRUE(run.tick(1040.0, repeat).empty());
    EXPECT_EQ(run.status().progress, 50);
    EXPECT_TRUE(run.tick(1079.9, repeat).empty());
    EXPECT_TRUE(run.tick(1080.0, repeat).empty());  // over: the next tick sends
    sent = run.tick(1080.05, repeat);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(HasRunMark(sent[0]));
    EXPECT_EQ(run.status().label, "Running Segment -2");
}

TEST_F(SegmentRunTest, ABiofeedbackPairGoesOnConsecutiveTicksBetweenRegularSegments) {
    run.start({Regular(10, 0, 1), Special(SegmentKind::Biofeedback1, 2),
               Special(SegmentKind::Biofeedback2, 3), Special(SegmentKind::Supplemental, 4),
               Regular(10, 0, 5)});
    const auto sent = runTicks(200, 6);
    ASSERT_EQ(sent.size(), 6u);
    std::vector<int> at;
    for (const auto& s : sent) at.push_back(s.tick);
    // A regular segment plays 8 ticks and is found over on the 8th; the next record goes on
    // the tick after. A special record is over at once.
    EXPECT_EQ(at, (std::vector<int>{0, 9, 10, 11, 12, 21}));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(IsRunSegment(sent[i].message)) << i;
    EXPECT_EQ(sent[5].message, EndLiveControlMessage());
}

TEST_F(SegmentRunTest, WithoutRepeatThePassEndsTheRun) {
    run.start({Special(SegmentKind::Supplemental, 0)});
    const auto sent = runTicks(10);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message, EndLiveControlMessage());
    EXPECT_FALSE(run.active());
    EXPECT_FALSE(pacing.repeatDelayActive);
    EXPECT_FALSE(run.status().visible);
    EXPECT_TRUE(run.status().runButtonsEnabled);
}

TEST_F(SegmentRunTest, AMidnightInsideASegmentNeitherStallsNorOverrunsIt) {
    struct Case {
        double later;
        std::optional<int> progress;  // nullopt: over, the next tick sends
    };
    const Case cases[] = {
        {86399.0, 45}, {0.0, 50}, {5.0, 75}, {9.9, 99}, {10.0, std::nullopt}, {15.0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.later);
        run.start({Regular(200, 0, 1), Regular(200, 0, 2)});
        ASSERT_EQ(run.tick(86390.0, repeat).size(), 1u);
        EXPECT_TRUE(run.tick(c.later, repeat).empty());
        if (c.progress) {
            EXPECT_EQ(run.status().progress, *c.progress);
            EXPECT_TRUE(run.tick(c.later, repeat).empty());
        } else {
            EXPECT_EQ(run.tick(c.later, repeat).size(), 1u);
        }
        run.cancel();
    }
}

TEST_F(SegmentRunTest, CancelStopsSendingAndFreesTheButtons) {
    repeat = {.noRepeat = false, .delay = 3};
    run.start({Regular(10, 0, 1)});
    runTicks(30);  // the pass ends, the repeat delay begins
    ASSERT_TRUE(pacing.repeatDelayActive);
    run.cancel();
    EXPECT_FALSE(run.active());
    EXPECT_FALSE(pacing.repeatDelayActive);
    EXPECT_FALSE(run.status().visible);
    EXPECT_TRUE(run.status().runButtonsEnabled);
    EXPECT_TRUE(runTicks(100).empty());

    const SegmentRecord again = Regular(10, 0, 7);
    run.start({again});
    const auto sent = runTicks(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, RunSegmentMessage(again.deviceCode(), true));
}

TEST_F(SegmentRunTest, RunningTheBufferWithoutASessionShowsBuffer) {
    const SegmentRecord buffer = Regular(200, 0, 9);
    run.start(PlanSingleSegment(buffer, std::nullopt));
    const auto sent = runTicks(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, RunSegmentMessage(buffer.deviceCode(), true));
    EXPECT_EQ(run.status().label, "Running Segment -Buffer");
}

TEST_F(SegmentRunTest, AnEmptyRunDoesNotStart) {
    run.start({});
    EXPECT_FALSE(run.active());
    EXPECT_TRUE(runTicks(5).empty());
}

// The run paced by the main timer, whose ticks count the repeat delay down.
class RepeatedRunTest : public ::testing::Test, public TickDuties {
protected:
    void runSegmentsTick() override {
        for (auto& m : run.tick(now, repeat)) sent.push_back({timerTicks, std::move(m)});
    }
    int queueCount() const override { return 0; }
    void pump() override {}

    void tickTimer(int n) {
        for (int i = 0; i < n; ++i, ++timerTicks, now += 0.125) RunTick(timer, *this, 50);
    }

    TickState timer;
    SegmentRun run{timer.run};
    RepeatSettings repeat{.noRepeat = false, .delay = 3};
    double now = 1000.0;
    int timerTicks = 0;
    std::vector<Sent> sent;
};

// A regular session segment of the given playing time, as the editor stores it.
SegmentRecord Timed(const char* segTime) {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime(segTime);
    PackSegmentBytes(r);
    return r;
}

// The ticks on which the run messages left, for a run planned as the run buttons plan it:
// re-coded, with the run mark on record 1.
TEST_F(RepeatedRunTest, EveryRecordPlaysItsOwnTimeTheFirstOfEveryPassToo) {
    struct Case {
        const char* name;
        std::vector<SegmentRecord> planned;
        std::vector<int> at;
    };
    const std::vector<SegmentRecord> session{Timed("0:01.0"), Special(SegmentKind::Supplemental, 2),
                                             Timed("0:02.0")};
    // A regular segment of d seconds is found over on its 8d-th tick and the next message
    // goes on the tick after; a special record is over at once. 300 ticks of repeat delay
    // and one tick that finds the last segment over separate the passes.
    const Case cases[] = {
        {"Run Session", PlanSegmentRange(session, 1, 3), {0, 9, 10, 27, 329, 338, 339, 356}},
        {"Run Segment", PlanSingleSegment(Timed("0:02.0"), 1), {0, 17, 319, 336}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.planned.front().KindFlags & kRunMarkBit, 0);
        sent.clear();
        timerTicks = 0;
        run.start(c.planned);
        tickTimer(c.at.back() + 1);
        std::vector<int> at;
        for (const auto& s : sent) at.push_back(s.tick);
        EXPECT_EQ(at, c.at);
        run.cancel();
    }
}

TEST_F(RepeatedRunTest, ThePassRepeatsAfterTheDelayWithTheRunMarkOnItsFirstRecord) {
    run.start({Regular(10, 0, 1), Regular(10, 0, 2)});
    tickTimer(400);
    std::vector<int> at;
    std::vector<bool> marked;
    for (const auto& s : sent) {
        at.push_back(s.tick);
        marked.push_back(IsRunSegment(s.message) && HasRunMark(s.message));
    }
    // Each segment 8 ticks; after the end-of-live-control message 300 ticks of delay, one tick
    // that finds the last segment long over, and the next pass begins.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[2].message, EndLiveControlMessage());
    EXPECT_EQ(sent[5].message, EndLiveControlMessage());
    EXPECT_EQ(at, (std::vector<int>{0, 9, 18, 320, 329, 338}));
    EXPECT_EQ(marked, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_TRUE(run.active());
    EXPECT_FALSE(run.status().runButtonsEnabled);
}

}  // namespace
}  // namespace lumetra
