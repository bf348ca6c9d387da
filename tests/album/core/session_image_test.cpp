// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vector>

#include "album/core/session_image.h"
#include "album_test_sessions.h"

namespace lumetra {
namespace {

using testing::PlainSession;
using testing::SegmentCode;

// Reads a big-endian 16-bit word: the high byte first.
unsigned Word(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] * 256u + bytes[at + 1]; }

// Primary images round the raw size up to whole 128-byte units. A utility image is the next
// multiple of 128 strictly above raw + 4, leaving room for its trailer. For raw 124, 124 + 4 = 128
// is not above 128, so the size is 256.
TEST(SessionImageSize, RoundsToUnitsAndKeepsRoomForTheUtilityTrailer) {
    const struct {
        std::size_t raw;
        std::size_t primary;
        std::size_t utility;
    } cases[] = {
        {43, 128, 128},   {123, 128, 128},  {124, 128, 256}, {125, 128, 256}, {126, 128, 256},
        {127, 128, 256},  {128, 128, 256},  {129, 256, 256}, {251, 256, 256}, {252, 256, 384},
        {383, 384, 512},  {19967, 19968, 20096},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageSize(c.raw, UploadTarget::Primary), c.primary) << c.raw;
        EXPECT_EQ(ImageSize(c.raw, UploadTarget::Utility), c.utility) << c.raw;
    }
}

TEST(SessionImageSize, RawSizeAndTheTooLargeRule) {
    const std::size_t threeSegments[] = {3};
    // 3 header bytes + 2 for one address + 2 for the seconds + 3 × 12 code bytes = 43.
    EXPECT_EQ(RawImageSize(threeSegments), 43u);
    // A session block is its 2-byte seconds word plus 12 bytes per segment: 2 + 36 = 38.
    EXPECT_EQ(SessionBlockSize(3), 38u);
    EXPECT_FALSE(IsRawSizeTooLarge(19967));
    // 19967 is the largest raw size accepted; 19968 is exactly 156 units of 128.
    EXPECT_TRUE(IsRawSizeTooLarge(19968));

    // Lengths of the session files: partial records do not count.
    const std::uintmax_t fits[] = {1000 * 45, 663 * 45 + 44};  // raw 3 + 4 + 12 * 1663 + 4
    // File lengths count in whole 45-byte records. 663 × 45 + 44 holds 663 of them, so the two
    // sessions have 1663 segments.
    EXPECT_EQ(CheckAlbumSize(fits).raw, 19967u);
    EXPECT_FALSE(CheckAlbumSize(fits).tooLarge);
    const std::uintmax_t tooMany[] = {1000 * 45, 664 * 45};
    // One more record adds 12 bytes, giving 19979, past the limit.
    EXPECT_EQ(CheckAlbumSize(tooMany).raw, 19979u);
    EXPECT_TRUE(CheckAlbumSize(tooMany).tooLarge);
    // An empty album is only the 3-byte header.
    EXPECT_EQ(CheckAlbumSize({}).raw, 3u);
}

TEST(SessionImageSize, AnImageBeyondTheRegionIsRefused) {
    const std::vector<SessionCodes> album{PlainSession(1000), PlainSession(663)};  // raw 19967
    // Raw 19967 rounds to 19968 in the primary area. In the utility area it would need 20096 bytes
    // and is refused.
    EXPECT_EQ(BuildSessionImage(album, UploadTarget::Primary).bytes.size(), 19968u);
    EXPECT_THROW(BuildSessionImage(album, UploadTarget::Utility), ImageTooLarge);
    const std::vector<SessionCodes> tooLarge{PlainSession(1000), PlainSession(664)};
    EXPECT_THROW(BuildSessionImage(tooLarge, UploadTarget::Primary), ImageTooLarge);
}

TEST(SessionSeconds, EachRegularSegmentIsCutToWholeSecondsFirst) {
    const SessionCodes session{
        SegmentCode(15, 0),           // 1.5 s counts 1
        SegmentCode(255, 1),          // 102.0 s
        SegmentCode(63, 3),           // 403.2 s counts 403
        SegmentCode(200, 0, 0x20),    // biofeedback: nothing
        SegmentCode(200, 0, 0x40),
        SegmentCode(200, 0, 0x60),    // supplemental: nothing
        SegmentCode(9, 0),            // 0.9 s counts 0
    };
    EXPECT_EQ(SessionSeconds(session), 1 + 102 + 403);
    // 255 tenths × 4^3 is 1632 s per segment, and 100 segments make 163200, far above 65535.
    EXPECT_EQ(SessionSeconds(SessionCodes(100, SegmentCode(255, 3))), 0xFFFF);  // 163200 s stops at 16 bits
}

