// SPDX-License-Identifier: GPL-3.0-or-later
#include "live_messages.h"

#include <span>

namespace lumetra {

// There is no data, so the message is just the header and its sum.
MessageBytes EndLiveControlMessage() { return FrameMessage(kLiveArea, kCmdEndLiveControl, {}); }

MessageBytes RunSegmentMessage(const DeviceCode& code, bool runMark) {
    // This is a copy, so the caller's code keeps its KindFlags byte unchanged.
    DeviceCode data = code;
    if (runMark) data[9] |= kRunMarkBit;
    return FrameMessage(kLiveArea, kCmdRunSegment, data);
}

std::array<MessageBytes, 2> BiofeedbackMessages(const BiofeedbackBlock& block, ParameterUse use) {
    const std::span<const std::uint8_t> bytes(block);
    // Only the second message tells the device how to use the parameters; the first half always
    // goes with the same command.
    const std::uint8_t second =
        use == ParameterUse::KeepAsDefault ? kCmdBiofeedbackKeepDefault : kCmdBiofeedbackApply;
    // first(12) and last(12) split the block into bytes 0 to 11 and its last 12 bytes.
    return {FrameMessage(kLiveArea, kCmdBiofeedbackFirstHalf, bytes.first(12)),
            FrameMessage(kLiveArea, second, bytes.last(12))};
}

MessageBytes SupplementalMessage(const SupplementalData& data, ParameterUse use) {
    return FrameMessage(kLiveArea,
                        use == ParameterUse::KeepAsDefault ? kCmdSupplementalKeepDefault
                                                           : kCmdSupplementalApply,
                        data);
}

}  // namespace lumetra
