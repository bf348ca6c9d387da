// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of the simulated device as the uploads fill it: the session region with its
// primary area (from the bottom up) and utility area (from the top down), the four sound
// tables and the firmware sections, with the figures the session manager shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "devicelink/core/device_memory_map.h"

namespace lumetra {

// One session stored in an area.
struct StoredSession {
    std::uint16_t address = 0;
    std::size_t segments = 0;
    std::size_t size = 0;       // 12 per segment and the 2-byte length: "Size of selected file"
    std::uint16_t seconds = 0;  // the length the image holds
};

struct SessionArea {
    std::uint16_t start = 0;
    std::size_t imageSize = 0;  // 0 when the area holds nothing
    std::size_t rawSize = 0;    // 3 + 2n + the session sizes: "Size of all files"
    std::vector<StoredSession> sessions;
};

// What the last firmware upload wrote. Device images carry no version number, so the
// firmware is known by the blocks it brought and their byte sum.
struct FirmwareLoad {
    std::size_t blocks = 0;
    std::uint16_t sum = 0;
    std::vector<std::uint16_t> addresses;  // of each Set address, in order
};

class DeviceMemory {
public:
    DeviceMemory();

    // One upload message with a good checksum (Open needs none), of either protocol:
    // Open, Erase, Set address, Data block, Finish. Other messages are not for the memory.
    void apply(std::span<const std::uint8_t> message);

    // Read back from the session region, as the device would find its sessions.
    SessionArea primary() const;
    SessionArea utility() const;
    // The region's bytes that neither area's image holds.
    std::size_t freeBytes() const;

    int soundTablesLoaded() const { return soundTablesLoaded_; }
    const std::array<std::uint8_t, kMaxSoundTables * kSoundTableBytes>& soundTables()
        const {
        return soundTables_;
    }
    const std::optional<FirmwareLoad>& firmware() const { return firmware_; }
    // The last upload that ended: what it loaded, or why the device would refuse it.
    const std::string& lastUpload() const { return lastUpload_; }
    bool uploading() const { return open_; }

private:
    enum class Target { Sessions, SoundTables, Firmware, Nowhere };
    void setAddress(std::uint16_t address);
    void writeBlock(std::span<const std::uint8_t> block);
    void finish(std::size_t announcedBlocks);
    std::uint16_t word(std::uint16_t address) const;
    std::uint8_t byte(std::uint16_t address) const;
    StoredSession readSession(std::uint16_t address, std::optional<std::uint16_t> next,
                              std::uint32_t areaEnd) const;
    SessionArea readArea(std::uint16_t start, std::size_t imageSize, std::uint32_t areaEnd) const;

    std::vector<std::uint8_t> region_;
    std::array<std::uint8_t, kMaxSoundTables * kSoundTableBytes> soundTables_{};
    int soundTablesLoaded_ = 0;
    std::optional<FirmwareLoad> firmware_;
    std::string lastUpload_;

    // The upload in progress.
    bool open_ = false;
    bool erased_ = false;  // only firmware uploads erase
    Target target_ = Target::Nowhere;
    std::uint32_t address_ = 0;  // where the next data block goes
    std::size_t blocks_ = 0;
    std::size_t soundBytes_ = 0;
    FirmwareLoad firmwareInProgress_;
};

}  // namespace lumetra
