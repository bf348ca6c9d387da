// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "album/core/album_upload.h"
#include "album_test_sessions.h"

namespace lumetra {
namespace {

using testing::PlainSession;

// Wraps a byte vector as the span DataBlockMessage takes, so an expected block can be built from a
// plain list of data bytes.
MessageBytes Block(const std::vector<std::uint8_t>& data) {
    return DataBlockMessage(std::span<const std::uint8_t>(data));
}

TEST(AlbumUpload, ThreeSegmentsToThePrimaryArea) {
    const std::vector<SessionCodes> album{PlainSession(3)};
    const SessionImage image = BuildSessionImage(album, UploadTarget::Primary);
    const std::vector<MessageBytes> messages = AlbumUploadMessages(image);
    // Raw size 43 fits in one 64-byte block, so there are four messages: the opening message, the
    // address message, that single block and the finish message.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0], (MessageBytes{0xA3, 0x8A, 0x13}));
    // Bytes 3 and 4 are 0x80 0x00, the primary start 0x8000 that the session image tests expect.
    // Bytes 5 and 6 are the block count of 1. The utility erase, with two blocks, has 0x02 in the
    // same place.
    EXPECT_EQ(messages[1], (MessageBytes{0xA3, 0x8A, 0x00, 0x80, 0x00, 0x01, 0xAD}));
    // 43 image bytes, then 21 bytes of 0xFF.
    std::vector<std::uint8_t> data(image.bytes.begin(), image.bytes.begin() + 43);
    // The block is always 64 data bytes, so the 21 bytes after the raw size are padded with 0xFF.
    data.resize(64, 0xFF);
    EXPECT_EQ(messages[2], Block(data));
    // Data starts after a three-byte header, so image byte 42, the last raw byte, sits at message
    // index 45.
    EXPECT_EQ(messages[2][3 + 42], image.bytes[42]);
    EXPECT_EQ(messages[3], (MessageBytes{0xA3, 0x8A, 0x05, 0x00, 0x01, 0x01, 0x33}));
}

TEST(AlbumUpload, UtilityErase) {
    // The erase image is 128 bytes of 0xFF at 0xCD80, hence two full fill blocks and a count of 2
    // in both the address and finish messages.
    const std::vector<MessageBytes> messages = AlbumUploadMessages(UtilityEraseImage());
    const MessageBytes fill = Block(std::vector<std::uint8_t>(64, 0xFF));
    const std::vector<MessageBytes> expected{
        {0xA3, 0x8A, 0x13},
        {0xA3, 0x8A, 0x00, 0xCD, 0x80, 0x02, 0x7A},
        fill,
        fill,
        {0xA3, 0x8A, 0x05, 0x00, 0x02, 0x01, 0x34},
    };
    EXPECT_EQ(messages, expected);
}

TEST(AlbumUpload, UtilityBlocksCoverTheImageAndEndWithTheTrailer) {
    // Raw 383 (a remainder of 127) makes a utility image of 512 bytes at 0xCC00.
    const std::vector<SessionCodes> album{PlainSession(1), PlainSession(4), PlainSession(4), PlainSession(4),
                                          PlainSession(17)};
    const SessionImage image = BuildSessionImage(album, UploadTarget::Utility);
    const std::vector<MessageBytes> blocks = ImageDataBlocks(image);
    // The utility area sends the whole 512-byte image, fill and trailer included: 512 / 64 = 8
    // blocks.
    ASSERT_EQ(blocks.size(), 8u);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i], Block({image.bytes.begin() + 64 * i, image.bytes.begin() + 64 * (i + 1)})) << i;
    const MessageBytes& last = blocks.back();
    // Each block message ends with two bytes after its data. The image's last four bytes therefore
    // sit just before them: 0x0200 is the image size 512 and 0xCC00 its start.
    EXPECT_EQ((std::vector<std::uint8_t>(last.end() - 6, last.end() - 2)),
              (std::vector<std::uint8_t>{0x02, 0x00, 0xCC, 0x00}));
    EXPECT_EQ(AlbumUploadMessages(image).back(), FinishMessage(8));
}

TEST(AlbumUpload, PrimaryBlocksStopAtTheRawSize) {
    // Raw 367 in a 384-byte image: six blocks, the last holding the final 47 bytes.
    const std::vector<SessionCodes> album{PlainSession(30)};
    const SessionImage image = BuildSessionImage(album, UploadTarget::Primary);
    // Raw 367 is 3 header bytes, 2 for the one address, then 2 + 12 × 30 for the session.
    ASSERT_EQ(image.rawSize, 3u + 2 + 362);
    const std::vector<MessageBytes> blocks = ImageDataBlocks(image);
    ASSERT_EQ(blocks.size(), 6u);
    // 367 = 5 × 64 + 47, so the sixth block carries bytes 320 to 366 and pads the rest with 0xFF.
    std::vector<std::uint8_t> tail(image.bytes.begin() + 320, image.bytes.begin() + 367);
    tail.resize(64, 0xFF);
    EXPECT_EQ(blocks.back(), Block(tail));
}

TEST(AlbumUpload, ProtocolFollowsTheMinorVersion) {
    const UploadSettings current = CurrentUploadSettings();
    // With no version given, the current settings use the same codes as minor version 2.
    EXPECT_EQ(current.protocol.area, 0x8A);
    EXPECT_EQ(current.protocol.setAddress, 0x00);
    EXPECT_EQ(current.protocol.dataBlock, 0x01);
    EXPECT_EQ(current.protocol.finish, 0x05);
    EXPECT_EQ(current.linkSpeed, 19200);
    EXPECT_FALSE(current.showPcModeWarning);
    ASSERT_TRUE(UploadSettingsFor(2));
    EXPECT_EQ(UploadSettingsFor(2)->protocol.area, 0x8A);

    // Version 3 has other command codes, a slower 4800 link and the PC-mode warning. Version 5
    // gets no settings at all.
    const std::optional<UploadSettings> pcMode = UploadSettingsFor(3);
    ASSERT_TRUE(pcMode);
    EXPECT_EQ(pcMode->protocol.area, 0xBA);
    EXPECT_EQ(pcMode->protocol.finish, 0x32);
    EXPECT_EQ(pcMode->linkSpeed, 4800);
    EXPECT_TRUE(pcMode->showPcModeWarning);
    EXPECT_FALSE(UploadSettingsFor(5));

    const std::vector<SessionCodes> album{PlainSession(3)};
    const std::vector<MessageBytes> messages =
        AlbumUploadMessages(BuildSessionImage(album, UploadTarget::Primary), pcMode->protocol);
    EXPECT_EQ(messages.front(), (MessageBytes{0xA3, 0xBA, 0x13}));
    EXPECT_EQ(messages[1][2], 0x30);
    EXPECT_EQ(messages[2][2], 0x31);
}

}  // namespace
}  // namespace lumetra
