// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdexcept>

#include "sound/core/sound_upload.h"
#include "support/hex_bytes.h"

namespace lumetra {
namespace {

// Samples count up from first and wrap past 255 through the uint8_t cast, so TableOf(100) holds
// 100 to 255 and then 0 to 99.
SoundRecord TableOf(std::uint8_t first) {
    SoundRecord r;
    for (int i = 0; i < kSoundTableSize; ++i) r.samples[i] = static_cast<std::uint8_t>(first + i);
    return r;
}

TEST(SoundUploadMessages, TwoTablesAreOpenAddressEightBlocksAndFinish) {
    // Two tables of 256 samples make eight 64-sample blocks, hence one opening message, one
    // address message, eight blocks and one finish.
    const std::vector<MessageBytes> m = SoundUploadMessages({TableOf(0), TableOf(100)});
    ASSERT_EQ(m.size(), 1u + 1 + 8 + 1);
    EXPECT_EQ(m[0], test::Hex("A3 8A 13"));
    EXPECT_EQ(m[1], test::Hex("A3 8A 00 CE 00 01 FB"));
    for (int b = 0; b < 8; ++b) {
        const MessageBytes& block = m[2 + b];
        ASSERT_EQ(block.size(), 69u) << b;
        EXPECT_EQ(block[2], 0x01);
        // Table b / 4, its quarter b % 4, in sample order.
        const int first = (b < 4 ? 0 : 100) + 64 * (b % 4);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(block[3 + i], static_cast<std::uint8_t>(first + i)) << b << " " << i;
        // The block's last two bytes hold, high byte first, 302 plus the sum of its 64 samples;
        // for block 0 the samples 0 to 63 add to 2016, so 2318 is stored as 9 and 14.
        int sum = 302;
        for (int i = 0; i < 64; ++i) sum += block[3 + i];
        EXPECT_EQ(block[67] * 256 + block[68], sum) << b;
    }
    EXPECT_EQ(m[10], test::Hex("A3 8A 05 00 08 01 3A"));
}

TEST(SoundUploadMessages, OneToFourTables) {
    // Four tables make a finish that differs from the two-table one only where 0x08 becomes 0x10
    // and 0x3A becomes 0x42, both up by 8 as the blocks go from 8 to 16.
    EXPECT_EQ(SoundUploadMessages(std::vector<SoundRecord>(4)).back(),
              test::Hex("A3 8A 05 00 10 01 42"));
    // Only one to four tables are taken; none or five throw std::invalid_argument.
    EXPECT_THROW(SoundUploadMessages({}), std::invalid_argument);
    EXPECT_THROW(SoundUploadMessages(std::vector<SoundRecord>(5)), std::invalid_argument);
}

}  // namespace
}  // namespace lumetra
