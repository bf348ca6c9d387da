// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "devicelink/core/tick_duties.h"

namespace lumetra {
namespace {

// Records the duties in the order the tick calls them.
class RecordingDuties : public TickDuties {
public:
    // Holds the shared tick state so that pump can sample the countdown and runSegmentsTick can
    // start a nested tick on the same state.
    explicit RecordingDuties(TickState& state) : state_(state) {}

    void restoreViews() override { calls.push_back("restoreViews"); }
    // std::exchange clears the flag before the nested RunTick, so only the first run step nests
    // and the nested call cannot recurse again.
    void runSegmentsTick() override {
        calls.push_back("runSegmentsTick");
        // A run step yields to the message loop, where the timer may fire again.
        if (std::exchange(tickWhileRunning, false)) RunTick(state_, *this, 10);
    }
    void advanceColourFlash() override { calls.push_back("advanceColourFlash"); }
    // Reports an empty queue, yet the ordering test still expects showUploadProgress on every
    // tick.
    int queueCount() const override { return 0; }
    void showUploadProgress(const UploadProgressView&) override { calls.push_back("showUploadProgress"); }
    bool warningVisible() const override { return warning; }
    void toggleWarningBackground() override { calls.push_back("toggleWarningBackground"); }
    bool headingBlinking() const override { return heading; }
    void toggleHeadingStyle() override { calls.push_back("toggleHeadingStyle"); }
    bool adcDataVisible() const override { return adc; }
    void refreshSensorLabels() override { calls.push_back("refreshSensorLabels"); }
    // Records the countdown as the pump sees it, which shows whether the tick counted the
    // countdown before or after pumping.
    void pump() override {
        calls.push_back("pump");
        closeCountdownAtPump = state_.closeCountdown;
    }

    // How many of the recorded calls are `name`.
    int count(const std::string& name) const { return static_cast<int>(std::ranges::count(calls, name)); }

    // The next three flags answer the visibility queries, switching the blink and sensor-refresh
    // duties on or off per test.
    bool warning = false;
    bool heading = false;
    bool adc = false;
    bool tickWhileRunning = false;
    std::vector<std::string> calls;
    // -1 until pump has run at least once.
    int closeCountdownAtPump = -1;

private:
    TickState& state_;
};

class TickDutiesTest : public ::testing::Test {
protected:
    // Ten milliseconds per tick by default; the blink and refresh tests count ticks against that
    // interval.
    void ticks(int n, int intervalMs = 10) {
        for (int i = 0; i < n; ++i) RunTick(state, duties, intervalMs);
    }

