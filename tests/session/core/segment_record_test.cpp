// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {
namespace {

// The raw bit pattern lets floats be compared exactly, even when they are NaN.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// The four bytes starting at offset at are read least significant first.
std::uint32_t LittleEndian32(const RecordBytes& b, int at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

// Every field a different value, so a field written at the wrong offset shows.
SegmentRecord DistinctRecord() {
    // Two-byte numbers use different high and low bytes, so swapped byte order shows as well as a
    // wrong offset.
    SegmentRecord r;
    r.SegNum = 0x0102;
    r.Ch1FreqStart = 12.5f;
    r.Ch1BriteStart = 3;
    r.Ch2FreqStart = 7.25f;
    r.Ch2BriteStart = 4;
    r.PitchStart = 0x0506;
    r.Ch1FreqFinish = 33.75f;
    r.Ch1BriteFinish = 5;
    r.Ch2FreqFinish = 1.5f;
    r.Ch2BriteFinish = 6;
    r.PitchFinish = 0x0708;
    r.setSegTime("2:05.3");
    r.setDeviceCode({101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112});
    return r;
}

// The layout is 45 bytes. Each channel's start values come before its finish values, in the order
// SegNum, freq (4 bytes), brightness (1 byte), pitch (2 bytes). The time text is at 26 to 32 and
// the device code at 33 to 44.
TEST(SegmentRecordLayout, FieldsStandAtTheirOffsetsLittleEndian) {
    RecordBytes b = EncodeRecord(DistinctRecord());
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(LittleEndian32(b, 2), Bits(12.5f));
    EXPECT_EQ(b[6], 3);
    EXPECT_EQ(LittleEndian32(b, 7), Bits(7.25f));
    EXPECT_EQ(b[11], 4);
    EXPECT_EQ(b[12], 0x06);
    EXPECT_EQ(b[13], 0x05);
    EXPECT_EQ(LittleEndian32(b, 14), Bits(33.75f));
    EXPECT_EQ(b[18], 5);
    EXPECT_EQ(LittleEndian32(b, 19), Bits(1.5f));
    EXPECT_EQ(b[23], 6);
    EXPECT_EQ(b[24], 0x08);
    EXPECT_EQ(b[25], 0x07);
    // The six-character time is padded with one space to fill all seven bytes.
    EXPECT_EQ(std::string(b.begin() + 26, b.begin() + 33), "2:05.3 ");
    for (int i = 0; i < kDeviceCodeSize; ++i) EXPECT_EQ(b[33 + i], 101 + i) << "offset " << 33 + i;
}

TEST(SegmentRecordLayout, NegativeNumbersAreTwosComplement) {
    SegmentRecord r;
    r.SegNum = -2;
    r.PitchFinish = -32768;
    RecordBytes b = EncodeRecord(r);
    // -2 is stored as FE FF and -32768 as 00 80, low byte first. Decoding gives -32768 back.
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[24], 0x00);
    EXPECT_EQ(b[25], 0x80);
    EXPECT_EQ(DecodeRecord(b).PitchFinish, -32768);
}

// Any 45 bytes survive decoding and encoding unchanged: NaN payloads in the floats,
// bytes above 127 in the time text, the run mark, everything.
TEST(SegmentRecordLayout, AnyBytesRoundTrip) {
    std::vector<RecordBytes> samples(4);
    samples[0].fill(0xFF);  // NaN floats, -1 numbers, 0xFF text
    for (int i = 0; i < kRecordSize; ++i) {
        // The cast wraps i × 37 + 11 modulo 256, so the bytes run through many different values.
        samples[1][i] = static_cast<std::uint8_t>(i * 37 + 11);
        samples[2][i] = static_cast<std::uint8_t>(255 - i);
    }
    // A signalling NaN with a payload in Ch1FreqStart, a quiet one with a payload in Ch2FreqFinish.
    samples[3] = EncodeRecord(DistinctRecord());
    const std::uint8_t snan[4] = {0x01, 0x00, 0xA0, 0x7F};
    const std::uint8_t qnan[4] = {0x34, 0x12, 0xC0, 0xFF};
    // The two NaN patterns are copied low byte first into offsets 2 and 19. A round trip through
    // float arithmetic must not change their payloads.
    std::memcpy(&samples[3][2], snan, 4);
    std::memcpy(&samples[3][19], qnan, 4);
    for (const RecordBytes& bytes : samples) EXPECT_EQ(EncodeRecord(DecodeRecord(bytes)), bytes);
}

TEST(SegmentRecordLayout, DecodeReadsWhatEncodeWrote) {
    EXPECT_EQ(DecodeRecord(EncodeRecord(DistinctRecord())), DistinctRecord());
}

TEST(SegmentRecordLayout, TimeTextKeepsBytesAbove127) {
    RecordBytes b = EncodeRecord(DistinctRecord());
    b[26] = 0xE9;
    b[32] = 0x80;
    SegmentRecord r = DecodeRecord(b);
    // The bytes are cast back to unsigned char, so 0xE9 is compared as 233 rather than a negative
    // char.
    EXPECT_EQ(static_cast<unsigned char>(r.segTimeText()[0]), 0xE9);
    EXPECT_EQ(static_cast<unsigned char>(r.segTimeText()[6]), 0x80);
    EXPECT_EQ(EncodeRecord(r), b);
}

TEST(SegmentRecordFields, SetSegTimePadsOrCutsToSevenCharacters) {
    struct Case {
        const char* in;
        const char* stored;
    };
    // Shorter input is padded with spaces to seven characters and longer input is cut after seven.
    // For example, "12:34.5678" is stored as "12:34.5".
    const Case cases[] = {
        {"0:15.0", "0:15.0 "},  {" 0:20.0", " 0:20.0"}, {"12:34.5678", "12:34.5"},
        {"", "       "},        {"x", "x      "},
    };
    for (const Case& c : cases) {
        SegmentRecord r;
        r.setSegTime(c.in);
        EXPECT_EQ(r.segTimeText(), c.stored) << '"' << c.in << '"';
    }
}

TEST(SegmentRecordFields, KindComesFromBits5And6) {
    struct Case {
        std::uint8_t kindFlags;
        SegmentKind kind;
        bool regular;
    };
    // Kind reads only bits 5-6, so 0x1F and 0x80 still count as Regular. In these cases isRegular
    // is true only when bits 5-7 are all clear.
    const Case cases[] = {
        {0x00, SegmentKind::Regular, true},       {0x1F, SegmentKind::Regular, true},
        {0x20, SegmentKind::Biofeedback1, false}, {0x40, SegmentKind::Biofeedback2, false},
        {0x60, SegmentKind::Supplemental, false}, {0x61, SegmentKind::Supplemental, false},
        {0x80, SegmentKind::Regular, false},  // the run mark is never in a session file
    };
    for (const Case& c : cases) {
        SegmentRecord r;
        r.KindFlags = c.kindFlags;
        EXPECT_EQ(r.kind(), c.kind) << int{c.kindFlags};
        EXPECT_EQ(r.isRegular(), c.regular) << int{c.kindFlags};
    }
}

TEST(SegmentRecordFields, DeviceCodeFollowsTheFieldOrder) {
    SegmentRecord r;
    r.setDeviceCode({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Device code index 0 is TimeCode, 6 is CodeBits, 7 is OptFlagsA, 9 is KindFlags, and 10 and
    // 11 are the Ch2 codes. deviceCode() gives back all twelve bytes in that order.
    EXPECT_EQ(r.TimeCode, 1);
    EXPECT_EQ(r.CodeBits, 7);
    EXPECT_EQ(r.OptFlagsA, 8);
    EXPECT_EQ(r.KindFlags, 10);
    EXPECT_EQ(r.Ch2FreqStartCode, 11);
    EXPECT_EQ(r.Ch2FreqFinishCode, 12);
    EXPECT_EQ(r.deviceCode(), (DeviceCode{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

class DefaultSegmentTest : public ::testing::TestWithParam<char> {};

TEST_P(DefaultSegmentTest, HoldsTheTemplateValues) {
    const char sep = GetParam();
    SegmentRecord r = DefaultSegment(sep);
    EXPECT_EQ(r.SegNum, 1);
    EXPECT_EQ(r.Ch1FreqStart, 8.0f);
    EXPECT_EQ(r.Ch1FreqFinish, 8.0f);
    EXPECT_EQ(r.Ch2FreqStart, 4.0f);
    EXPECT_EQ(r.Ch2FreqFinish, 4.0f);
    for (std::uint8_t brite : {r.Ch1BriteStart, r.Ch1BriteFinish, r.Ch2BriteStart, r.Ch2BriteFinish})
        EXPECT_EQ(brite, 15);
    EXPECT_EQ(r.PitchStart, 150);
    EXPECT_EQ(r.PitchFinish, 150);
    EXPECT_EQ(r.segTimeText(), std::string(" 0:20") + sep + "0");
    RecordBytes b = EncodeRecord(r);
    // The stored device code bytes at offsets 33 to 44 must be identical for both separators.
    const std::uint8_t code[] = {200, 40, 40, 255, 255, 51, 240, 64, 3, 1, 20, 20};
    for (int i = 0; i < kDeviceCodeSize; ++i) EXPECT_EQ(b[33 + i], code[i]) << "offset " << 33 + i;
}

INSTANTIATE_TEST_SUITE_P(EitherSeparator, DefaultSegmentTest, ::testing::Values('.', ','));

}  // namespace
}  // namespace lumetra
