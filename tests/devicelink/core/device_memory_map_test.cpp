// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicelink/core/device_memory_map.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

// The primary image always starts at the bottom of the region; the utility image ends at its
// top, where the sound tables begin, and never starts below the region however large it is.
TEST(DeviceMemoryMap, WhereEachAreasImageStarts) {
    const struct {
        std::size_t imageSize;
        std::uint16_t primary;
        std::uint16_t utility;
    } cases[] = {
        {128, 0x8000, 0xCD80},
        {256, 0x8000, 0xCD00},
        {19840, 0x8000, 0x8080},
        {19968, 0x8000, 0x8000},
        {20096, 0x8000, 0x8000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartAddress(c.imageSize, UploadTarget::Primary), c.primary) << c.imageSize;
        EXPECT_EQ(StartAddress(c.imageSize, UploadTarget::Utility), c.utility) << c.imageSize;
    }
}

}  // namespace
}  // namespace lumetra
