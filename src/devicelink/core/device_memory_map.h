// SPDX-License-Identifier: GPL-3.0-or-later
// Where the device keeps what the uploads bring, and how an album's sessions are laid out in
// its session region. The primary area fills the region from the bottom up, the utility area
// ends at its top with a trailer; the sound tables follow the region:
//
//   0x8000  primary image: session count, image size, session addresses, sessions ...
//           (free)
//           ... utility image, ending in its size and start address
//   0xCE00  sound tables 1 to 4, 256 bytes each
//
// Albums build their images by it, the sound upload and the simulated device address by it,
// and the session check measures by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumetra {

enum class UploadTarget { Primary, Utility };

inline constexpr std::uint16_t kSessionRegionStart = 0x8000;
inline constexpr std::uint32_t kSessionRegionEnd = 0xCE00;  // first address past the region
inline constexpr std::size_t kSessionRegionSize = kSessionRegionEnd - kSessionRegionStart;
static_assert(kSessionRegionSize == 19968);

inline constexpr std::uint8_t kBlankByte = 0xFF;  // erased memory, and what an image is filled with
inline constexpr std::size_t kImageUnit = 128;    // images are whole units
inline constexpr std::size_t kAreaHeaderFixedSize = 3;  // session count, image size
inline constexpr std::size_t kUtilityTrailerSize = 4;   // image size, start address

inline constexpr std::uint16_t kSoundTableAddress = 0xCE00;
inline constexpr int kMaxSoundTables = 4;
inline constexpr std::size_t kSoundTableBytes = 256;
static_assert(kSoundTableAddress == kSessionRegionEnd);

// The session count, image size and one address per session.
std::size_t AreaHeaderSize(std::size_t sessions);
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
bool IsRawSizeTooLarge(std::size_t rawSize);

}  // namespace lumetra
