// The session memory image an album becomes: a header of session count, image size and
// session addresses, then each session's length and its segments' device bytes, laid out
// from the bottom of the primary area or ending just below the top of the utility area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

enum class UploadTarget { Primary, Utility };

inline constexpr std::uint16_t kPrimaryAreaStart = 0x8000;
inline constexpr std::uint32_t kUtilityAreaEnd = 0xCE00;  // first address past the region
inline constexpr std::size_t kSessionMemorySize = 19968;  // 0x8000 to 0xCDFF
inline constexpr std::size_t kImageUnit = 128;
inline constexpr std::size_t kUtilityTrailerSize = 4;     // image size, start address
inline constexpr std::uint8_t kImageFill = 0xFF;
inline constexpr const char* kImageTooLargeText = "Size of Session Files is too large!";

// One session of an album: its records' device bytes in record order.
using SessionCodes = std::vector<DeviceCode>;

// 12 bytes per record and the 2-byte session length: "Size of selected file".
std::size_t SessionBlockSize(std::size_t recordCount);
// 3 + 2n + the session blocks: "Size of all files".
std::size_t RawImageSize(std::span<const std::size_t> recordCounts);
// The raw size rounded up to whole 128-byte units; the utility image also keeps its last
// four bytes free for the trailer, growing by one more unit where the raw size leaves less.
std::size_t ImageSize(std::size_t rawSize, UploadTarget target);
// Where the image begins in device memory.
std::uint16_t StartAddress(std::size_t imageSize, UploadTarget target);

// The size rule of the album lists: a raw size of 19968 or more is too large.
struct AlbumSize {
    std::size_t raw = 0;
    bool tooLarge = false;
};
bool IsRawSizeTooLarge(std::size_t rawSize);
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
    std::uint16_t startAddress = kPrimaryAreaStart;
    std::size_t rawSize = 0;
    std::vector<std::uint8_t> bytes;  // the whole image, fill and trailer included
};

// Throws ImageTooLarge when the image would not fit in the region.
SessionImage BuildSessionImage(std::span<const SessionCodes> sessions, UploadTarget target);
// What erasing the utility area writes: one unit of 0xFF with no sessions, and a trailer
// of 0xFFFF, 0xFFFF.
SessionImage UtilityEraseImage();

}  // namespace lumetra
