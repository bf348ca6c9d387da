// SPDX-License-Identifier: GPL-3.0-or-later
#include "receive_parser.h"

namespace lumetra {

std::vector<AcceptedFrame> ReceiveParser::parseReceivedBytes(std::span<const std::uint8_t> bytes,
                                                             bool forward) {
    std::vector<AcceptedFrame> accepted;
    for (std::uint8_t b : bytes) {
        ring_[ringPos_ + pending_] = b;
        if (++pending_ < kSensorFrameSize) continue;
        if (auto frame = parseChunk(forward)) accepted.push_back(std::move(*frame));
        pending_ = 0;
        ringPos_ = (ringPos_ + kSensorFrameSize) % kRingSize;
    }
    return accepted;
}

// The nine ring bytes starting at `offset`, wrapping around.
SensorFrame ReceiveParser::frameAt(std::size_t offset) const {
    SensorFrame f;
    for (std::size_t k = 0; k < f.size(); ++k) f[k] = ring_[(offset + k) % kRingSize];
    return f;
}

// A header at offset i of the new chunk ends the frame that began at offset i of the older
// half. That frame must carry its own header as well: the older half is all zeros at start-up
// and may be noise later, and an alternative frame has no checksum to reject it.
std::optional<ReceiveParser::Found> ReceiveParser::find(HeaderTest hasHeader, Decoder decode) const {
    for (std::size_t i = 0; i < kSensorFrameSize; ++i) {
        if (!hasHeader(frameAt(ringPos_ + i))) continue;
        const SensorFrame frame = frameAt(ringPos_ + i + kSensorFrameSize);
        if (auto reading = decode(frame)) return Found{frame, *reading};
    }
    return std::nullopt;
}

std::optional<AcceptedFrame> ReceiveParser::parseChunk(bool forward) {
    auto found = find(&HasSensorFrameHeader, &DecodeSensorFrame);
    if (!found) found = find(&HasAltFrameHeader, &DecodeAltFrame);
    if (!found) return std::nullopt;

    const SensorReading& r = found->reading;
    values_[r.channel][0] = r.first;
    if (r.second) values_[r.channel][1] = *r.second;
    fresh_[r.channel] = true;
    return AcceptedFrame{r.channel, r.first, forward ? StagedMessage(found->frame) : MessageBytes{}};
}

}  // namespace lumetra
