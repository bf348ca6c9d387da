#include "played_segment.h"

#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

double Hz(std::uint8_t code, int lowBit) {
    return (code * 2 + lowBit) / 10.0;
}

}  // namespace

PlayedSegment PlayedOf(const SegmentRecord& d) {
    PlayedSegment p;
    p.tenths = DeviceTenths(d);
    p.lightActive = (d.OptFlagsB & 0x01) != 0;
    PlayedChannel& one = p.channel[0];
    one.startHz = Hz(d.Ch1FreqStartCode, d.CodeBits >> 2 & 1);
    one.finishHz = Hz(d.Ch1FreqFinishCode, d.CodeBits >> 3 & 1);
    PlayedChannel& two = p.channel[1];
    const bool dual = (d.KindFlags & 0x03) != 0;
    two.startHz = dual ? Hz(d.Ch2FreqStartCode, d.KindFlags >> 2 & 1) : one.startHz;
    two.finishHz = dual ? Hz(d.Ch2FreqFinishCode, d.KindFlags >> 3 & 1) : one.finishHz;
    if (p.lightActive) {
        one.startBrightness = d.Ch1BritePair & 0x0F;
        one.finishBrightness = d.Ch1BritePair >> 4;
        two.startBrightness = d.Ch2BritePair & 0x0F;
        two.finishBrightness = d.Ch2BritePair >> 4;
    }
    return p;
}

}  // namespace lumetra
