// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "devicelink/core/receive_parser.h"
#include "support/hex_bytes.h"

namespace lumetra {
namespace {

using test::Hex;

// EDR 1: 0x0123 and 0x0456.
const std::vector<std::uint8_t> kEdr1Frame = Hex("A3 9A 24 01 23 04 56 01 DF");
// EDR 2: 0x0200 and 0x0001.
const std::vector<std::uint8_t> kEdr2Frame = Hex("A3 9A 27 02 00 00 01 01 67");
// Channel type 0x29 with a correct checksum.
const std::vector<std::uint8_t> kType29Frame = Hex("A3 9A 29 01 23 04 56 01 E4");
// Identical to kEdr1Frame except for the last checksum byte, so only the checksum check can reject
// it.
const std::vector<std::uint8_t> kBadSumFrame = Hex("A3 9A 24 01 23 04 56 01 DE");
// Alternative frame: EDR 1 = 0x1234, low byte first.
const std::vector<std::uint8_t> kAltFrame = Hex("AA AA 01 00 34 12 00 00 00");

// One parser per test, so its state carries from one feed to the next within a test.
class ReceiveParserTest : public ::testing::Test {
protected:
    // Forwarding is off unless asked for, so forward stays empty in most results.
    std::vector<AcceptedFrame> feed(const std::vector<std::uint8_t>& bytes, bool forward = false) {
        return parser.parseReceivedBytes(bytes, forward);
    }
    ReceiveParser parser;
};

// A frame is decoded only when a later chunk arrives, so each feed returns the frame before it.
// sensorValues keeps both values of a frame, while the accepted entry carries the first. Fresh
// flags are per channel, and clearFresh resets only the one named.
TEST_F(ReceiveParserTest, BackToBackFramesDecodeOneChunkLate) {
    EXPECT_TRUE(feed(kEdr1Frame).empty());  // the older half is still zeros

    auto accepted = feed(kEdr2Frame);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].channel, 1);
    EXPECT_EQ(accepted[0].value, 0x0123);
    EXPECT_TRUE(accepted[0].forward.empty());
    EXPECT_EQ(parser.sensorValues()[1], (std::array<std::int32_t, 2>{0x0123, 0x0456}));
    EXPECT_TRUE(parser.sensorFresh(1));
    EXPECT_FALSE(parser.sensorFresh(4));

    // The frame labelled EDR 2 is reported on channel 4, and its two values land in row 4.
    accepted = feed(kEdr1Frame);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].channel, 4);
    EXPECT_EQ(parser.sensorValues()[4], (std::array<std::int32_t, 2>{0x0200, 0x0001}));

    parser.clearFresh(1);
    EXPECT_FALSE(parser.sensorFresh(1));
    EXPECT_TRUE(parser.sensorFresh(4));
}

// A new parser for each rejected frame keeps one case from affecting the other. The good frame
// that follows would normally release the frame before it; here nothing is released, the value
// table stays all zeros and no channel turns fresh.
TEST_F(ReceiveParserTest, RejectedFramesChangeNothing) {
    for (const auto* frame : {&kType29Frame, &kBadSumFrame}) {
        ReceiveParser fresh;
        fresh.parseReceivedBytes(*frame, false);
        EXPECT_TRUE(fresh.parseReceivedBytes(kEdr2Frame, false).empty());
        EXPECT_EQ(fresh.sensorValues(), SensorValueTable{});
        for (int k = 0; k < kSensorChannelCount; ++k) EXPECT_FALSE(fresh.sensorFresh(k));
    }
}

// The first feed decodes only the zeros held before it, which form no frame. The second feed
// releases the first alternative frame with forwarding on, and its forward bytes are the count 09
// and then the frame.
TEST_F(ReceiveParserTest, AlternativeFrameSetsEdr1) {
    EXPECT_TRUE(feed(kAltFrame).empty());  // zeros before it are no frame
    EXPECT_FALSE(parser.sensorFresh(1));

    const auto accepted = feed(kAltFrame, true);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].channel, 1);
    EXPECT_EQ(accepted[0].value, 0x1234);
    EXPECT_EQ(accepted[0].forward, Hex("09 AA AA 01 00 34 12 00 00 00"));
    EXPECT_EQ(parser.sensorValues()[1][0], 0x1234);
    EXPECT_TRUE(parser.sensorFresh(1));
}

// The forwarded bytes are a count of 9 and the released frame, in the same shape as a staged
// message.
TEST_F(ReceiveParserTest, ForwardingQueuesCountNineAndTheFrame) {
    feed(kEdr1Frame, true);
    const auto accepted = feed(kEdr2Frame, true);
    ASSERT_EQ(accepted.size(), 1u);
    std::vector<std::uint8_t> expected{9};
    expected.insert(expected.end(), kEdr1Frame.begin(), kEdr1Frame.end());
    EXPECT_EQ(accepted[0].forward, expected);
}

// Frames `shift` bytes after the chunk boundary, handed over in pieces of varying size. A frame
// is decoded when the next one's header has arrived; with a shift of 8 that header straddles
// two chunks and is not seen, so the first frame is superseded by the second.
TEST_F(ReceiveParserTest, AnyAlignmentAndSplitDecodesEveryFrameButTheLast) {
    // The filler of 0x55 bytes moves the frames by every offset inside one frame size, and pieces
    // of 1 to 10 bytes split them in every way. The last frame is never released because no later
    // chunk follows it.
    const std::vector<std::uint8_t>* frames[] = {&kEdr1Frame, &kEdr2Frame, &kEdr1Frame, &kEdr2Frame};
    for (std::size_t shift = 0; shift < kSensorFrameSize; ++shift) {
        for (std::size_t piece = 1; piece <= 10; ++piece) {
            std::vector<std::uint8_t> stream(shift, 0x55);
            for (const auto* f : frames) stream.insert(stream.end(), f->begin(), f->end());
            ReceiveParser p;
            std::vector<int> channels;
            for (std::size_t at = 0; at < stream.size(); at += piece) {
                const std::size_t n = std::min(piece, stream.size() - at);
                for (const auto& a : p.parseReceivedBytes({stream.data() + at, n}, false)) {
                    channels.push_back(a.channel);
                }
            }
            const std::vector<int> expected =
                shift == 8 ? std::vector<int>{4, 1} : std::vector<int>{1, 4, 1};
            EXPECT_EQ(channels, expected) << "shift " << shift << " piece " << piece;
        }
    }
}

// The fixed seed 7 makes every run see the same garbage, 0 to 140 bytes per round in steps of 7.
// Any channel accepted from the garbage must still lie in range.
TEST_F(ReceiveParserTest, GarbageNeverBreaksTheParserAndFramesResynchronise) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 20);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> garbage(size(random) * 7);
        for (auto& b : garbage) b = static_cast<std::uint8_t>(byte(random));
        for (const auto& a : feed(garbage)) {
            ASSERT_GE(a.channel, 0);
            ASSERT_LT(a.channel, kSensorChannelCount);
        }
        // The first clean frame absorbs whatever the garbage left pending, and the next feed
        // releases it, so neither result is checked. The third feed must then release exactly the
        // EDR 1 frame.
        feed(kEdr2Frame);
        feed(kEdr1Frame);
        const auto accepted = feed(kEdr2Frame);
        ASSERT_EQ(accepted.size(), 1u) << "round " << round;
        EXPECT_EQ(accepted[0].channel, 1) << "round " << round;
        EXPECT_EQ(accepted[0].value, 0x0123) << "round " << round;
    }
}

}  // namespace
}  // namespace lumetra
