// SPDX-License-Identifier: GPL-3.0-or-later
#include "played_segment.h"

#include "devicelink/core/segment_values.h"
#include "session/core/segment_coding.h"

namespace lumetra {

// Turns decoded tenths of Hz into Hz, so 123 becomes 12.3. Without the dual bits, channel 2 takes
// channel 1's frequencies.
PlayedSegment PlayedOf(const SegmentRecord& d) {
    const SegmentEnds ends = DecodeSegmentEnds(d);
    PlayedSegment p;
    p.tenths = DeviceTenths(d);
    p.lightActive = (d.OptFlagsB & 0x01) != 0;
    const bool dual = (d.KindFlags & 0x03) != 0;
    const ChannelEnds& second = dual ? ends.ch2 : ends.ch1;
    p.channel[0] = {ends.ch1.startTenthsHz / 10.0, ends.ch1.finishTenthsHz / 10.0, 0, 0};
    p.channel[1] = {second.startTenthsHz / 10.0, second.finishTenthsHz / 10.0, 0, 0};
    // Brightness is filled in only when bit 0 of OptFlagsB is set; otherwise it stays 0 on both
    // channels.
    if (p.lightActive) {
        p.channel[0].startBrightness = ends.ch1.startBrightness;
        p.channel[0].finishBrightness = ends.ch1.finishBrightness;
        p.channel[1].startBrightness = ends.ch2.startBrightness;
        p.channel[1].finishBrightness = ends.ch2.finishBrightness;
    }
    return p;
}

}  // namespace lumetra
