// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick_duties.h"

namespace lumetra {
namespace {

void PaceRun(RunPacing& run, TickDuties& duties) {
    if (run.repeatDelayActive) {
        // While the repeat delay runs, the run is not stepped. The tick that counts it down to 0
        // ends the delay, and stepping resumes on the next tick.
        if (--run.repeatDelayTicks <= 0) {
            run.repeatDelayTicks = 0;
            run.repeatDelayActive = false;
        }
    } else if (run.active) {
        duties.runSegmentsTick();
    }
}

void RefreshSensors(int& countdown, TickDuties& duties) {
    // At 0 the labels refresh and the countdown reloads to 20. The next 20 ticks only count down,
    // so a refresh lands on every 21st tick.
    if (countdown < 1) {
        countdown = kSensorRefreshTicks;
        duties.refreshSensorLabels();
    } else {
        --countdown;
    }
}

}  // namespace

bool BlinkAccumulator::advance(int elapsedMs) {
    elapsedMs_ += elapsedMs;
    if (elapsedMs_ < periodMs_) return false;
    // Any time beyond the period is dropped: with a 500 ms period, two 300 ms ticks toggle and
    // discard the extra 100 ms.
    elapsedMs_ = 0;
    return true;
}

void RunTick(TickState& state, TickDuties& duties, int intervalMs) {
    if (state.inTick) return;
    // The guard clears the flag on every way out of this function, so one interrupted tick cannot
    // block all later ones.
    struct InTick {
        explicit InTick(bool& flag) : flag_(flag) { flag_ = true; }
        ~InTick() { flag_ = false; }
        bool& flag_;
    } inTick(state.inTick);
    if (state.firstTick) {
        state.firstTick = false;
        duties.restoreViews();
    }
    PaceRun(state.run, duties);
    duties.advanceColourFlash();
    duties.showUploadProgress(AdvanceUploadProgress(state.upload, duties.queueCount()));
    if (duties.warningVisible() && state.warningBlink.advance(intervalMs))
        duties.toggleWarningBackground();
    if (duties.headingBlinking() && state.headingBlink.advance(intervalMs))
        duties.toggleHeadingStyle();
    if (duties.adcDataVisible()) RefreshSensors(state.sensorCountdown, duties);
    if (state.closeCountdown > 0) --state.closeCountdown;
    duties.pump();
}

}  // namespace lumetra
