// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "run/core/realtime_segment.h"
#include "support/hex_bytes.h"

namespace lumetra {
namespace {

// The twelve device bytes of the default segment, whose start and finish halves hold equal values.
const DeviceCode kDefaultCode = {200, 40, 40, 255, 255, 51, 240, 64, 3, 1, 20, 20};
constexpr auto kStart = EditedValues::Start;
constexpr auto kFinish = EditedValues::Finish;

// The 17-byte message is three header bytes, the twelve data bytes unchanged (e.g. 200 → C8, 40 →
// 28) and two trailing bytes.
TEST(RealtimeSegment, DefaultSegmentMessage) {
    EXPECT_EQ(RealtimeSegmentMessage(kDefaultCode, kStart),
              test::Hex("A3 BA 20 C8 28 28 FF FF 33 F0 40 03 01 14 14 06 22"));
}

// One device byte of the edited segment set to `in`, the others as in the default segment.
TEST(RealtimeSegment, EditedHalfFillsBothHalves) {
    // Each case changes one input byte and checks one output byte. `values` chooses which half is
    // copied over the other. For example, byte 3 = 0xA9 gives 0x99 from the Start half and 0xAA
    // from the Finish half.
    const struct {
        const char* what;
        int inIndex;
        std::uint8_t in;
        EditedValues values;
        int outIndex;
        std::uint8_t expected;
    } cases[] = {
        {"time code is fixed", 0, 17, kStart, 0, 200},
        {"ch1 start freq", 1, 10, kStart, 2, 10},
        {"ch1 finish freq", 2, 30, kFinish, 1, 30},
        {"ch1 start bright 9", 3, 0xA9, kStart, 3, 0x99},
        {"ch1 finish bright 10", 3, 0xA9, kFinish, 3, 0xAA},
        {"ch2 start bright", 4, 0x3C, kStart, 4, 0xCC},
        {"ch2 finish bright", 4, 0x3C, kFinish, 4, 0x33},
        {"pitch start", 5, 0x52, kStart, 5, 0x22},
        {"pitch finish", 5, 0x52, kFinish, 5, 0x55},
        {"code bits, finish", 6, 0xC8, kFinish, 6, 0xFC},
        {"code bits, finish, start bits dropped", 6, 0x37, kFinish, 6, 0x00},
        {"code bits, start", 6, 0x37, kStart, 6, 0xFC},
        {"code bits, start, finish bits dropped", 6, 0xC8, kStart, 6, 0x00},
        {"no soft off, no last mark", 7, 0xFF, kStart, 7, 0x6B},
        {"options B unchanged", 8, 0xA5, kFinish, 8, 0xA5},
        {"ch2 start low bit copied", 9, 0x04, kStart, 9, 0x0C},
        {"ch2 finish low bit replaced by start's", 9, 0x08, kStart, 9, 0x00},
        {"ch2 finish low bit copied", 9, 0x08, kFinish, 9, 0x0C},
        {"ch2 start low bit replaced by finish's", 9, 0x04, kFinish, 9, 0x00},
        {"dual options kept", 9, 0x03, kFinish, 9, 0x03},
        {"ch2 start freq", 10, 7, kStart, 11, 7},
        {"ch2 finish freq", 11, 9, kFinish, 10, 9},
    };
    for (const auto& c : cases) {
        DeviceCode code = kDefaultCode;
        code[c.inIndex] = c.in;
        const DeviceCode data = RealtimeSegmentData(code, c.values);
        EXPECT_EQ(data[c.outIndex], c.expected) << c.what;
    }
}

// A start nibble of 9 in byte 3 becomes 0x99 in the message after the header, and the trailing
// bytes still check out.
TEST(RealtimeSegment, MessageCarriesTheDataWithItsChecksum) {
    DeviceCode code = kDefaultCode;
    code[3] = 0x09;
    const MessageBytes m = RealtimeSegmentMessage(code, kStart);
    ASSERT_EQ(m.size(), 17u);
    EXPECT_EQ(m[kHeaderSize + 3], 0x99);  // data byte 3
    EXPECT_TRUE(HasValidChecksum(m));
}

}  // namespace
}  // namespace lumetra
