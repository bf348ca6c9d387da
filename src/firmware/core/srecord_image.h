// SPDX-License-Identifier: GPL-3.0-or-later
// The device image (.lqs): fixed 71-byte records, each with the memory section it belongs to,
// the device address of its first byte and 64 bytes of the image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

inline constexpr std::size_t kImageRecordSize = 71;
inline constexpr std::size_t kImageDataSize = 64;
inline constexpr std::uint8_t kDeviceImageFill = 0xFF;  // erased memory: bytes the input left out

// Sections 1 to 7 of device memory, and the record that ends an image.
inline constexpr int kFirstSection = 1;
inline constexpr int kPreferencesSection = 7;
inline constexpr int kEndSection = 8;

// First device address of sections 1 to 7 and of the end (section 8).
inline constexpr std::array<std::uint32_t, 8> kSectionStarts{0x8000, 0xCD80, 0xCE00, 0xDD80,
                                                             0xDE00, 0xF500, 0xF580, 0xF600};

// The first address of `section` (1 to 8).
constexpr std::uint32_t SectionStart(int section) { return kSectionStarts[section - 1]; }

struct ImageRecord {
    int section = kFirstSection;
    std::uint32_t address = 0;
    std::array<std::uint8_t, kImageDataSize> data{};

    bool operator==(const ImageRecord&) const = default;
};

// The records as the .lqs file holds them: section (16-bit), address (32-bit), both
// little-endian, the data, and a spare 0.
std::string EncodeImage(const std::vector<ImageRecord>& records);

// Throws FileError("Improper file structure or file corrupt.") for an empty file or one that
// is not made of whole records: sending part of a record would corrupt the device's memory.
std::vector<ImageRecord> DecodeImage(std::string_view bytes);

}  // namespace lumetra
