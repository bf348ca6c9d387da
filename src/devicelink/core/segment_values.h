// SPDX-License-Identifier: GPL-3.0-or-later
// What a segment's 12 device bytes tell the device to play: the two light channels, the
// pitch and the duration at both ends of the segment, the sound table and the flags.
#pragma once

#include <string>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

struct ChannelEnds {
    int startTenthsHz = 0;  // frequency in tenths of a hertz
    int finishTenthsHz = 0;
    int startBrightness = 0;  // 0 to 15
    int finishBrightness = 0;
};

struct SegmentEnds {
    ChannelEnds ch1;
    ChannelEnds ch2;
    int pitchStartHz = 0;
    int pitchFinishHz = 0;
    long durationTenths = 0;  // TimeCode x 4^scale, whatever the segment's kind
};

SegmentEnds DecodeSegmentEnds(const SegmentRecord& record);

// The set flags of OptFlagsA, OptFlagsB and KindFlags in that order, lowest bit first.
// The sound table bits of OptFlagsA are not flags and are left out.
std::vector<std::string> SegmentFlagNames(const SegmentRecord& record);

// The sound table the segment plays, 1 to 4.
inline int SoundTableNumber(const SegmentRecord& record) {
    return (record.OptFlagsA & 3) + 1;
}

}  // namespace lumetra
