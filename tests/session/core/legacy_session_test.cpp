// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <fstream>
#include <gtest/gtest.h>

#include "common/core/file_error.h"
#include "session/core/legacy_session.h"
#include "session/core/record_file.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Only the fields the tests vary are here. OldRecord fills the rest of the old record with fixed
// values.
struct OldSegment {
    float freqStart = 10.0f;
    float freqEnd = 4.5f;
    std::uint8_t optB = 0;
    std::uint8_t optC = 0;
};

// One 35-byte record of the old format, little-endian.
std::string OldRecord(const OldSegment& s, std::int16_t number) {
    // The bytes add up to 2 + 4 + 2 + 2 + 4 + 2 + 2 + 7 + 7 + 3 = 35, one old record.
    std::string out;
    auto u8 = [&](unsigned v) { out += static_cast<char>(v); };
    // Writes the low byte first, for a width of 1 to 4 bytes.
    auto le = [&](std::uint32_t v, int width) {
        for (int i = 0; i < width; ++i) u8((v >> (8 * i)) & 0xFF);
    };
    le(static_cast<std::uint16_t>(number), 2);
    le(std::bit_cast<std::uint32_t>(s.freqStart), 4);
    u8(12), u8(9);  // brightness of channels 1 and 2
    le(150, 2);
    le(std::bit_cast<std::uint32_t>(s.freqEnd), 4);
    u8(7), u8(5);
    // The converted record reads this value back as PitchFinish.
    le(300, 2);
    // The seven-character time text is carried over as it stands, and the converted TimeCode is
    // derived from it.
    out += " 1:30.0";
    for (int i = 0; i < 7; ++i) u8(0x11);  // stale code bytes, re-derived by the conversion
    u8(0);          // option byte A
    u8(s.optB);
    u8(s.optC);
    return out;
}

void PutFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class LegacySessionTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    fs::path old = folder / "Calm.lmo";
    fs::path converted = folder / "Calm.Lm2";
};

// Two old records of 35 bytes make 70 bytes. They convert into two 45-byte records, 90 bytes.
TEST_F(LegacySessionTest, TwoOldRecordsBecomeTwoRecordsWithBothChannelsAlike) {
    PutFile(old, OldRecord({}, 7) + OldRecord({2.5f, 30.0f}, 9));
    ASSERT_EQ(fs::file_size(old), 70u);
    ConvertOldSessionFile(old, converted);
    ASSERT_EQ(fs::file_size(converted), 90u);
    const std::vector<SegmentRecord> records = ReadSession(converted);
    ASSERT_EQ(records.size(), 2u);
    for (const SegmentRecord& r : records) {
        EXPECT_EQ(r.Ch1FreqStart, r.Ch2FreqStart);
        EXPECT_EQ(r.Ch1FreqFinish, r.Ch2FreqFinish);
        EXPECT_EQ(r.Ch1FreqStartCode, r.Ch2FreqStartCode);
        EXPECT_EQ(r.Ch1FreqFinishCode, r.Ch2FreqFinishCode);
    }
    // The record numbers are given afresh from 1, whatever the old records held, here 7 and 9.
    EXPECT_EQ(records[0].SegNum, 1);
    EXPECT_EQ(records[1].SegNum, 2);
    EXPECT_EQ(records[1].Ch1FreqStart, 2.5f);
    EXPECT_EQ(records[1].Ch1FreqFinishCode, 150);  // 30 Hz in tenths, halved
    EXPECT_EQ(records[0].Ch1BriteStart, 12);
    EXPECT_EQ(records[0].Ch2BriteStart, 9);
    EXPECT_EQ(records[0].PitchFinish, 300);
    EXPECT_EQ(records[0].segTimeText(), " 1:30.0");
    EXPECT_EQ(records[0].TimeCode, 225);  // 900 tenths at scale 1
}

// Only the first and last records gain marks in option byte A; the record in between keeps it at
// 0.
TEST_F(LegacySessionTest, FirstAndLastRecordsGetTheirMarks) {
    const std::string three = OldRecord({}, 1) + OldRecord({}, 2) + OldRecord({}, 3);
    const std::vector<SegmentRecord> records = ConvertOldSession(three);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].OptFlagsA & 0x28, 0x28);  // light and sound soft on
    EXPECT_EQ(records[0].OptFlagsA & 0x80, 0);
    EXPECT_EQ(records[1].OptFlagsA, 0);
    EXPECT_EQ(records[2].OptFlagsA & 0x94, 0x94);  // last segment, light and sound soft off
}

TEST_F(LegacySessionTest, OptionBitsBeyondTheOldMeaningsAreCleared) {
    const struct {
        std::uint8_t optB, optC;
        std::uint8_t newB;
    } cases[] = {
        {0x10, 0x00, 0x00},  // "Do Spcl LF1" did not exist
        {0x1F, 0x63, 0x0F},  // a special kind and dual LFOs / dual beats are dropped
        {0x05, 0x03, 0x05},
    };
    for (const auto& c : cases) {
        // The frequencies are fixed at 10.1 and 4.0 Hz, so KindFlags reflects only how the options
        // are cleared and the low-bit rule in the comment below.
        const SegmentRecord r = ConvertOldSession(OldRecord({10.1f, 4.0f, c.optB, c.optC}, 1))[0];
        EXPECT_EQ(r.OptFlagsB, c.newB);
        EXPECT_TRUE(r.kind() == SegmentKind::Regular);
        // Only the channel 2 low frequency bits stay: 10.1 Hz has its low bit set, 4.0 Hz not.
        EXPECT_EQ(r.KindFlags, 0x04) << int(c.optC);
    }
}

// No length here is a nonzero multiple of 35, so each must throw the structure error before any
// converted file appears.
TEST_F(LegacySessionTest, BadLengthsAreRefusedAndNothingIsWritten) {
    for (std::size_t length : {0, 34, 36, 69}) {
        PutFile(old, std::string(length, '\x01'));
        try {
            ConvertOldSessionFile(old, converted);
            ADD_FAILURE() << length << " bytes converted";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "Improper file structure or file corrupt.");
        }
        EXPECT_FALSE(fs::exists(converted));
    }
    // The message shown when an old session is skipped pairs the same structure error with a
    // second line.
    EXPECT_EQ(SkippedOldSessionMessage(),
              (MessageBoxText{"File read ERROR!",
                              {"Improper file structure or file corrupt.", "Session file will be skipped"}}));
}

// The old extension is replaced by ".Lm2" whatever its case, and the folder and base name are
// kept.
TEST_F(LegacySessionTest, ConvertedPathKeepsTheBaseName) {
    EXPECT_EQ(ConvertedSessionPath("/old/Calm.lmo"), fs::path("/old/Calm.Lm2"));
    EXPECT_EQ(ConvertedSessionPath("/old/Deep.LMO"), fs::path("/old/Deep.Lm2"));
    EXPECT_EQ(OverwriteConvertedQuestion("/old/Calm").lines,
              (std::vector<std::string>{"/old/Calm", "File already exists !", "Do you wish to overwrite it?"}));
}

}  // namespace
}  // namespace lumetra
