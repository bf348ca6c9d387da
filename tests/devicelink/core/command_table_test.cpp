// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>

#include "devicelink/core/live_messages.h"
#include "devicelink/core/upload_messages.h"
#include "support/hex_bytes.h"

namespace lumetra {
namespace {

using test::Hex;

// Twelve code bytes shared by the run segment cases; the first-of-a-run case differs from the
// plain one only in byte 9 of the expected text, which is the byte that
// RunSegmentWithoutMarkKeepsAStoredMark changes.
const DeviceCode kDefaultCode = {200, 40, 40, 255, 255, 51, 240, 64, 3, 1, 20, 20};

// std::iota starts at 1, so each byte equals its position plus one. The expected texts show the
// first half-message carrying 01 to 0C and the second 0D to 18 in order, so a swapped or shifted
// byte shows up at once.
BiofeedbackBlock CountingBlock() {
    BiofeedbackBlock block;
    std::iota(block.begin(), block.end(), std::uint8_t{1});
    return block;
}

// Twelve distinct bytes, so a reordering inside the supplemental message changes the expected
// text.
const SupplementalData kSupplemental = {0x01, 0x11, 0x21, 0x31, 0x41, 0x51,
                                        0x61, 0x71, 0x81, 0x91, 0xA1, 0xB1};
// Three bytes, far shorter than a full data block, so the padded cases check what fills the rest
// of the block.
const std::vector<std::uint8_t> kShortBlock = {1, 2, 3};

// Each case builds its message through a lambda only when the loop reaches it, so a builder that
// throws fails that case by name. The expected text is the whole message, head and checksum
// included.
TEST(CommandTable, EveryMessageByteForByte) {
    const struct {
        const char* name;
        std::function<MessageBytes()> build;
        const char* expected;
    } cases[] = {
        {"end of live control", [] { return EndLiveControlMessage(); }, "A3 BA 14 01 71"},
        {"run segment", [] { return RunSegmentMessage(kDefaultCode, false); },
         "A3 BA 2C C8 28 28 FF FF 33 F0 40 03 01 14 14 06 2E"},
        {"run segment, first of a run", [] { return RunSegmentMessage(kDefaultCode, true); },
         "A3 BA 2C C8 28 28 FF FF 33 F0 40 03 81 14 14 06 AE"},
        {"biofeedback first half", [] { return BiofeedbackMessages(CountingBlock(), ParameterUse::Apply)[0]; },
         "A3 BA 2D 01 02 03 04 05 06 07 08 09 0A 0B 0C 01 D8"},
        {"biofeedback second half, apply",
         [] { return BiofeedbackMessages(CountingBlock(), ParameterUse::Apply)[1]; },
         "A3 BA 2B 0D 0E 0F 10 11 12 13 14 15 16 17 18 02 66"},
        {"biofeedback second half, keep as default",
         [] { return BiofeedbackMessages(CountingBlock(), ParameterUse::KeepAsDefault)[1]; },
         "A3 BA 2E 0D 0E 0F 10 11 12 13 14 15 16 17 18 02 69"},
        {"supplemental, apply", [] { return SupplementalMessage(kSupplemental, ParameterUse::Apply); },
         "A3 BA 2A 01 11 21 31 41 51 61 71 81 91 A1 B1 05 B3"},
        {"supplemental, keep as default",
         [] { return SupplementalMessage(kSupplemental, ParameterUse::KeepAsDefault); },
         "A3 BA 2F 01 11 21 31 41 51 61 71 81 91 A1 B1 05 B8"},
        {"upload open", [] { return UploadOpenMessage(); }, "A3 8A 13"},
        {"upload set address", [] { return SetAddressMessage(0x1234); }, "A3 8A 00 12 34 01 73"},
        {"upload data block, short and padded", [] { return DataBlockMessage(kShortBlock); },
         "A3 8A 01 01 02 03 FFx61 3D F7"},
        {"upload data block, full", [] { return DataBlockMessage(Hex("FFx64")); },
         "A3 8A 01 FFx64 40 EE"},
        {"upload finish", [] { return FinishMessage(300); }, "A3 8A 05 01 2C 01 5F"},
        {"firmware erase", [] { return EraseMessage({0xDE, 0xAD, 0xBE, 0xEF}); },
         "A3 8A 0B DE AD BE EF 04 70"},
        {"PC-mode open", [] { return UploadOpenMessage(kPcModeUploadProtocol); }, "A3 BA 13"},
        {"PC-mode set address", [] { return SetAddressMessage(0x1234, kPcModeUploadProtocol); },
         "A3 BA 30 12 34 01 D3"},
        {"PC-mode data block", [] { return DataBlockMessage(kShortBlock, kPcModeUploadProtocol); },
         "A3 BA 31 01 02 03 FFx61 3E 57"},
        {"PC-mode finish", [] { return FinishMessage(300, kPcModeUploadProtocol); },
         "A3 BA 32 01 2C 01 BC"},
    };
    for (const auto& c : cases) {
        const MessageBytes message = c.build();
        EXPECT_EQ(message, Hex(c.expected)) << c.name;
        // MessageLength reads only the head, so this ties the parser-side length lookup to every
        // builder: a message whose size changes without its table entry fails here.
        EXPECT_EQ(MessageLength(message), message.size()) << c.name;
    }
}

// Setting kRunMarkBit in byte 9 and passing false gives the same bytes as passing true on the
// unmarked code. So false never clears a mark that is already in the code.
TEST(CommandTable, RunSegmentWithoutMarkKeepsAStoredMark) {
    DeviceCode marked = kDefaultCode;
    marked[9] |= kRunMarkBit;
    EXPECT_EQ(RunSegmentMessage(marked, false), RunSegmentMessage(kDefaultCode, true));
}

// Data longer than a full block is refused with std::length_error rather than cut, both through
// DataBlockMessage and through FrameMessage directly.
TEST(CommandTable, OversizedDataIsRefused) {
    EXPECT_THROW(DataBlockMessage(Hex("00x65")), std::length_error);
    EXPECT_THROW(FrameMessage(kUploadArea, kCmdDataBlock, Hex("00x65")), std::length_error);
}

// The staged form is one count byte and then the message. An empty message stages as the lone
// count 00, and a full data block gets the count 69, its own length. An input too long for the
// count is refused.
TEST(StagedMessage, CountByteThenTheMessage) {
    EXPECT_EQ(StagedMessage(EndLiveControlMessage()), Hex("05 A3 BA 14 01 71"));
    EXPECT_EQ(StagedMessage({}), Hex("00"));
    EXPECT_EQ(StagedMessage(Hex("A3 8A 01 FFx64 40 EE")).front(), 69);
    EXPECT_THROW(StagedMessage(Hex("00x70")), std::length_error);
}

// The verdict depends on the last two bytes. Changing one byte in either the body or the checksum
// fails. Inputs shorter than two bytes fail, and of the bare two-byte inputs only 00 00 passes.
TEST(MessageChecksum, VerdictOnTheLastTwoBytes) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"A3 BA 14 01 71", true}, {"A3 BA 14 01 70", false}, {"A3 BA 14 00 71", false},
        {"01 71", false},         {"00 00", true},           {"00", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasValidChecksum(Hex(c.bytes)), c.valid) << c.bytes;
}

// The length is looked up from the three head bytes alone. A live command under the upload head,
// an unknown command or first byte, and a head cut to two bytes all give nullopt instead of a
// guess.
TEST(MessageLength, KnownHeadsOnly) {
    const struct {
        const char* head;
        std::optional<std::size_t> length;
    } cases[] = {
        {"A3 BA 20", 17},       {"A3 9A 23", 9},  {"AA AA 01", 9},  {"A3 8A 0B", 9},
        {"A3 8A 14", std::nullopt},  // live command in the upload area
        {"A3 BA 01", std::nullopt},   {"00 BA 14", std::nullopt},     {"A3 BA", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageLength(Hex(c.head)), c.length) << c.head;
}

}  // namespace
}  // namespace lumetra
