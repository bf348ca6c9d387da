// SPDX-License-Identifier: GPL-3.0-or-later
// The frame every message to the device shares: prefix, area selector, command byte,
// data and a 16-bit sum of everything before it, high byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumetra {

using MessageBytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kMessagePrefix = 0xA3;
inline constexpr std::uint8_t kLiveArea = 0xBA;
inline constexpr std::uint8_t kUploadArea = 0x8A;

// Command bytes.
inline constexpr std::uint8_t kCmdEndLiveControl = 0x14;
inline constexpr std::uint8_t kCmdRealtimeSegment = 0x20;
inline constexpr std::uint8_t kCmdRunSegment = 0x2C;
inline constexpr std::uint8_t kCmdBiofeedbackFirstHalf = 0x2D;
inline constexpr std::uint8_t kCmdBiofeedbackApply = 0x2B;
inline constexpr std::uint8_t kCmdBiofeedbackKeepDefault = 0x2E;
inline constexpr std::uint8_t kCmdSupplementalApply = 0x2A;
inline constexpr std::uint8_t kCmdSupplementalKeepDefault = 0x2F;
inline constexpr std::uint8_t kCmdUploadOpen = 0x13;
inline constexpr std::uint8_t kCmdSetAddress = 0x00;
inline constexpr std::uint8_t kCmdDataBlock = 0x01;
inline constexpr std::uint8_t kCmdFinish = 0x05;
inline constexpr std::uint8_t kCmdErase = 0x0B;
inline constexpr std::uint8_t kCmdPcModeSetAddress = 0x30;
inline constexpr std::uint8_t kCmdPcModeDataBlock = 0x31;
inline constexpr std::uint8_t kCmdPcModeFinish = 0x32;

inline constexpr std::size_t kHeaderSize = 3;     // prefix, area, command
inline constexpr std::size_t kChecksumSize = 2;
inline constexpr std::size_t kMaxDataSize = 64;   // keeps the sum within 16 bits
inline constexpr std::size_t kMaxMessageSize = 69;

// Sum of the bytes as the device adds them, wrapped to 16 bits.
std::uint16_t ByteSum(std::span<const std::uint8_t> bytes);

// prefix, area, command, data, checksum. Throws std::length_error for more than 64 data bytes.
MessageBytes FrameMessage(std::uint8_t area, std::uint8_t command,
                          std::span<const std::uint8_t> data);

// The queue's form of a message: its length in one byte, then its bytes.
// Throws std::length_error beyond 69 bytes, which the queue cannot carry.
MessageBytes StagedMessage(std::span<const std::uint8_t> message);

// True when the last two bytes are the sum of the ones before them.
bool HasValidChecksum(std::span<const std::uint8_t> message);

// The full length of a message that starts with these bytes (at least three), as a
// reader of the line needs it to find where the next one begins; nullopt when unknown.
std::optional<std::size_t> MessageLength(std::span<const std::uint8_t> head);

}  // namespace lumetra
