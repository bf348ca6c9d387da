// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "sound/core/sound_table_text.h"

namespace lumetra {
namespace {

TEST(SoundTableText, SixteenLinesOfRightAlignedValues) {
    SoundSamples samples;
    // Sample i holds i, so text line k lists 16k to 16k + 15 and the last line ends at 255.
    for (int i = 0; i < kSoundTableSize; ++i) samples[i] = static_cast<std::uint8_t>(i);
    const std::string text = SoundTableText(samples);
    // Each value is right-aligned in three characters after a nine-character prefix of three
    // spaces, Dc.B and two spaces, so 255 fills its field with no space after the comma.
    EXPECT_TRUE(text.starts_with("   Dc.B    0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13,"
                                 " 14, 15\r\n   Dc.B   16, 17,"));
    EXPECT_TRUE(text.ends_with("   Dc.B  240,241,242,243,244,245,246,247,248,249,250,251,252,253,"
                               "254,255\r\n"));
    // Sixteen lines of 9 + 16 × 3 + 15 commas + CR LF.
    EXPECT_EQ(text.size(), 16u * (9 + 48 + 15 + 2));
}

// The include text is the table text with one more CR LF, and its name puts the table number right
// after SoundTable.
TEST(SoundIncludeFile, NameAndTextWithOneMoreLineEnd) {
    EXPECT_EQ(SoundIncludeFileName(3), "SoundTable3.inc");
    SoundSamples samples{};
    samples.fill(7);
    EXPECT_EQ(SoundIncludeFileText(samples), SoundTableText(samples) + "\r\n");
}

}  // namespace
}  // namespace lumetra