// Albums of 1, 2 and 5 sessions with special segments, in both areas.
struct AlbumCase {
    const char* name;
    std::vector<SessionCodes> sessions;
    std::vector<unsigned> seconds;
    std::size_t raw;
    std::size_t primarySize;
    std::size_t utilitySize;
    unsigned utilityStart;
};

std::vector<AlbumCase> AlbumCases() {
    SessionCodes withSupplemental = PlainSession(3);
    // A supplemental segment among three plain ones adds 12 bytes but no seconds, so the session
    // still counts 3.
    withSupplemental.insert(withSupplemental.begin() + 1, SegmentCode(200, 0, 0x60));
    const SessionCodes withBiofeedback{SegmentCode(200, 0, 0x20), SegmentCode(200, 0, 0x40), SegmentCode(255, 1),
                                       SegmentCode(63, 3)};
    return {
        {"one", {withSupplemental}, {3}, 55, 128, 128, 0xCD80},
        {"two", {withBiofeedback, PlainSession(10)}, {505, 10}, 179, 256, 256, 0xCD00},
        // 3 + 10 + 5 * 2 + 12 * 30 = 383, a remainder of 127: the utility image grows a unit.
        {"five",
         {PlainSession(1), withBiofeedback, withSupplemental, PlainSession(4), PlainSession(17)},
         {1, 505, 3, 4, 17},
         383, 384, 512, 0xCC00},
    };
}

void ExpectLayout(const AlbumCase& c, UploadTarget target) {
    const SessionImage image = BuildSessionImage(c.sessions, target);
    const bool utility = target == UploadTarget::Utility;
    const std::size_t size = utility ? c.utilitySize : c.primarySize;
    // A primary image always starts at 0x8000; a utility image's start depends on its size.
    const unsigned start = utility ? c.utilityStart : 0x8000;
    const std::vector<std::uint8_t>& b = image.bytes;
    ASSERT_EQ(b.size(), size);
    EXPECT_EQ(image.rawSize, c.raw);
    EXPECT_EQ(image.startAddress, start);
    EXPECT_EQ(b[0], c.sessions.size());
    // The header word holds the image size, not the raw size.
    EXPECT_EQ(Word(b, 1), size);
    // Session blocks follow the count byte, the size word and one address word per session.
    std::size_t at = 3 + 2 * c.sessions.size();
    for (std::size_t i = 0; i < c.sessions.size(); ++i) {
        // Addresses are absolute: the area start plus the block's offset in the image.
        EXPECT_EQ(Word(b, 3 + 2 * i), start + at) << "address of session " << i + 1;
        EXPECT_EQ(Word(b, at), c.seconds[i]) << "length of session " << i + 1;
        at += 2;
        for (const DeviceCode& code : c.sessions[i]) {
            EXPECT_TRUE(std::equal(code.begin(), code.end(), b.begin() + static_cast<std::ptrdiff_t>(at)));
            at += 12;
        }
    }
    // The blocks must end exactly at the raw size, so nothing lies between or after them before
    // the fill.
    ASSERT_EQ(at, c.raw);
    // Fill runs from the raw size up to the 4-byte trailer in the utility area, or to the end in
    // the primary one.
    const std::size_t fillEnd = utility ? size - 4 : size;
    for (std::size_t k = c.raw; k < fillEnd; ++k) ASSERT_EQ(b[k], 0xFF) << "fill at " << k;
    if (utility) {
        EXPECT_EQ(Word(b, size - 4), size);
        EXPECT_EQ(Word(b, size - 2), start);
    }
}

TEST(SessionImage, AlbumsInBothAreas) {
    for (const AlbumCase& c : AlbumCases()) {
        SCOPED_TRACE(c.name);
        ExpectLayout(c, UploadTarget::Primary);
        ExpectLayout(c, UploadTarget::Utility);
    }
}

TEST(SessionImage, ThreeSegmentsInThePrimaryArea) {
    const std::vector<SessionCodes> album{PlainSession(3)};
    const SessionImage image = BuildSessionImage(album, UploadTarget::Primary);
    EXPECT_EQ(image.rawSize, 43u);
    EXPECT_EQ(image.bytes.size(), 128u);
    // 0x8000 + 3 header bytes + 2 for the single address = 0x8005.
    EXPECT_EQ(Word(image.bytes, 3), 0x8005u);
}

TEST(SessionImage, UtilityEraseIsOneUnitOfFill) {
    const SessionImage erase = UtilityEraseImage();
    // The same start as any 128-byte utility image.
    EXPECT_EQ(erase.startAddress, 0xCD80);
    EXPECT_EQ(erase.bytes, std::vector<std::uint8_t>(128, 0xFF));
}

}  // namespace
}  // namespace lumetra
