// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "devicelink/core/live_messages.h"
#include "devicelink/core/message_stream.h"
#include "devicelink/core/sensor_frame.h"
#include "session/core/segment_record.h"

namespace lumetra {
namespace {

// The line holds four messages back to back: end, run segment, sensor frame, end. After every
// push, next() is drained, so a message must come out as soon as its last byte arrives and never
// earlier.
TEST(MessageStream, CutsTheLineIntoWholeMessagesWhateverTheChunks) {
    const MessageBytes end = EndLiveControlMessage();
    const MessageBytes run = RunSegmentMessage(DefaultSegment('.').deviceCode(), true);
    const SensorFrame frame = EncodeSensorFrame(2, 300, 150);
    std::vector<std::uint8_t> line;
    for (const auto* part : {&end, &run}) line.insert(line.end(), part->begin(), part->end());
    line.insert(line.end(), frame.begin(), frame.end());
    line.insert(line.end(), end.begin(), end.end());
    // A chunk of 1 splits every message byte by byte. A chunk of 100 is longer than the whole
    // line, so the line arrives in one push.
    for (std::size_t chunk : {1u, 2u, 5u, 17u, 100u}) {
        MessageStream stream;
        std::vector<MessageBytes> got;
        for (std::size_t at = 0; at < line.size(); at += chunk) {
            // std::min shortens the last chunk when the line length is not a multiple of the chunk
            // size.
            stream.push(std::span(line).subspan(at, std::min(chunk, line.size() - at)));
            while (auto m = stream.next()) got.push_back(*m);
        }
        ASSERT_EQ(got.size(), 4u) << chunk;
        EXPECT_EQ(got[0], end);
        EXPECT_EQ(got[1], run);
        EXPECT_EQ(got[2], MessageBytes(frame.begin(), frame.end()));
        EXPECT_EQ(got[3], end);
        // No byte of a correctly framed line may count as skipped, however it was cut.
        EXPECT_EQ(stream.skipped(), 0u);
    }
}

// The noise holds A3, a possible first byte, followed by bytes that do not complete a head. All
// five bytes must be dropped and counted in skipped() before the real message is returned.
TEST(MessageStream, SkipsNoiseUntilAMessageStarts) {
    MessageStream stream;
    const std::vector<std::uint8_t> noise{0x00, 0xFF, 0xA3, 0x00, 0x13};
    stream.push(noise);
    const MessageBytes end = EndLiveControlMessage();
    stream.push(end);
    auto m = stream.next();
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, end);
    EXPECT_EQ(stream.skipped(), noise.size());
    // After the one message the stream holds nothing complete, so next() gives an empty result
    // rather than repeating the message.
    EXPECT_FALSE(stream.next());
}

// Each channel from 0 to kSensorChannelCount - 1 gets its own first value, so a frame decoded onto
// the wrong channel or with the values swapped fails.
TEST(SensorFrameEncoding, ReadsBackAsWritten) {
    for (int channel = 0; channel < kSensorChannelCount; ++channel) {
        const SensorFrame frame = EncodeSensorFrame(channel, 1000 + channel, 77);
        const auto reading = DecodeSensorFrame(frame);
        ASSERT_TRUE(reading) << channel;
        EXPECT_EQ(reading->channel, channel);
        EXPECT_EQ(reading->first, 1000 + channel);
        EXPECT_EQ(reading->second, 77);
    }
}

}  // namespace
}  // namespace lumetra
