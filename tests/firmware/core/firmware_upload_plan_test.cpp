// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "firmware/core/firmware_upload_plan.h"

namespace lumetra {
namespace {

// `count` records of `section` from its start; record data carry the section and the index.
void AddSection(std::vector<ImageRecord>& image, int section, int count) {
    // Each record sits kImageDataSize bytes after the previous one, from the section's start. It
    // is filled with section * 16 + i cut to 8 bits, so fill bytes repeat once i passes the byte
    // range, as with 470 records of section 3.
    for (int i = 0; i < count; ++i) {
        ImageRecord r;
        r.section = section;
        r.address = SectionStart(section) + static_cast<std::uint32_t>(i) * kImageDataSize;
        r.data.fill(static_cast<std::uint8_t>(section * 16 + i));
        image.push_back(r);
    }
}

// The sections in the order given, then one kEndSection record, the shape a converted image ends
// with.
std::vector<ImageRecord> Image(const std::vector<std::pair<int, int>>& sectionCounts) {
    std::vector<ImageRecord> image;
    for (auto [section, count] : sectionCounts) AddSection(image, section, count);
    AddSection(image, kEndSection, 1);
    return image;
}

MessageBytes Erase() { return EraseMessage(FirmwareEraseCode()); }

// The blocks of every record of `section`, in image order.
std::vector<MessageBytes> Blocks(const std::vector<ImageRecord>& image, int section) {
    std::vector<MessageBytes> blocks;
    for (const ImageRecord& r : image)
        if (r.section == section) blocks.push_back(DataBlockMessage(r.data));
    return blocks;
}

// Collects the expected messages; both add overloads return *this, so each upload step reads as
// one chain.
class Expected {
public:
    Expected& add(MessageBytes m) {
        messages.push_back(std::move(m));
        return *this;
    }
    Expected& add(const std::vector<MessageBytes>& ms) {
        messages.insert(messages.end(), ms.begin(), ms.end());
        return *this;
    }
    std::vector<MessageBytes> messages;
};

// Sections 1 to 7 like a real image: session memory first, then the code and the preferences.
const std::vector<ImageRecord> kFullImage = Image({{1, 3}, {2, 2}, {3, 4}, {4, 2}, {5, 3}, {6, 2}, {7, 2}});

// The erase message frames the erase code, and the code is the four named bytes in order.
TEST(FirmwareUploadPlan, EraseCodeIsBuiltFromItsFourBytes) {
    EXPECT_EQ(Erase(), FrameMessage(0x8A, 0x0B, FirmwareEraseCode()));
    EXPECT_EQ(FirmwareEraseCode(),
              (EraseCode{kEraseCodeByte1, kEraseCodeByte2, kEraseCodeByte3, kEraseCodeByte4}));
}

// With only preferences chosen, just section 7 is sent after the open and an erase, from 0xF580.
// FinishMessage carries its block count, 2.
TEST(FirmwareUploadPlan, OnlyPreferences) {
    Expected e;
    e.add(UploadOpenMessage()).add(Erase()).add(SetAddressMessage(0xF580)).add(Blocks(kFullImage, 7))
        .add(FinishMessage(2));
    EXPECT_EQ(FirmwareUploadMessages(kFullImage, {false, true}), e.messages);
}

// Sections 1 and 2 are never sent. Section 3 goes from 0xCE00, and section 4 follows at its own
// start without an erase, while 5, 6 and 7 each get an erase first. The plan groups these into two
// stages of 4 + 2 = 6 and 3 + 2 + 2 = 7 blocks.
TEST(FirmwareUploadPlan, CodeAndPreferencesInFiveSteps) {
    const std::uint16_t section4At = static_cast<std::uint16_t>(SectionStart(4));
    Expected e;
    e.add(UploadOpenMessage()).add(Erase()).add(SetAddressMessage(0xCE00)).add(Blocks(kFullImage, 3))
        .add(FinishMessage(4));
    e.add(SetAddressMessage(section4At)).add(Blocks(kFullImage, 4)).add(FinishMessage(2));
    e.add(Erase()).add(SetAddressMessage(0xDE00)).add(Blocks(kFullImage, 5)).add(FinishMessage(3));
    e.add(Erase()).add(SetAddressMessage(0xF500)).add(Blocks(kFullImage, 6)).add(FinishMessage(2));
    e.add(Erase()).add(SetAddressMessage(0xF580)).add(Blocks(kFullImage, 7)).add(FinishMessage(2));
    EXPECT_EQ(FirmwareUploadMessages(kFullImage, {true, true}), e.messages);

    std::vector<FirmwareUploadStage> stages = PlanFirmwareUpload(kFullImage, {true, true});
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].caption, "OS Code Section 1");
    EXPECT_EQ(stages[0].blocks, 6u);
    EXPECT_EQ(stages[1].caption, "OS Code Section 2");
    EXPECT_EQ(stages[1].blocks, 7u);
}

