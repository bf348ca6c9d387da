// SPDX-License-Identifier: GPL-3.0-or-later
// The session memory image an album becomes: a header of session count, image size and
// session addresses, then each session's length and its segments' device bytes, laid out
// from the bottom of the primary area or ending just below the top of the utility area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "devicelink/core/device_memory_map.h"
#include "session/core/segment_record.h"

namespace lumetra {

inline constexpr const char* kImageTooLargeText = "Size of Session Files is too large!";

// One session of an album: its records' device bytes in record order.
using SessionCodes = std::vector<DeviceCode>;

// The size rule of the album lists (IsRawSizeTooLarge) over the album's files.
struct AlbumSize {
    std::size_t raw = 0;
    bool tooLarge = false;
};
// From the lengths of the album's session files (whole 45-byte records count).
AlbumSize CheckAlbumSize(std::span<const std::uintmax_t> fileLengths);

// Whole seconds a session plays: each regular segment's device time is cut to whole
// seconds before it is added. Held in 16 bits on the device, so it stops at 65535.
std::uint16_t SessionSeconds(const SessionCodes& session);

class ImageTooLarge : public std::runtime_error {
public:
    ImageTooLarge() : std::runtime_error(kImageTooLargeText) {}
};

struct SessionImage {
    UploadTarget target = UploadTarget::Primary;
    std::uint16_t startAddress = kSessionRegionStart;
    std::size_t rawSize = 0;
    std::vector<std::uint8_t> bytes;  // the whole image, fill and trailer included
};

// Throws ImageTooLarge when the image would not fit in the region.
SessionImage BuildSessionImage(std::span<const SessionCodes> sessions, UploadTarget target);
// What erasing the utility area writes: one unit of 0xFF with no sessions, and a trailer
// of 0xFFFF, 0xFFFF.
SessionImage UtilityEraseImage();

}  // namespace lumetra
