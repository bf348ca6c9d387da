// SPDX-License-Identifier: GPL-3.0-or-later
#include "upload_messages.h"

#include <algorithm>
#include <stdexcept>

namespace lumetra {
namespace {

std::array<std::uint8_t, 2> BigEndian(std::uint16_t value) {
    // 0x1234 gives {0x12, 0x34}.
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
}

}  // namespace

MessageBytes UploadOpenMessage(const UploadProtocol& protocol) {
    return {kMessagePrefix, protocol.area, kCmdUploadOpen};
}

MessageBytes SetAddressMessage(std::uint16_t address, const UploadProtocol& protocol) {
    return FrameMessage(protocol.area, protocol.setAddress, BigEndian(address));
}

MessageBytes DataBlockMessage(std::span<const std::uint8_t> block, const UploadProtocol& protocol) {
    if (block.size() > kMaxDataSize) throw std::length_error("data block longer than 64 bytes");
    // Every data block carries a full kMaxDataSize-byte payload. A 10-byte block keeps its bytes
    // in front and kMaxDataSize - 10 padding bytes after them.
    std::array<std::uint8_t, kMaxDataSize> padded;
    padded.fill(kBlockPadding);
    std::copy(block.begin(), block.end(), padded.begin());
    return FrameMessage(protocol.area, protocol.dataBlock, padded);
}

MessageBytes FinishMessage(std::uint16_t blockCount, const UploadProtocol& protocol) {
    return FrameMessage(protocol.area, protocol.finish, BigEndian(blockCount));
}

MessageBytes EraseMessage(const EraseCode& code) {
    // Erase always uses the upload area and erase command, whatever protocol the upload runs with.
    return FrameMessage(kUploadArea, kCmdErase, code);
}

std::size_t CountDataBlocks(const std::vector<MessageBytes>& messages, const UploadProtocol& protocol) {
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const MessageBytes& m) {
        // A message counts only with more than two bytes and matching prefix, area and data-block
        // command. Blocks framed for the other protocol, which uses another area and command, are
        // not counted.
        return m.size() > 2 && m[0] == kMessagePrefix && m[1] == protocol.area && m[2] == protocol.dataBlock;
    }));
}

std::optional<UploadSettings> UploadSettingsFor(int minorVersion) {
    // Minor versions 2 and 4 share the 19200-baud protocol without the warning. Version 3 takes
    // the PC-mode protocol at 4800 baud and shows the warning.
    if (minorVersion == 2 || minorVersion == 4) return UploadSettings{kUploadProtocol, 19200, false};
    if (minorVersion == 3) return UploadSettings{kPcModeUploadProtocol, 4800, true};
    return std::nullopt;
}

// kProgramMinorVersion is 4, which UploadSettingsFor maps, so the optional always holds a value
// here.
UploadSettings CurrentUploadSettings() { return *UploadSettingsFor(kProgramMinorVersion); }

}  // namespace lumetra