// The messages run: open, erase, address, two blocks of section 3, finish. Index 6 is therefore
// section 4's address, taken from its first record, moved here to 0xDDC0, not from
// SectionStart(4).
TEST(FirmwareUploadPlan, Section4GoesToTheAddressOfItsFirstRecord) {
    std::vector<ImageRecord> image = Image({{3, 2}, {4, 1}, {5, 1}, {6, 1}});
    image[2].address = 0xDDC0;
    std::vector<MessageBytes> sent = FirmwareUploadMessages(image, {true, false});
    EXPECT_EQ(sent[6], SetAddressMessage(0xDDC0));
}

// Section 1 is present but not sent. With no section 4 its step vanishes, so section 5 follows
// section 3's finish directly, with an erase.
TEST(FirmwareUploadPlan, ImageWithoutSection4SkipsStep2) {
    std::vector<ImageRecord> image = Image({{1, 1}, {3, 2}, {5, 1}, {6, 1}});
    Expected e;
    e.add(UploadOpenMessage()).add(Erase()).add(SetAddressMessage(0xCE00)).add(Blocks(image, 3))
        .add(FinishMessage(2));
    e.add(Erase()).add(SetAddressMessage(0xDE00)).add(Blocks(image, 5)).add(FinishMessage(1));
    e.add(Erase()).add(SetAddressMessage(0xF500)).add(Blocks(image, 6)).add(FinishMessage(1));
    EXPECT_EQ(FirmwareUploadMessages(image, {true, false}), e.messages);
}

// 470 blocks of section 3 plus five of section 5 reach 475. The upload ends there with a finish
// for five blocks, and sections 6 and 7 are not sent even though preferences were chosen.
TEST(FirmwareUploadPlan, ReadingStopsAfterRecord475AndEndsTheUpload) {
    // 470 code records before section 5: the 475th record is the fifth of section 5.
    std::vector<ImageRecord> image = Image({{3, 470}, {5, 10}, {6, 1}, {7, 1}});
    std::vector<MessageBytes> sent = FirmwareUploadMessages(image, {true, true});
    std::vector<MessageBytes> section5 = Blocks(image, 5);
    section5.resize(5);
    Expected tail;
    tail.add(Erase()).add(SetAddressMessage(0xDE00)).add(section5).add(FinishMessage(5));
    ASSERT_GE(sent.size(), tail.messages.size());
    // Compares the last messages sent with the expected tail; the cast suits iterator arithmetic.
    EXPECT_EQ(std::vector<MessageBytes>(sent.end() - static_cast<long>(tail.messages.size()), sent.end()),
              tail.messages);
    // Messages with 0x01 at index 2 must number exactly 475.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const MessageBytes& m) { return m[2] == 0x01; }),
              475);
}

TEST(FirmwareUploadPlan, NothingChosenSendsNothing) {
    EXPECT_TRUE(PlanFirmwareUpload(kFullImage, {false, false}).empty());
}

}  // namespace
}  // namespace lumetra
