// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_memory_map.h"

#include <algorithm>

#include "session/core/segment_record.h"

namespace lumetra {

std::size_t AreaHeaderSize(std::size_t sessions) { return kAreaHeaderFixedSize + 2 * sessions; }

std::size_t SessionBlockSize(std::size_t recordCount) { return kDeviceCodeSize * recordCount + 2; }

std::size_t RawImageSize(std::span<const std::size_t> recordCounts) {
    std::size_t raw = AreaHeaderSize(recordCounts.size());
    for (std::size_t count : recordCounts) raw += SessionBlockSize(count);
    return raw;
}

std::size_t ImageSize(std::size_t rawSize, UploadTarget target) {
    if (target == UploadTarget::Utility) {
        // An exact multiple would leave no room for the trailer either, so it grows too (an
        // album's raw size is always 3 modulo 4 and never is one).
        const std::size_t rest = rawSize % kImageUnit;
        if (rest > kImageUnit - kUtilityTrailerSize - 1 || rest == 0) rawSize += kImageUnit;
    }
    return (rawSize + kImageUnit - 1) / kImageUnit * kImageUnit;
}

std::uint16_t StartAddress(std::size_t imageSize, UploadTarget target) {
    if (target == UploadTarget::Primary) return kSessionRegionStart;
    return static_cast<std::uint16_t>(kSessionRegionEnd - std::min(imageSize, kSessionRegionSize));
}

bool IsRawSizeTooLarge(std::size_t rawSize) { return rawSize >= kSessionRegionSize; }

}  // namespace lumetra
