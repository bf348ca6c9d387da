// SPDX-License-Identifier: GPL-3.0-or-later
// One tick of the main window's timer runs the periodic duties of the window and the device
// link in a fixed order: the pump comes last so that a run step's message leaves in the same
// tick, and the countdowns are counted before it.
#pragma once

#include "upload_progress.h"

namespace lumetra {

// A blink that toggles each time the timer intervals add up to its period.
class BlinkAccumulator {
public:
    explicit BlinkAccumulator(int periodMs) : periodMs_(periodMs) {}
    bool advance(int elapsedMs);  // true when the blink toggles now
    void restart() { elapsedMs_ = 0; }

private:
    int periodMs_;
    int elapsedMs_ = 0;
};

// Running segments between ticks: the run's duty steps the run; after a pass it may ask for
// a delay before the next one.
struct RunPacing {
    bool active = false;
    bool repeatDelayActive = false;
    int repeatDelayTicks = 0;
};

inline constexpr int kSensorRefreshTicks = 20;  // refresh on every 21st tick

struct TickState {
    bool firstTick = true;
    RunPacing run;
    UploadProgress upload;
    BlinkAccumulator warningBlink{500};
    BlinkAccumulator headingBlink{200};
    int sensorCountdown = 0;
    int closeCountdown = 0;  // closing the port waits until it is below 1
    bool inTick = false;     // a duty of this tick is still running
};

// The window's side of the duties.
// What a tick does, duty by duty. A duty whose subject does not exist where the timer runs
// (no upload, no warning label, no sensor view) is left as it is: it does nothing.
class TickDuties {
public:
    virtual ~TickDuties() = default;
    virtual void restoreViews() {}  // the buffer-code and ADC views left open at exit
    virtual void runSegmentsTick() {}
    virtual void advanceColourFlash() {}
    virtual int queueCount() const { return 0; }
    virtual void showUploadProgress(const UploadProgressView&) {}
    virtual bool warningVisible() const { return false; }  // lblWarn
    virtual void toggleWarningBackground() {}  // 0xE0E0E0 <-> 0xFFFFFF
    virtual bool headingBlinking() const { return false; }  // a range-edit heading is marked to blink
    virtual void toggleHeadingStyle() {}  // transparent <-> opaque
    virtual bool adcDataVisible() const { return false; }
    virtual void refreshSensorLabels() {}
    virtual void pump() = 0;
};

// One tick, `intervalMs` after the previous one. A tick that fires while a duty of the
// previous one still runs (a message box it opened runs its own loop) does nothing, so no duty
// ever runs inside itself.
void RunTick(TickState& state, TickDuties& duties, int intervalMs);

}  // namespace lumetra
