// SPDX-License-Identifier: GPL-3.0-or-later
// Converting an S-record file into the .lqs image and its .lqd dump.
#pragma once

#include <cstdint>
#include <filesystem>

#include "srecord_convert.h"

namespace lumetra {

// A firmware file is well under a megabyte; anything far larger is not one.
inline constexpr std::uintmax_t kMaxSRecordFileSize = 16u << 20;
inline constexpr std::uintmax_t kMaxImageFileSize = 1u << 20;

struct SRecordOutputs {
    std::filesystem::path image;  // .lqs
    std::filesystem::path dump;   // .lqd
};

// In `folder`, the input's name up to its first point with the extensions .lqs and .lqd.
SRecordOutputs SRecordOutputsFor(const std::filesystem::path& input,
                                 const std::filesystem::path& folder);

// Reads `input` (FileError when it cannot be read), converts it and writes both outputs
// atomically (FileError when that fails). A failed conversion removes any outputs of that name,
// so no earlier image can be mistaken for this one.
SRecordConversion ConvertSRecordFile(const std::filesystem::path& input,
                                     const std::filesystem::path& folder,
                                     const AlignmentQuestion& ask);

// The records of a .lqs file. Throws FileError when it cannot be read or is not made of
// whole records.
std::vector<ImageRecord> ReadDeviceImage(const std::filesystem::path& path);

}  // namespace lumetra
