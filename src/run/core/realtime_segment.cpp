// SPDX-License-Identifier: GPL-3.0-or-later
#include "realtime_segment.h"

namespace lumetra {
namespace {

// Both nibbles set to one of them (4-bit value × 17).
std::uint8_t BothNibbles(std::uint8_t pair, EditedValues values) {
    const int nibble = values == EditedValues::Start ? (pair & 0x0F) : (pair >> 4);
    return static_cast<std::uint8_t>(nibble * 17);
}

// CodeBits: the edited channel 1 low frequency bit (start bit 2, finish bit 3) and the edited
// low pitch bits (start 4-5, finish 6-7) copied into both positions; time scale 0.
std::uint8_t ConstantCodeBits(std::uint8_t bits, EditedValues values) {
    if (values == EditedValues::Start) {
        return static_cast<std::uint8_t>((bits & 0x34) + (bits & 0x30) * 4 + (bits & 0x04) * 2);
    }
    return static_cast<std::uint8_t>((bits & 0xC8) + ((bits >> 2) & 0x30) + ((bits >> 1) & 0x04));
}

// KindFlags: the edited channel 2 low frequency bit (start bit 2, finish bit 3) in both
// positions. The other half's bit is replaced, not merged, or the device would drift by 0.1 Hz.
std::uint8_t ConstantKindFlags(std::uint8_t flags, EditedValues values) {
    if (values == EditedValues::Start) {
        return static_cast<std::uint8_t>((flags & ~0x08) | ((flags & 0x04) << 1));
    }
    return static_cast<std::uint8_t>((flags & ~0x04) | ((flags >> 1) & 0x04));
}

// Sound table, soft on of sound and light and binaural beat; no soft off, no last-segment mark.
constexpr std::uint8_t kRealtimeOptFlagsA = 0x6B;

}  // namespace

DeviceCode RealtimeSegmentData(const DeviceCode& code, EditedValues values) {
    SegmentRecord r;
    r.setDeviceCode(code);
    const bool start = values == EditedValues::Start;
    const std::uint8_t ch1Freq = start ? r.Ch1FreqStartCode : r.Ch1FreqFinishCode;
    const std::uint8_t ch2Freq = start ? r.Ch2FreqStartCode : r.Ch2FreqFinishCode;
    r.TimeCode = kRealtimeTimeCode;
    r.Ch1FreqStartCode = r.Ch1FreqFinishCode = ch1Freq;
    r.Ch2FreqStartCode = r.Ch2FreqFinishCode = ch2Freq;
    r.Ch1BritePair = BothNibbles(r.Ch1BritePair, values);
    r.Ch2BritePair = BothNibbles(r.Ch2BritePair, values);
    r.PitchPair = BothNibbles(r.PitchPair, values);
    r.CodeBits = ConstantCodeBits(r.CodeBits, values);
    r.OptFlagsA &= kRealtimeOptFlagsA;
    r.KindFlags = ConstantKindFlags(r.KindFlags, values);
    return r.deviceCode();
}

MessageBytes RealtimeSegmentMessage(const DeviceCode& code, EditedValues values) {
    return FrameMessage(kLiveArea, kCmdRealtimeSegment, RealtimeSegmentData(code, values));
}

}  // namespace lumetra
