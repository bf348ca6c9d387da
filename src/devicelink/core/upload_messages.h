// SPDX-License-Identifier: GPL-3.0-or-later
// Builders of the memory-upload messages (sessions, sound tables, firmware).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device_message.h"

namespace lumetra {

// The area selector and command bytes of one upload protocol.
struct UploadProtocol {
    std::uint8_t area;
    std::uint8_t setAddress;
    std::uint8_t dataBlock;
    std::uint8_t finish;
};

// This release's protocol, at 19200 baud.
inline constexpr UploadProtocol kUploadProtocol{kUploadArea, kCmdSetAddress, kCmdDataBlock,
                                                kCmdFinish};
// The protocol of minor version 3, for a device in "PC" mode at 4800 baud.
inline constexpr UploadProtocol kPcModeUploadProtocol{kLiveArea, kCmdPcModeSetAddress,
                                                      kCmdPcModeDataBlock, kCmdPcModeFinish};

// The upload's protocol and link speed follow the program's minor version; this release
// is 2.4. Minor version 3 talks to a device in "PC" mode and shows lblWarn.
inline constexpr int kProgramMinorVersion = 4;
inline constexpr const char* kPcModeWarning = "Be sure Lumetra is in \"PC\" mode.";

struct UploadSettings {
    UploadProtocol protocol;
    int linkSpeed = 19200;
    bool showPcModeWarning = false;
};
// nullopt for a minor version that has no upload protocol.
std::optional<UploadSettings> UploadSettingsFor(int minorVersion);
UploadSettings CurrentUploadSettings();

inline constexpr std::uint8_t kBlockPadding = 0xFF;
using EraseCode = std::array<std::uint8_t, 4>;

// A3, area, 13: three bytes and no checksum. Also sent to abort an upload.
MessageBytes UploadOpenMessage(const UploadProtocol& protocol = kUploadProtocol);
// The 16-bit device address, high byte first.
MessageBytes SetAddressMessage(std::uint16_t address,
                               const UploadProtocol& protocol = kUploadProtocol);
// Up to 64 image bytes; a short block is padded with 0xFF. Throws std::length_error beyond 64.
MessageBytes DataBlockMessage(std::span<const std::uint8_t> block,
                              const UploadProtocol& protocol = kUploadProtocol);
// The number of data blocks sent, high byte first.
MessageBytes FinishMessage(std::uint16_t blockCount,
                           const UploadProtocol& protocol = kUploadProtocol);
// The firmware upload's erase request.
MessageBytes EraseMessage(const EraseCode& code);

// How many of `messages` are data blocks of `protocol`: what an upload tells the user it sent.
std::size_t CountDataBlocks(const std::vector<MessageBytes>& messages,
                            const UploadProtocol& protocol = kUploadProtocol);

}  // namespace lumetra
