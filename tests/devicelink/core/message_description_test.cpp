// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "devicelink/core/message_description.h"
#include "support/hex_bytes.h"

namespace lumetra {
namespace {

// Each case pairs raw bytes with the complete expected text. Messages with a checksum end in a
// verdict, and a wrong checksum also gives the expected bytes. Upload open and the alternative
// frame carry no verdict. A message whose size does not match its known length is reported with
// both numbers and its bytes. A rejected sensor frame, an unknown head and empty input fall back
// to the raw bytes.
TEST(DescribeMessage, NamesFieldsAndChecksumVerdict) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"A3 BA 14 01 71", "end of live control; checksum ok"},
        {"A3 BA 14 01 70", "end of live control; checksum WRONG, expected 01 71"},
        {"A3 BA 2C C8 28 28 FF FF 33 F0 40 03 81 14 14 06 AE",
         "run segment: ch1 8.0->8.0 Hz bright 15->15; ch2 4.0->4.0 Hz bright 15->15; "
         "pitch 150->150; duration 0:20.0; options Table1, Bin. Beat, LF Active, Snd Active, "
         "Dual LFOs, run mark; checksum ok"},
        // 12.5 Hz to 0.1 Hz, brightness 9 to 0, pitch 630 to 0, 2:04.8 (78 x 16 tenths).
        {"A3 BA 20 4E 3E 00 09 00 0F 36 00 00 60 00 00 02 B7",
         "real-time segment: ch1 12.5->0.0 Hz bright 9->0; ch2 0.0->0.0 Hz bright 0->0; "
         "pitch 630->0; duration 2:04.8; options Table1, kind supplemental; checksum ok"},
        {"A3 8A 13", "upload open"},
        {"A3 8A 00 12 34 01 73", "upload set address: address 0x1234; checksum ok"},
        {"A3 BA 32 01 2C 01 BC", "PC-mode upload finish: 300 blocks; checksum ok"},
        {"A3 8A 0B DE AD BE EF 04 70", "firmware erase: DE AD BE EF; checksum ok"},
        {"A3 8A 00 12 34", "upload set address, wrong length 5 (expected 7): A3 8A 00 12 34"},
        {"A3 9A 24 01 23 04 56 01 DF", "sensor frame: EDR 1 = 291, second value 1110; checksum ok"},
        {"A3 9A 29 01 23 04 56 01 E4",
         "sensor frame, not valid (channel type or checksum): A3 9A 29 01 23 04 56 01 E4"},
        {"AA AA 01 00 34 12 00 00 00", "alternative frame: EDR 1 = 4660"},
        {"A3 BA 77 00 00", "unknown message: A3 BA 77 00 00"},
        {"", "unknown message: "},
    };
    // Whole strings are compared, so any change in wording, field order or number format fails the
    // matching case.
    for (const auto& c : cases) EXPECT_EQ(DescribeMessage(test::Hex(c.bytes)), c.text) << c.bytes;
}

}  // namespace
}  // namespace lumetra
