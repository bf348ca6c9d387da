// SPDX-License-Identifier: GPL-3.0-or-later
// S-record files written by srec_cat (the srecord package) from known images must convert
// into records that carry exactly those images.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/core/file_error.h"
#include "firmware/core/srecord_files.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kImageStart = 0x8000;

// True when the shell finds srec_cat on the PATH; otherwise the parameterised test skips.
bool HaveSrecCat() { return std::system("command -v srec_cat >/dev/null 2>&1") == 0; }

// Bytes that differ from line to line and record to record, none of them 0xFF runs.
std::string KnownImage(std::uint32_t end) {
    std::string image(end - kImageStart, '\0');
    std::uint32_t x = 12345;
    for (char& c : image) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return image;
}

// The highest section whose start is at or below `address`, stopping at kEndSection; 0 below
// section 1's start.
int SectionOf(std::uint32_t address) {
    int section = 0;
    while (section < kEndSection && address >= SectionStart(section + 1)) ++section;
    return section;
}

struct SrecCatCase {
    const char* name;
    const char* file;   // its extension sets the line boundary
    int blockSize;      // bytes per data line
    std::uint32_t end;  // first address past the image
};

class SrecCatFiles : public ::testing::TestWithParam<SrecCatCase> {
protected:
    testing::TempFolder folder_;
};

// srec_cat writes the binary at 0x8000 with two-byte addresses, lines of blockSize bytes, no count
// record and a start address. Any misaligned-line question fails the test, and the image file
// written must decode to exactly the records returned.
TEST_P(SrecCatFiles, ConvertToTheSourceImage) {
    if (!HaveSrecCat()) GTEST_SKIP() << "srec_cat is not installed (Debian package srecord)";
    const SrecCatCase& c = GetParam();
    const std::string image = KnownImage(c.end);
    const fs::path bin = folder_ / "image.bin";
    std::ofstream(bin, std::ios::binary) << image;
    const fs::path input = folder_ / c.file;
    const std::string command = "srec_cat '" + bin.string() + "' -binary -offset 0x8000 -o '" +
                                input.string() + "' -motorola -address-length=2" +
                                " -output-block-size " + std::to_string(c.blockSize) +
                                " -disable=data-count -execution-start-address 0x8000";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    SRecordConversion result = ConvertSRecordFile(input, folder_.path(), [](const MisalignedLine&) {
        ADD_FAILURE() << "srec_cat wrote a misaligned line";
        return AlignmentAnswer::Abort;
    });
    ASSERT_TRUE(result.ok()) << ConversionErrorMessage(result) << " at line " << result.line;

    const std::vector<ImageRecord> records =
        DecodeImage(ReadWholeFile(SRecordOutputsFor(input, folder_.path()).image, 1 << 20));
    ASSERT_EQ(records, result.records);
    // Every 64-byte record from 0x8000 up to the end section appears once, plus the single end
    // record. This holds whether the image stops just past 0xF600 or fills memory to 0x10000.
    const std::uint32_t covered = SectionStart(kEndSection) - kImageStart;
    ASSERT_EQ(records.size(), covered / kImageDataSize + 1);
    // The end record is left out. Every other record must sit at its place in sequence, carry its
    // section and hold the source bytes at that offset.
    for (std::size_t n = 0; n + 1 < records.size(); ++n) {
        const ImageRecord& r = records[n];
        ASSERT_EQ(r.address, kImageStart + n * kImageDataSize) << "record " << n + 1;
        ASSERT_EQ(r.section, SectionOf(r.address)) << "record " << n + 1;
        ASSERT_EQ(std::string(r.data.begin(), r.data.end()),
                  image.substr(r.address - kImageStart, kImageDataSize))
            << "record " << n + 1;
    }
    EXPECT_EQ(records.back().section, kEndSection);
    EXPECT_EQ(records.back().address, SectionStart(kEndSection));
    EXPECT_TRUE(fs::exists(SRecordOutputsFor(input, folder_.path()).dump));
}

INSTANTIATE_TEST_SUITE_P(
    Images, SrecCatFiles,
    ::testing::Values(SrecCatCase{"Sx32ToF600", "code.sx", 32, 0xF620},
                      SrecCatCase{"S19With16ToF600", "code.v2.s19", 16, 0xF610},
                      SrecCatCase{"Sx32WholeMemory", "full.sx", 32, 0x10000},
                      SrecCatCase{"S19With16WholeMemory", "FULL.S19", 16, 0x10000}),
    [](const auto& info) { return std::string(info.param.name); });

// Both outputs take the name up to the first point, so code.v2.s19 gives code.lqs and code.lqd,
// placed in the given output folder.
TEST(SRecordFiles, OutputsAreNamedUpToTheFirstPoint) {
    SRecordOutputs out = SRecordOutputsFor("/in/code.v2.s19", "/home");
    EXPECT_EQ(out.image, fs::path("/home/code.lqs"));
    EXPECT_EQ(out.dump, fs::path("/home/code.lqd"));
}

// The input lacks an S0 line. Image and dump files left from an earlier run must be gone
// afterwards, not kept.
TEST(SRecordFiles, FailedConversionLeavesNoImageBehind) {
    testing::TempFolder folder;
    const fs::path input = folder / "bad.sx";
    std::ofstream(input) << "S1058000FF00\r\n";
    const SRecordOutputs out = SRecordOutputsFor(input, folder.path());
    std::ofstream(out.image) << "an older image";
    std::ofstream(out.dump) << "an older dump";

    SRecordConversion result =
        ConvertSRecordFile(input, folder.path(), [](const MisalignedLine&) { return AlignmentAnswer::Discard; });
    EXPECT_EQ(result.error, "First line of file not <S0> type!");
    EXPECT_FALSE(fs::exists(out.image));
    EXPECT_FALSE(fs::exists(out.dump));
}

// A missing input throws FileError instead of returning a failed conversion.
TEST(SRecordFiles, UnreadableInputIsAFileError) {
    testing::TempFolder folder;
    EXPECT_THROW(ConvertSRecordFile(folder / "missing.sx", folder.path(),
                                    [](const MisalignedLine&) { return AlignmentAnswer::Discard; }),
                 FileError);
}

}  // namespace
}  // namespace lumetra
