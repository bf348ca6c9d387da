// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_memory.h"

#include <algorithm>

#include "devicelink/core/device_message.h"
#include "session/core/segment_record.h"

namespace lumetra {
namespace {

constexpr std::size_t kLastSegmentByte = 7;  // OptFlagsA; bit 7 marks a session's last segment
constexpr std::uint16_t kBlankWord = 0xFFFF;

// The two protocols give the same step different command codes: one in the upload area, the other
// in the live area. A message counts as that step when either pair matches.
bool IsUploadCommand(std::uint8_t area, std::uint8_t command, std::uint8_t upload,
                     std::uint8_t pcMode) {
    return (area == kUploadArea && command == upload) || (area == kLiveArea && command == pcMode);
}

// The first byte is the high one, so {0x12, 0x34} gives 0x1234. The span must hold at least two
// bytes, which callers ensure by checking size() == 2.
std::uint16_t Word(std::span<const std::uint8_t> data) {
    return static_cast<std::uint16_t>(data[0] << 8 | data[1]);
}

}  // namespace

// Both the region and the sound tables start blank, so read-back before any upload finds no areas
// and free space equals the whole region.
DeviceMemory::DeviceMemory() : region_(kSessionRegionSize, kBlankByte) {
    soundTables_.fill(kBlankByte);
}

// Open is checked before open_ and before the checksum length, so a bare header starts or restarts
// an upload. Every other message is ignored until then and must hold a header and checksum. Its
// data is the bytes between them.
void DeviceMemory::apply(std::span<const std::uint8_t> m) {
    if (m.size() < kHeaderSize || m[0] != kMessagePrefix) return;
    const std::uint8_t area = m[1];
    const std::uint8_t command = m[2];
    if (command == kCmdUploadOpen) {
        open_ = true;  // also how an upload is aborted: whatever came before is left as it is
        erased_ = false;
        target_ = Target::Nowhere;
        blocks_ = 0;
        soundBytes_ = 0;
        firmwareInProgress_ = {};
        return;
    }
    if (!open_ || m.size() < kHeaderSize + kChecksumSize) return;
    const auto data = m.subspan(kHeaderSize, m.size() - kHeaderSize - kChecksumSize);
    // Erase only sets erased_. From then on every Set address is taken as firmware, whatever the
    // address.
    if (area == kUploadArea && command == kCmdErase) {
        erased_ = true;
    } else if (IsUploadCommand(area, command, kCmdSetAddress, kCmdPcModeSetAddress) &&
               data.size() == 2) {
        setAddress(Word(data));
    } else if (IsUploadCommand(area, command, kCmdDataBlock, kCmdPcModeDataBlock)) {
        writeBlock(data);
    } else if (IsUploadCommand(area, command, kCmdFinish, kCmdPcModeFinish) && data.size() == 2) {
        finish(Word(data));
    }
}

// Without a prior Erase, the region bounds pick Sessions, and only the exact sound-table address
// picks SoundTables. Any other address makes later blocks count but go nowhere.
void DeviceMemory::setAddress(std::uint16_t address) {
    address_ = address;
    if (erased_) {
        target_ = Target::Firmware;
        firmwareInProgress_.addresses.push_back(address);
    } else if (address >= kSessionRegionStart && address < kSessionRegionEnd) {
        target_ = Target::Sessions;
    } else if (address == kSoundTableAddress) {
        target_ = Target::SoundTables;
    } else {
        target_ = Target::Nowhere;
    }
}

void DeviceMemory::writeBlock(std::span<const std::uint8_t> block) {
    // Every block counts, even one sent to Nowhere, so Finish can compare the announced count with
    // what arrived.
    ++blocks_;
    switch (target_) {
        case Target::Sessions:
            for (std::uint8_t b : block) {
                // Bytes past the region's end are dropped, but the address still advances, so a
                // block that overruns is cut off.
                if (address_ >= kSessionRegionStart && address_ < kSessionRegionEnd)
                    region_[address_ - kSessionRegionStart] = b;
                ++address_;
            }
            break;
        case Target::SoundTables:
            for (std::uint8_t b : block) {
                // Bytes beyond the tables' array are dropped but still counted. This lets finish()
                // see how much was sent.
                if (soundBytes_ < soundTables_.size()) soundTables_[soundBytes_] = b;
                ++soundBytes_;
            }
            break;
        case Target::Firmware:
            ++firmwareInProgress_.blocks;
            for (std::uint8_t b : block)
                firmwareInProgress_.sum = static_cast<std::uint16_t>(firmwareInProgress_.sum + b);
            break;
        case Target::Nowhere:
            break;
    }
}

void DeviceMemory::finish(std::size_t announcedBlocks) {
    // With 3 blocks announced and 2 received, this reads "upload incomplete: 3 blocks announced, 2
    // received". A mismatch outside firmware still ends the upload below.
    if (announcedBlocks != blocks_) {
        lastUpload_ = "upload incomplete: " + std::to_string(announcedBlocks) +
                      " blocks announced, " + std::to_string(blocks_) + " received";
    } else if (target_ == Target::Firmware) {
        firmware_ = firmwareInProgress_;
        lastUpload_ = "firmware, " + std::to_string(blocks_) + " blocks";
    } else if (target_ == Target::SoundTables) {
        // Only whole tables count, capped at kMaxSoundTables. Bytes for two and a half tables give
        // 2.
        soundTablesLoaded_ = static_cast<int>(
            std::min<std::size_t>(soundBytes_ / kSoundTableBytes, kMaxSoundTables));
        lastUpload_ = std::to_string(soundTablesLoaded_) + " sound tables";
    } else if (target_ == Target::Sessions) {
        lastUpload_ = "session data, " + std::to_string(blocks_) + " blocks";
    } else {
        lastUpload_ = "upload to no known area";
    }
    // A firmware upload sends Finish after each section and goes on after it.
    if (target_ != Target::Firmware) open_ = false;
    // The count restarts, so each firmware section's Finish is checked against its own blocks.
    blocks_ = 0;
}

std::uint8_t DeviceMemory::byte(std::uint16_t address) const {
    // Any address outside the region reads as blank, like unwritten memory.
    if (address < kSessionRegionStart || address >= kSessionRegionEnd) return kBlankByte;
    return region_[address - kSessionRegionStart];
}

std::uint16_t DeviceMemory::word(std::uint16_t address) const {
    // address + 1 is cast back to 16 bits, so it wraps rather than leaving the uint16_t range.
    return static_cast<std::uint16_t>(byte(address) << 8 |
                                      byte(static_cast<std::uint16_t>(address + 1)));
}

StoredSession DeviceMemory::readSession(std::uint16_t address, std::optional<std::uint16_t> next,
                                        std::uint32_t areaEnd) const {
    StoredSession session;
    session.address = address;
    // The session's first word is its length in seconds, and its segments follow it.
    session.seconds = word(address);
    std::size_t segments = 0;
    // With a following session, the gap after the 2-byte length divided by the code size gives the
    // count. A gap of 2 + 3 codes gives 3. A next address below address + 2 falls through to the
    // scan.
    if (next && *next >= address + 2u) {
        segments = (*next - address - 2u) / kDeviceCodeSize;
    } else {
        // The last session ends with its last-segment mark, or where the fill begins.
        for (std::uint32_t at = address + 2u; at + kDeviceCodeSize <= areaEnd; at += kDeviceCodeSize) {
            bool blank = true;
            for (int i = 0; i < kDeviceCodeSize; ++i)
                blank = blank && byte(static_cast<std::uint16_t>(at + i)) == kBlankByte;
            if (blank) break;
            ++segments;
            if (byte(static_cast<std::uint16_t>(at + kLastSegmentByte)) & 0x80) break;
        }
    }
    session.segments = segments;
    session.size = SessionBlockSize(segments);
    return session;
}

SessionArea DeviceMemory::readArea(std::uint16_t start, std::size_t imageSize,
                                   std::uint32_t areaEnd) const {
    SessionArea area;
    area.start = start;
    const std::uint8_t count = byte(start);
    // A blank count byte or an image size of 0 or above the region gives an empty area with
    // imageSize 0.
    if (count == kBlankByte || imageSize == 0 || imageSize > kSessionRegionSize) return area;
    area.imageSize = imageSize;
    area.rawSize = AreaHeaderSize(count);
    const std::uint32_t firstBlock = start + static_cast<std::uint32_t>(area.rawSize);
    // Session addresses are 2-byte words after the fixed header. The first one outside the area
    // stops the loop, and sessions read before it are kept.
    for (int i = 0; i < count; ++i) {
        const std::uint16_t address =
            word(static_cast<std::uint16_t>(start + kAreaHeaderFixedSize + 2 * i));
        if (address < firstBlock || address >= areaEnd) break;  // not a session this area holds
        std::optional<std::uint16_t> next;
        if (i + 1 < count)
            next = word(static_cast<std::uint16_t>(start + kAreaHeaderFixedSize + 2 * (i + 1)));
        area.sessions.push_back(readSession(address, next, areaEnd));
        area.rawSize += area.sessions.back().size;
    }
    return area;
}

SessionArea DeviceMemory::primary() const {
    // The size word follows the count byte. A blank count makes the size 0, and readArea then
    // returns an empty area.
    const std::size_t imageSize =
        byte(kSessionRegionStart) == kBlankByte ? 0 : word(kSessionRegionStart + 1);
    return readArea(kSessionRegionStart, imageSize,
                    kSessionRegionStart + std::min(imageSize, kSessionRegionSize));
}

SessionArea DeviceMemory::utility() const {
    // The trailer's size word and start word sit at the region's top, and the area must end
    // exactly at the trailer's end (kSessionRegionEnd). If it does not, or either word is blank,
    // the area reads as empty.
    const std::uint16_t size =
        word(static_cast<std::uint16_t>(kSessionRegionEnd - kUtilityTrailerSize));
    const std::uint16_t start = word(static_cast<std::uint16_t>(kSessionRegionEnd - 2));
    if (size == kBlankWord || start == kBlankWord || start < kSessionRegionStart ||
        start + static_cast<std::uint32_t>(size) != kSessionRegionEnd) {
        return {};
    }
    return readArea(start, size, kSessionRegionEnd - kUtilityTrailerSize);
}

std::size_t DeviceMemory::freeBytes() const {
    const std::size_t used = primary().imageSize + utility().imageSize;
    // Sizes above the region clamp to 0 instead of wrapping.
    return used >= kSessionRegionSize ? 0 : kSessionRegionSize - used;
}

}  // namespace lumetra
