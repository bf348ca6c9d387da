// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicelink/sim/device_model.h"

#include <gtest/gtest.h>

#include "devicelink/core/live_messages.h"
#include "run/core/realtime_segment.h"
#include "support/numbered_session.h"

namespace lumetra {
namespace {

using std::chrono::seconds;

// A regular segment of 10 s: channel 1 from 2.0 Hz at brightness 3 to 4.0 Hz at 11.
SegmentRecord Ramp() {
    // Starts from the first numbered segment and overwrites only the fields this ramp depends on.
    SegmentRecord r = test::NumberedSession(1, [](SegmentRecord&) {})[0];
    r.TimeCode = 100;
    r.CodeBits = 0;
    r.Ch1FreqStartCode = 10;
    r.Ch1FreqFinishCode = 20;
    r.Ch1BritePair = 0xB3;
    return r;
}

SegmentRecord Biofeedback() {
    SegmentRecord r = Ramp();
    // Clears the bits under 0x60 of KindFlags, sets 0x20 and keeps the rest, which the model shows
    // as SegmentKind::Biofeedback1.
    r.KindFlags = static_cast<std::uint8_t>((r.KindFlags & 0x9F) | 0x20);
    return r;
}

class DeviceModelTest : public ::testing::Test {
protected:
    // Delivers one whole message at the given simulated time.
    void send(const MessageBytes& message, SimTime at) { model.receive(message, at); }
    DeviceModel model;
};

TEST_F(DeviceModelTest, RampsTheLightsOverTheSegmentsDeviceDuration) {
    // Started at 5 s, so at 10 s half of the 10 s has passed: frequency midway from 2.0 to 4.0 is
    // 3.0 and brightness midway from 3 to 11 is 7.0.
    send(RunSegmentMessage(Ramp().deviceCode(), true), seconds(5));

    const auto half = model.showAt(seconds(10));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->duration, seconds(10));
    EXPECT_EQ(half->left, seconds(5));
    EXPECT_DOUBLE_EQ(half->ch1.frequencyHz, 3.0);
    EXPECT_DOUBLE_EQ(half->ch1.brightness, 7.0);
    // The segment is over exactly at 5 s + 10 s = 15 s, not a second before.
    EXPECT_FALSE(model.segmentOver(seconds(14)));
    EXPECT_TRUE(model.segmentOver(seconds(15)));

    const auto after = model.showAt(seconds(60));  // played out: holds the finish values
    EXPECT_EQ(after->left, seconds(0));
    EXPECT_DOUBLE_EQ(after->ch1.frequencyHz, 4.0);
    EXPECT_DOUBLE_EQ(after->ch1.brightness, 11.0);
}

TEST_F(DeviceModelTest, CountsPassesByTheRunMarkAndPositionsWithinThem) {
    const DeviceCode code = Ramp().deviceCode();
    send(RunSegmentMessage(code, true), seconds(0));
    // A false run mark continues the current pass, so this segment is position 2 of pass 1.
    send(RunSegmentMessage(Biofeedback().deviceCode(), false), seconds(10));
    EXPECT_EQ(model.showAt(seconds(10))->position, 2);
    EXPECT_EQ(model.showAt(seconds(10))->duration, seconds(0));  // special: taken at once
    EXPECT_EQ(model.showAt(seconds(10))->kind, SegmentKind::Biofeedback1);
    // Ending live control leaves nothing to show.
    send(EndLiveControlMessage(), seconds(11));
    EXPECT_FALSE(model.showAt(seconds(11)));

    // A true run mark opens pass 2 at position 1; the pass count survives the end message between
    // them.
    send(RunSegmentMessage(code, true), seconds(12));
    const auto second = model.showAt(seconds(12));
    EXPECT_EQ(second->pass, 2);
    EXPECT_EQ(second->position, 1);
    EXPECT_TRUE(std::find(second->flags.begin(), second->flags.end(), "run mark") !=
                second->flags.end());
}

TEST_F(DeviceModelTest, HoldsALiveSegmentAtTheEditedValues) {
    // A live segment showing its finish values holds 4.0 Hz even at 500 s and never counts as
    // over.
    send(RealtimeSegmentMessage(Ramp().deviceCode(), EditedValues::Finish), seconds(1));
    const auto show = model.showAt(seconds(500));
    ASSERT_TRUE(show);
    EXPECT_TRUE(show->live);
    EXPECT_DOUBLE_EQ(show->ch1.frequencyHz, 4.0);
    EXPECT_FALSE(model.segmentOver(seconds(500)));
}

TEST_F(DeviceModelTest, IgnoresAMessageWhoseChecksumFailsButKeepsItInTheHistory) {
    MessageBytes bad = RunSegmentMessage(Ramp().deviceCode(), true);
    // Flipping one bit of the last byte makes the message fail its checksum check.
    bad.back() ^= 1;
    // Split across two reads, as the line delivers it.
    model.receive(std::span(bad).first(5), seconds(0));
    // Five bytes are not yet a whole message, so nothing is logged until the rest arrives.
    EXPECT_TRUE(model.history().empty());
    model.receive(std::span(bad).subspan(5), seconds(0));

    // The bad message starts no segment but is counted, logged with checksumOk false and described
    // as wrong.
    EXPECT_FALSE(model.showAt(seconds(1)));
    EXPECT_EQ(model.badChecksums(), 1u);
    ASSERT_EQ(model.history().size(), 1u);
    EXPECT_FALSE(model.history().back().checksumOk);
    EXPECT_NE(model.history().back().text.find("checksum WRONG"), std::string::npos);
}

TEST(DeviceModel, KeepsOnlyTheLastMessagesOfItsHistory) {
    // A history of 3 fed 5 messages at 0 to 4 s keeps those at 2, 3 and 4 s, while the received
    // count still reaches 5.
    DeviceModel model(3);
    for (int i = 0; i < 5; ++i) model.receive(EndLiveControlMessage(), seconds(i));
    ASSERT_EQ(model.history().size(), 3u);
    EXPECT_EQ(model.history().front().at, seconds(2));
    EXPECT_EQ(model.messagesReceived(), 5u);
}

}  // namespace
}  // namespace lumetra
