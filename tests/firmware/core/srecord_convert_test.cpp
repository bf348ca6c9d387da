// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "firmware/core/srecord_convert.h"
#include "support/srecord_lines.h"

namespace lumetra {
namespace {

using testing::Bytes;
using testing::kS0Line;
using testing::kS9Line;
using testing::SRecordLine;

// An S1 line at a 16-bit address whose payload is Bytes(count, first).
std::string S1(std::uint16_t address, std::size_t count, std::uint8_t first = 0) {
    return SRecordLine('1', address, Bytes(count, first));
}

// One line at the start of every section, then one at 0xF600: the shortest complete image.
std::string EverySectionOnce(std::size_t lineBytes) {
    std::string text;
    for (std::uint32_t start : kSectionStarts)
        text += S1(static_cast<std::uint16_t>(start), lineBytes, static_cast<std::uint8_t>(start >> 8));
    return text;
}

// Answers every misaligned-line question with `answer`; when `asked` is given, it also records the
// notice text of each question.
AlignmentQuestion Answer(AlignmentAnswer answer, std::vector<std::string>* asked = nullptr) {
    return [answer, asked](const MisalignedLine& line) {
        if (asked) asked->push_back(AlignmentNoticeText(line));
        return answer;
    };
}

// Converts with every misaligned line discarded and nothing recorded.
SRecordConversion Convert(const std::string& text, const std::string& extension) {
    return ConvertSRecords(text, extension, Answer(AlignmentAnswer::Discard));
}

// The expected record: `data` at the front and the remaining bytes 0xFF, as a short line leaves
// them. `data` must not exceed kImageDataSize.
ImageRecord Filled(int section, std::uint32_t address, const std::vector<std::uint8_t>& data) {
    ImageRecord r;
    r.section = section;
    r.address = address;
    r.data.fill(0xFF);
    std::copy(data.begin(), data.end(), r.data.begin());
    return r;
}

struct RefusedCase {
    const char* name;
    const char* extension;
    std::string text;
    const char* error;
};

class ConvertSRecordsRefuses : public ::testing::TestWithParam<RefusedCase> {};

// A refused file keeps no records, even when the lines before the fault were good.
TEST_P(ConvertSRecordsRefuses, WithTheReason) {
    SRecordConversion result = Convert(GetParam().text, GetParam().extension);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_TRUE(result.records.empty());
}

// An S0 header and one 32-byte line at 0x8000. In the table, an S9 anywhere before the 0xF600 line
// is a premature end. A .s19 file may lack S0 but must then start at 0x8000. Lower-case hex and
// NUL bytes are refused, and the 1 MiB and 4 MiB inputs are refused with the messages shown.
const std::string kStart = kS0Line + S1(0x8000, 32);

INSTANTIATE_TEST_SUITE_P(
    Faults, ConvertSRecordsRefuses,
    ::testing::Values(
        RefusedCase{"SxWithoutS0", ".sx", S1(0x8000, 32) + kS9Line, "First line of file not <S0> type!"},
        RefusedCase{"OtherRecordType", ".sx", kStart + "S5030001FB\r\n",
                    "Data line was not formatted as an 'S' record!"},
        RefusedCase{"BlankLine", ".sx", kStart + "\r\n" + kS9Line,
                    "Data line was not formatted as an 'S' record!"},
        RefusedCase{"TooShortForAnAddress", ".sx", kStart + "S1058020\r\n",
                    "Data line was not formatted as an 'S' record!"},
        RefusedCase{"S9BeforeTheEnd", ".sx", kStart + kS9Line, "Premature EOF encountered!"},
        RefusedCase{"S9BeforeAnyData", ".sx", kS0Line + kS9Line, "Premature EOF encountered!"},
        RefusedCase{"S9JustBelowF600", ".sx", kS0Line + EverySectionOnce(32).substr(0, EverySectionOnce(32).rfind("S1")) + kS9Line,
                    "Premature EOF encountered!"},
        RefusedCase{"NoS9AndNoEnd", ".sx", kStart, "No Core Data found!"},
        RefusedCase{"EmptyFile", ".sx", "", "No Core Data found!"},
        RefusedCase{"FirstDataNot8000", ".s19", S1(0x8010, 16), "Incorrect address value for data!"},
        RefusedCase{"LowerCaseData", ".sx", kS0Line + "S1238000" + std::string(62, '0') + "a0" + "00\r\n",
                    "Non Hexidecimal character encountered!"},
        RefusedCase{"LowerCaseAddress", ".sx", kS0Line + "S10580ff0000\r\n",
                    "Non Hexidecimal character encountered!"},
        RefusedCase{"NulByte", ".sx", kS0Line + std::string("S1058000\0\0" "00\r\n", 14),
                    "Non Hexidecimal character encountered!"},
        RefusedCase{"OddDataLength", ".sx", kS0Line + "S1048000ABC00\r\n", "Single trailing character remained!"},
        RefusedCase{"LineOver64Bytes", ".sx", kS0Line + S1(0x8000, 65), "Data in line more than 32 bytes!"},
        RefusedCase{"LineOverfillsRecord", ".sx", kStart + S1(0x8020, 40), "Data in line more than 32 bytes!"},
        RefusedCase{"Garbage", ".sx", std::string(1 << 20, '\xB7'), "Data line was not formatted as an 'S' record!"},
        RefusedCase{"EndlessS1Line", ".sx", kS0Line + "S1238000" + std::string(4 << 20, 'F'),
                    "Data in line more than 32 bytes!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertSRecords, ErrorBoxTextEndsWithTheAbortLine) {
    SRecordConversion failed = Convert(kStart + kS9Line, ".sx");
    EXPECT_EQ(ConversionErrorMessage(failed),
              "Premature EOF encountered!\r\nUnexpected input! Conversion Aborted!");
    EXPECT_EQ(failed.line, 3u);
}

// In .s19 the S0 line is optional. Eight lines at the section starts give eight records: sections
// 1 to 7 at their starts, and the end record at 0xF600.
TEST(ConvertSRecords, S19MayStartWithData) {
    SRecordConversion result = Convert(EverySectionOnce(16), ".s19");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.records.size(), 8u);
    for (int s = 1; s <= 7; ++s) {
        EXPECT_EQ(result.records[s - 1].section, s);
        EXPECT_EQ(result.records[s - 1].address, SectionStart(s));
    }
    EXPECT_EQ(result.records.back().section, kEndSection);
    EXPECT_EQ(result.records.back().address, 0xF600u);
}

struct GroupingCase {
    const char* name;
    const char* extension;
    std::size_t lineBytes;
    int lines;
};

class ConvertSRecordsGrouping : public ::testing::TestWithParam<GroupingCase> {};

// Lines of lineBytes from 0x8000, with payloads starting at i * lineBytes, must join into one
// 64-byte record whatever the split (2 × 32, 4 × 16 or 1 × 64). The next record is the 0xCD80 line
// from EverySectionOnce.
TEST_P(ConvertSRecordsGrouping, FillsOneRecordFrom8000) {
    const GroupingCase& c = GetParam();
    std::string text = kS0Line;
    for (int i = 0; i < c.lines; ++i)
        text += S1(static_cast<std::uint16_t>(0x8000 + i * c.lineBytes), c.lineBytes,
                   static_cast<std::uint8_t>(i * c.lineBytes));
    text += EverySectionOnce(c.lineBytes).substr(EverySectionOnce(c.lineBytes).find("\n") + 1);
    SRecordConversion result = Convert(text, c.extension);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.records.front(), Filled(1, 0x8000, Bytes(64)));
    EXPECT_EQ(result.records[1].address, 0xCD80u);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConvertSRecordsGrouping,
                         ::testing::Values(GroupingCase{"TwoOf32InSx", ".sx", 32, 2},
                                           GroupingCase{"FourOf16InS19", ".S19", 16, 4},
                                           GroupingCase{"OneOf64InSx", ".sx", 64, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 8-byte line at 0x8020 leaves 0x8028 to 0x803F as 0xFF. The line at 0x8040 opens the second
// record rather than filling that gap.
TEST(ConvertSRecords, ShortLineLeavesTheRestOfItsRecordErased) {
    std::string text = kS0Line + S1(0x8000, 32) + S1(0x8020, 8) + S1(0x8040, 32);
    text += EverySectionOnce(32).substr(EverySectionOnce(32).find("\n") + 1);
    SRecordConversion result = Convert(text, ".sx");
    ASSERT_TRUE(result.ok()) << result.error;
    std::vector<std::uint8_t> first = Bytes(32);
    std::vector<std::uint8_t> tail = Bytes(8);
    first.insert(first.end(), tail.begin(), tail.end());
    EXPECT_EQ(result.records[0], Filled(1, 0x8000, first));
    EXPECT_EQ(result.records[1], Filled(1, 0x8040, Bytes(32)));
}

// In .sx, lines fall on 32-byte boundaries, and 0x8010 is 16 past one. The question is asked once,
// the line is dropped, and the lines at 0x8000 and 0x8020 form the first record.
TEST(ConvertSRecords, MisalignedLineIsAskedAboutAndDiscardedOnOk) {
    std::vector<std::string> asked;
    std::string text = kS0Line + S1(0x8000, 32) + S1(0x8010, 32, 0x99) + S1(0x8020, 32, 32);
    text += EverySectionOnce(32).substr(EverySectionOnce(32).find("\n") + 1);
    SRecordConversion result =
        ConvertSRecords(text, ".sx", Answer(AlignmentAnswer::Discard, &asked));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(asked, std::vector<std::string>{
                         "Address <8010> does not lie on a <MOD32>\r\n boundary and will be discarded."});
    EXPECT_EQ(result.records.front(), Filled(1, 0x8000, Bytes(64)));
}

// In .s19 the boundary is 16 bytes, and 0x8008 misses it. Answering Abort sets `aborted`, keeps no
// records and leaves the abort line as the whole message.
TEST(ConvertSRecords, MisalignedLineAnsweredCancelAbortsWithoutOutput) {
    SRecordConversion result =
        ConvertSRecords(kStart + S1(0x8008, 16) + kS9Line, ".s19", Answer(AlignmentAnswer::Abort));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.aborted);
    EXPECT_TRUE(result.records.empty());
    EXPECT_EQ(ConversionErrorMessage(result), "Unexpected input! Conversion Aborted!");
}

// Lines run every 16 bytes from 0x8000 to 0xCD60, skip section 2 and resume at 0xCE00. The span
// 0x8000 to 0xCD3F is 0x4D40 = 19776 = 309 × 64 bytes. Index 309 therefore holds three lines
// padded with 0xFF, index 310 opens section 3, and index 311 is the 0xDD80 line in section 4.
TEST(ConvertSRecords, JumpOverSection2PadsTheRecordAndGoesOnInSection3) {
    std::string text;
    for (std::uint32_t a = 0x8000; a <= 0xCD60; a += 16)
        text += S1(static_cast<std::uint16_t>(a), 16, static_cast<std::uint8_t>(a));
    for (std::uint32_t a = 0xCE00; a <= 0xCE30; a += 16)
        text += S1(static_cast<std::uint16_t>(a), 16, static_cast<std::uint8_t>(a - 0xCE00 + 7));
    for (std::uint32_t start : {0xDD80u, 0xDE00u, 0xF500u, 0xF580u, 0xF600u})
        text += S1(static_cast<std::uint16_t>(start), 16);
    SRecordConversion result = Convert(text, ".s19");
    ASSERT_TRUE(result.ok()) << result.error;

    // 0x8000 to 0xCD3F is 309 full records; 0xCD40 to 0xCD6F is the 310th, three lines long.
    ASSERT_GT(result.records.size(), 311u);
    EXPECT_EQ(result.records[308].address, 0xCD00u);
    EXPECT_EQ(result.records[309], Filled(1, 0xCD40, Bytes(48, 0x40)));
    EXPECT_EQ(result.records[310], Filled(3, 0xCE00, Bytes(64, 7)));
    EXPECT_EQ(result.records[311].section, 4);
}

TEST(ConvertSRecords, LineEndsOfAnyKindAndNoFinalNewline) {
    const std::string crlf = kS0Line + EverySectionOnce(32);
    SRecordConversion reference = Convert(crlf, ".sx");
    ASSERT_TRUE(reference.ok()) << reference.error;
    for (const char* end : {"\n", "\r"}) {
        std::string text = crlf;
        // Each pair becomes one character, and the search resumes at the same spot; it cannot
        // match across the new character, because the next line starts with 'S'.
        for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.replace(at, 2, end);
        EXPECT_EQ(Convert(text, ".sx").records, reference.records) << "line end " << int(end[0]);
    }
    // The same text without its final CRLF.
    std::string unterminated = crlf.substr(0, crlf.size() - 2);
    EXPECT_EQ(Convert(unterminated, ".sx").records, reference.records);
}

// Conversion stops at the 0xF600 line, so the trailing text is never read and cannot cause a
// refusal.
TEST(ConvertSRecords, EndsAtF600WithoutReadingFurther) {
    SRecordConversion result = Convert(kS0Line + EverySectionOnce(32) + "anything at all", ".sx");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.records.back().section, kEndSection);
}

}  // namespace
}  // namespace lumetra
