// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/core/file_error.h"
#include "firmware/core/lqd_dump.h"
#include "firmware/core/srecord_image.h"

namespace lumetra {
namespace {

// Data byte i holds i * 3 cut to 8 bits, so each offset in a record is recognisable.
ImageRecord Sample(int section, std::uint32_t address) {
    ImageRecord r;
    r.section = section;
    r.address = address;
    for (std::size_t i = 0; i < kImageDataSize; ++i) r.data[i] = static_cast<std::uint8_t>(i * 3);
    return r;
}

// The section comes first as two little-endian bytes, then the address as four. The data follows
// from offset 6, and the byte after it, at offset 70, is zero.
TEST(DeviceImage, RecordLayoutIsLittleEndianWithASpareZero) {
    std::string bytes = EncodeImage({Sample(5, 0xDE40)});
    ASSERT_EQ(bytes.size(), kImageRecordSize);
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x05\x00\x40\xDE\x00\x00", 6));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[6 + 63]), 63 * 3);
    EXPECT_EQ(bytes[70], '\0');
}

TEST(DeviceImage, DecodesWhatItEncodes) {
    std::vector<ImageRecord> records{Sample(1, 0x8000), Sample(7, 0xF580), Sample(8, 0xF600)};
    EXPECT_EQ(DecodeImage(EncodeImage(records)), records);
}

// An empty input, a record one byte short and a record with one extra byte all throw FileError.
TEST(DeviceImage, RefusesAnythingButWholeRecords) {
    const std::string one = EncodeImage({Sample(3, 0xCE00)});
    for (std::string bytes : {std::string(), one.substr(0, 70), one + "x"})
        EXPECT_THROW(DecodeImage(bytes), FileError) << bytes.size() << " bytes";
}

// Each record becomes a quoted header (section, hex address, then 1 for the first record and 2 for
// the second), then two quoted lines of 32 bytes in upper-case hex. Every line ends in CRLF.
TEST(DeviceImageDump, HeaderAndTwoLinesOf32HexBytesPerRecord) {
    ImageRecord erased;
    erased.section = kEndSection;
    erased.address = 0xF600;
    erased.data.fill(0xFF);
    std::string dump = DumpImage({Sample(1, 0x8000), erased});

    std::string firstHalf, secondHalf;
    char pair[3];
    for (std::size_t i = 0; i < kImageDataSize; ++i) {
        // The mask matches Sample's cut to 8 bits.
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(i * 3 & 0xFF));
        (i < 32 ? firstHalf : secondHalf) += pair;
    }
    const std::string erasedHalf(64, 'F');
    EXPECT_EQ(dump, "\"1 : 8000 :  1\"\r\n\"" + firstHalf + "\"\r\n\"" + secondHalf + "\"\r\n" +
                        "\"8 : F600 :  2\"\r\n\"" + erasedHalf + "\"\r\n\"" + erasedHalf + "\"\r\n");
}

}  // namespace
}  // namespace lumetra
