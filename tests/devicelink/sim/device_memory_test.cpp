// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicelink/sim/device_memory.h"

#include <gtest/gtest.h>

#include "album/core/album_upload.h"
#include "album/core/session_image.h"
#include "firmware/core/firmware_upload_plan.h"
#include "sound/core/sound_upload.h"
#include "support/numbered_session.h"

namespace lumetra {
namespace {

// Collects the device codes of a numbered session of `segments` segments, leaving every record as
// test::NumberedSession makes it.
SessionCodes Session(int segments) {
    SessionCodes codes;
    for (const SegmentRecord& r : test::NumberedSession(segments, [](SegmentRecord&) {}))
        codes.push_back(r.deviceCode());
    return codes;
}

// Applies the messages to the memory in order, as the device would receive them, with no link or
// port in between.
void Upload(DeviceMemory& memory, const std::vector<MessageBytes>& messages) {
    for (const MessageBytes& m : messages) memory.apply(m);
}

// Reads back the sizes of an area's stored sessions in their stored order.
std::vector<std::size_t> Sizes(const SessionArea& area) {
    std::vector<std::size_t> sizes;
    for (const StoredSession& s : area.sessions) sizes.push_back(s.size);
    return sizes;
}

TEST(DeviceMemory, StartsWithEmptyAreasAndTheWholeRegionFree) {
    DeviceMemory memory;
    EXPECT_TRUE(memory.primary().sessions.empty());
    EXPECT_TRUE(memory.utility().sessions.empty());
    // 19968 is the free space of a fresh memory, the figure every later free-space check subtracts
    // from.
    EXPECT_EQ(memory.freeBytes(), 19968u);
}

// The sizes the device finds are the session manager's: 12 per segment and 2, and the raw
// size of the whole album, for both areas and in both protocols.
TEST(DeviceMemory, ReadsBackTheSessionsOfAnAlbumUploadWithTheSessionManagersSizes) {
    // Three sessions of 3, 1 and 7 segments, each checked in both areas and with both upload
    // protocols.
    const std::vector<SessionCodes> album = {Session(3), Session(1), Session(7)};
    for (UploadTarget target : {UploadTarget::Primary, UploadTarget::Utility}) {
        for (const UploadProtocol& protocol : {kUploadProtocol, kPcModeUploadProtocol}) {
            DeviceMemory memory;
            const SessionImage image = BuildSessionImage(album, target);
            Upload(memory, AlbumUploadMessages(image, protocol));
            const SessionArea area =
                target == UploadTarget::Primary ? memory.primary() : memory.utility();
            // In album order: 3 * 12 + 2 = 38, 1 * 12 + 2 = 14, 7 * 12 + 2 = 86.
            EXPECT_EQ(Sizes(area), (std::vector<std::size_t>{38, 14, 86}));
            // Raw size, image size and start address must match the built image, so the device
            // reads back what the planner laid out.
            EXPECT_EQ(area.rawSize, image.rawSize);
            EXPECT_EQ(area.imageSize, image.bytes.size());
            EXPECT_EQ(area.start, image.startAddress);
            // Free space falls by the image's byte count, not by its raw size.
            EXPECT_EQ(memory.freeBytes(), 19968u - image.bytes.size());
            // After the last message the memory no longer counts an upload as in progress.
            EXPECT_FALSE(memory.uploading());
        }
    }
}

TEST(DeviceMemory, KeepsBothAreasAndErasesTheUtilityArea) {
    DeviceMemory memory;
    Upload(memory, AlbumUploadMessages(BuildSessionImage(std::vector<SessionCodes>{Session(2)},
                                                         UploadTarget::Primary)));
    // A utility upload is stored beside the primary session rather than replacing it.
    Upload(memory, AlbumUploadMessages(BuildSessionImage(std::vector<SessionCodes>{Session(20)},
                                                         UploadTarget::Utility)));
    EXPECT_EQ(memory.primary().sessions.size(), 1u);
    EXPECT_EQ(memory.utility().sessions.size(), 1u);
    // 128 and 256 are the image sizes these expectations give a 2-segment primary and a 20-segment
    // utility session.
    EXPECT_EQ(memory.freeBytes(), 19968u - 128 - 256);

    // The erase image empties only the utility area and gives back its 256 bytes; the primary
    // session stays.
    Upload(memory, AlbumUploadMessages(UtilityEraseImage()));
    EXPECT_TRUE(memory.utility().sessions.empty());
    EXPECT_EQ(memory.primary().sessions.size(), 1u);
    EXPECT_EQ(memory.freeBytes(), 19968u - 128);
}

TEST(DeviceMemory, ReportsAnUploadWhoseBlockCountDoesNotMatch) {
    DeviceMemory memory;
    auto messages = AlbumUploadMessages(
        BuildSessionImage(std::vector<SessionCodes>{Session(2)}, UploadTarget::Primary));
    messages.erase(messages.end() - 2);  // one data block lost on the way
    Upload(memory, messages);
    // Only the word "incomplete" is looked for in the report, so the rest of its wording can
    // change freely.
    EXPECT_NE(memory.lastUpload().find("incomplete"), std::string::npos);
}

TEST(DeviceMemory, LoadsSoundTablesWithoutTouchingTheSessions) {
    DeviceMemory memory;
    Upload(memory, AlbumUploadMessages(BuildSessionImage(std::vector<SessionCodes>{Session(2)},
                                                         UploadTarget::Utility)));
    std::vector<SoundRecord> tables(2);
    // Only the second table gets a nonzero fill, so a read of 0x42 at index 256 expects that table
    // to begin there.
    tables[1].samples.fill(0x42);
    Upload(memory, SoundUploadMessages(tables));
    // Both tables count as loaded, and the utility session stored before them survives.
    EXPECT_EQ(memory.soundTablesLoaded(), 2);
    EXPECT_EQ(memory.soundTables()[256], 0x42);
    EXPECT_EQ(memory.utility().sessions.size(), 1u);
}

TEST(DeviceMemory, KnowsTheFirmwareByItsBlocksAndSum) {
    std::vector<ImageRecord> image;
    for (auto [section, address] :
         {std::pair{3, 0xCE00u}, {5, 0xDE00u}, {6, 0xF500u}, {7, 0xF580u}}) {
        ImageRecord record;
        record.section = section;
        record.address = address;
        // Every record is filled with ones, so the expected sum of 4 * 64 counts one per byte over
        // the four records.
        record.data.fill(1);
        image.push_back(record);
    }
    // An empty record of section 8 follows; the expected block count of 4 leaves it out.
    image.push_back(ImageRecord{8, 0xF600u, {}});
    DeviceMemory memory;
    Upload(memory, FirmwareUploadMessages(image, FirmwareChoice{}));
    ASSERT_TRUE(memory.firmware());
    EXPECT_EQ(memory.firmware()->blocks, 4u);
    EXPECT_EQ(memory.firmware()->sum, 4 * 64);
    // A firmware upload loads no sound tables and stores no sessions.
    EXPECT_EQ(memory.soundTablesLoaded(), 0);
    EXPECT_TRUE(memory.primary().sessions.empty());
}

}  // namespace
}  // namespace lumetra
