// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_message.h"

#include <numeric>
#include <stdexcept>

#include "sensor_frame.h"

namespace lumetra {
namespace {

// Data bytes that follow the header of each command; nullopt for unknown commands.
std::optional<std::size_t> DataSize(std::uint8_t area, std::uint8_t command) {
    // Live-area commands have a fixed length per command byte, because the reader has only the
    // header to go on.
    if (area == kLiveArea) {
        switch (command) {
        case kCmdEndLiveControl: return 0;
        case kCmdRealtimeSegment:
        case kCmdRunSegment:
        case kCmdBiofeedbackFirstHalf:
        case kCmdBiofeedbackApply:
        case kCmdBiofeedbackKeepDefault:
        case kCmdSupplementalApply:
        // These seven commands carry one 12-byte block: a segment record, or one half of a
        // parameter block.
        case kCmdSupplementalKeepDefault: return 12;
        case kCmdPcModeSetAddress:
        case kCmdPcModeFinish: return 2;
        // Data blocks always count as the full 64 bytes.
        case kCmdPcModeDataBlock: return kMaxDataSize;
        }
    } else if (area == kUploadArea) {
        // Upload-area commands; the open command has no entry here because MessageLength answers
        // it first.
        switch (command) {
        case kCmdSetAddress:
        case kCmdFinish: return 2;
        case kCmdDataBlock: return kMaxDataSize;
        case kCmdErase: return 4;
        }
    }
    // Any other area, or a command byte not listed for its area.
    return std::nullopt;
}

}  // namespace

std::uint16_t ByteSum(std::span<const std::uint8_t> bytes) {
    // The bytes are summed as unsigned and then cut to 16 bits: A3 BA 14 adds to 0x171, giving the
    // checksum bytes 01 71.
    return static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

MessageBytes FrameMessage(std::uint8_t area, std::uint8_t command,
                          std::span<const std::uint8_t> data) {
    if (data.size() > kMaxDataSize) throw std::length_error("message data longer than 64 bytes");
    MessageBytes m{kMessagePrefix, area, command};
    m.insert(m.end(), data.begin(), data.end());
    // The sum covers prefix, area, command and data, and is appended high byte first.
    const std::uint16_t sum = ByteSum(m);
    m.push_back(static_cast<std::uint8_t>(sum >> 8));
    m.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    return m;
}

MessageBytes StagedMessage(std::span<const std::uint8_t> message) {
    // 69 is the longest framed message: 3 header bytes, 64 data bytes and 2 checksum bytes, and it
    // fits in the one length byte.
    if (message.size() > kMaxMessageSize) throw std::length_error("message longer than 69 bytes");
    MessageBytes staged{static_cast<std::uint8_t>(message.size())};
    staged.insert(staged.end(), message.begin(), message.end());
    return staged;
}

bool HasValidChecksum(std::span<const std::uint8_t> message) {
    // With exactly two bytes the body is empty, and its sum of 0 must match them.
    if (message.size() < kChecksumSize) return false;
    const std::size_t body = message.size() - kChecksumSize;
    return ByteSum(message.first(body)) == message[body] * 256 + message[body + 1];
}

std::optional<std::size_t> MessageLength(std::span<const std::uint8_t> head) {
    if (head.size() < kHeaderSize) return std::nullopt;
    // Frames from the device are recognised by their own headers before the prefix is looked at.
    if (HasSensorFrameHeader(head) || HasAltFrameHeader(head)) return kSensorFrameSize;
    if (head[0] != kMessagePrefix) return std::nullopt;
    if ((head[1] == kUploadArea || head[1] == kLiveArea) && head[2] == kCmdUploadOpen) {
        return kHeaderSize;  // the only message without a checksum
    }
    const auto data = DataSize(head[1], head[2]);
    if (!data) return std::nullopt;
    // For example, a run segment is 3 + 12 + 2 = 17 bytes, and a data block is 3 + 64 + 2 = 69.
    return kHeaderSize + *data + kChecksumSize;
}

}  // namespace lumetra
