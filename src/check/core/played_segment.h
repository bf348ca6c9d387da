// SPDX-License-Identifier: GPL-3.0-or-later
// A regular segment as the device plays it, read back from its derived device bytes: the
// frequencies in 0.1 Hz steps, the brightness nibbles, the time the coding holds.
#pragma once

#include "session/core/segment_record.h"

namespace lumetra {

struct PlayedChannel {
    double startHz = 0;
    double finishHz = 0;
    int startBrightness = 0;
    int finishBrightness = 0;
};

struct PlayedSegment {
    PlayedChannel channel[2];
    long long tenths = 0;
    bool lightActive = false;
};

// Channel 2 follows channel 1's frequency unless "Dual LFOs" or "Dual B B" is set; a segment
// whose light is not active shows both channels dark.
PlayedSegment PlayedOf(const SegmentRecord& derived);

}  // namespace lumetra