    // state is declared before duties, so it is built first and duties binds its reference to a
    // finished object.
    TickState state;
    RecordingDuties duties{state};
};

// All conditional duties are switched on. At 500 ms one tick is enough for both blinks to toggle.
// The countdown of 3 is 2 by the time pump runs.
TEST_F(TickDutiesTest, DutiesRunInTheirFixedOrder) {
    duties.warning = duties.heading = duties.adc = true;
    state.run.active = true;
    state.closeCountdown = 3;
    ticks(1, 500);
    EXPECT_EQ(duties.calls, (std::vector<std::string>{
                                "restoreViews", "runSegmentsTick", "advanceColourFlash",
                                "showUploadProgress", "toggleWarningBackground", "toggleHeadingStyle",
                                "refreshSensorLabels", "pump"}));
    EXPECT_EQ(duties.closeCountdownAtPump, 2) << "the countdown is counted before the pump";
}

TEST_F(TickDutiesTest, ViewsAreRestoredOnTheFirstTickOnly) {
    ticks(3);
    EXPECT_EQ(duties.count("restoreViews"), 1);
    EXPECT_EQ(duties.calls.front(), "restoreViews");
    EXPECT_EQ(duties.count("pump"), 3);
}

// The delay counts 3, 2, 1 down to 0. The tick that reaches 0 clears the flag but runs no step, so
// the first run step comes on the fourth tick.
TEST_F(TickDutiesTest, TheRepeatDelayPausesTheRun) {
    state.run.active = true;
    state.run.repeatDelayActive = true;
    state.run.repeatDelayTicks = 3;
    ticks(3);
    EXPECT_EQ(duties.count("runSegmentsTick"), 0) << "the tick that ends the delay runs nothing";
    EXPECT_FALSE(state.run.repeatDelayActive);
    EXPECT_EQ(state.run.repeatDelayTicks, 0);
    ticks(1);
    EXPECT_EQ(duties.count("runSegmentsTick"), 1);
}

// A delay of zero ticks still takes one whole tick, and the counter stays at 0 instead of going to
// -1.
TEST_F(TickDutiesTest, AZeroDelayEndsAfterOneTickWithoutGoingNegative) {
    state.run.active = true;
    state.run.repeatDelayActive = true;
    ticks(1);
    EXPECT_FALSE(state.run.repeatDelayActive);
    EXPECT_EQ(state.run.repeatDelayTicks, 0);
    EXPECT_EQ(duties.count("runSegmentsTick"), 0);
}

TEST_F(TickDutiesTest, NoRunNoRunStep) {
    ticks(5);
    EXPECT_EQ(duties.count("runSegmentsTick"), 0);
}

// Each of the two outer ticks starts one nested tick from inside the run step. The nested tick
// adds no run step, no pump and no countdown step, so the countdown only falls from 5 to 3.
TEST_F(TickDutiesTest, ATickDuringAYieldingDutyDoesNothing) {
    state.run.active = true;
    duties.tickWhileRunning = true;
    state.closeCountdown = 5;
    ticks(2);
    EXPECT_EQ(duties.count("runSegmentsTick"), 2);
    EXPECT_EQ(duties.count("pump"), 2);
    EXPECT_EQ(state.closeCountdown, 3);
}

// Intervals add up until they reach the period, and then the sum starts again from 0. At 60 ms
// against 500, the ninth tick reaches 540 and toggles; the next toggle comes at tick 18, not 17,
// because the extra 40 ms is dropped. At 60 against 200, 240 ms toggles every fourth tick.
TEST(BlinkAccumulatorTest, TogglesWhenTheIntervalsAddUpToItsPeriod) {
    struct Case { int periodMs; int intervalMs; std::vector<int> toggleTicks; };
    const Case cases[] = {
        {500, 10, {50, 100}},
        {500, 60, {9, 18}},   // 540 ms: the remainder is not carried over
        {200, 10, {20, 40, 60, 80, 100}},
        {200, 60, {4, 8, 12, 16, 20}},
        {200, 200, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        BlinkAccumulator blink(c.periodMs);
        std::vector<int> toggles;
        // Stops at 100 ticks, or as soon as the expected number of toggles has been seen.
        for (int tick = 1; tick <= 100 && toggles.size() < c.toggleTicks.size(); ++tick)
            if (blink.advance(c.intervalMs)) toggles.push_back(tick);
        EXPECT_EQ(toggles, c.toggleTicks) << c.periodMs << " ms at " << c.intervalMs << " ms";
    }
}

// Ticks count toward a blink only while its label is shown. The 49 hidden ticks add nothing, the
// 49 shown ticks fall one short of 500 ms, and the fiftieth shown tick toggles. The heading blinks
// every 20 ticks, and restart() drops the ticks it had gathered.
TEST_F(TickDutiesTest, BlinksCountOnlyWhileTheirLabelsBlink) {
    ticks(49);
    duties.warning = true;
    ticks(49);
    EXPECT_EQ(duties.count("toggleWarningBackground"), 0);
    ticks(1);
    EXPECT_EQ(duties.count("toggleWarningBackground"), 1);
    duties.heading = true;
    ticks(20);
    EXPECT_EQ(duties.count("toggleHeadingStyle"), 1);
    state.headingBlink.restart();
    ticks(19);
    EXPECT_EQ(duties.count("toggleHeadingStyle"), 1) << "a restarted blink counts from 0";
    ticks(1);
    EXPECT_EQ(duties.count("toggleHeadingStyle"), 2);
}

// The first tick after the labels appear refreshes them, the next 20 do not, and the twenty-first
// refreshes again.
TEST_F(TickDutiesTest, SensorLabelsRefreshOnEveryTwentyFirstTickWhileShown) {
    ticks(5);
    EXPECT_EQ(duties.count("refreshSensorLabels"), 0);
    duties.adc = true;
    ticks(1);
    EXPECT_EQ(duties.count("refreshSensorLabels"), 1);
    ticks(20);
    EXPECT_EQ(duties.count("refreshSensorLabels"), 1);
    ticks(1);
    EXPECT_EQ(duties.count("refreshSensorLabels"), 2);
}

// One step down per tick, ending at 0 after 10 ticks and staying there.
TEST_F(TickDutiesTest, CloseCountdownReachesZeroAfterItsTicksAndStays) {
    state.closeCountdown = 10;
    ticks(9);
    EXPECT_EQ(state.closeCountdown, 1);
    ticks(1);
    EXPECT_EQ(state.closeCountdown, 0);
    ticks(3);
    EXPECT_EQ(state.closeCountdown, 0);
}

}  // namespace
}  // namespace lumetra
