// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vector>

#include "devicelink/core/timer_pump.h"

namespace lumetra {
namespace {

// The port is open by default, has nothing held back, and records every written byte in order.
class FakePort : public PortWriter {
public:
    bool isOpen() const override { return open; }
    int bytesNotYetSent() const override { return heldBack; }
    void writeByte(std::uint8_t byte) override { wire.push_back(byte); }

    bool open = true;
    // Anything above 0 makes the pump wait before it starts a message.
    int heldBack = 0;  // bytes the port still has to send
    std::vector<std::uint8_t> wire;
};

using Bytes = std::vector<std::uint8_t>;

class TimerPumpTest : public ::testing::Test {
protected:
    // Stages the bytes in a StagingMessage and fails the test at once if the queue refuses them.
    void push(const Bytes& bytes) {
        StagingMessage message;
        message.set(bytes);
        ASSERT_EQ(queue.queueMessage(message), QueueResult::Queued);
    }
    PumpOutcome tick() { return pump.tick(port); }

    TransmitQueue queue;
    // Declared after queue, so the pump is built over a queue that already exists.
    TimerPump pump{queue};
    FakePort port;
};

// The third byte of the first message decides the wait. 13, 01, 05 and 14 add one Held tick before
// the second message is sent; the other commands let it go on the very next tick. Both 4-byte
// messages always reach the wire.
TEST_F(TimerPumpTest, SlowCommandsHoldTheNextMessageOneTick) {
    struct Case { std::uint8_t command; int ticksToNext; };
    const Case cases[] = {{0x13, 2}, {0x01, 2}, {0x05, 2}, {0x14, 2}, {0x00, 1},
                          {0x0B, 1}, {0x0D, 1}, {0x0E, 1}, {0x2C, 1}, {0x02, 1}};
    for (const Case c : cases) {
        TransmitQueue q;
        TimerPump p{q};
        FakePort wire;
        StagingMessage message;
        message.set(Bytes{0xA3, 0xBA, c.command, 0x01});
        q.queueMessage(message);
        message.set(Bytes{0xA3, 0xBA, 0x2C, 0x02});
        q.queueMessage(message);
        ASSERT_EQ(p.tick(wire), PumpOutcome::Sent);
        // Counting starts at 1 for the tick that sent the first message, and the loop adds one for
        // each Held tick.
        int ticks = 1;
        while (p.tick(wire) == PumpOutcome::Held) ++ticks;
        EXPECT_EQ(ticks, c.ticksToNext) << int(c.command);
        EXPECT_EQ(wire.wire.size(), 8u) << int(c.command);
    }
}

// Each tick sends one whole queued message, and a tick with nothing queued is Idle.
TEST_F(TimerPumpTest, OneMessagePerTickByteForByte) {
    push({0xA3, 0xBA, 0x2C, 0x10, 0x20});
    push({0xA3, 0xBA, 0x2C, 0x30});
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_EQ(port.wire, (Bytes{0xA3, 0xBA, 0x2C, 0x10, 0x20}));
    EXPECT_EQ(queue.count(), 1);
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_EQ(port.wire.size(), 9u);
    EXPECT_EQ(tick(), PumpOutcome::Idle);
}

// An empty message counts as Sent but writes nothing. The next message still waits for the
// following tick.
TEST_F(TimerPumpTest, ACountZeroMessageWritesNothingButCountsAsSent) {
    push({});
    push({0xA3, 0xBA, 0x14, 0x01, 0x71});
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_TRUE(port.wire.empty());
    EXPECT_EQ(queue.count(), 1);
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_EQ(port.wire, (Bytes{0xA3, 0xBA, 0x14, 0x01, 0x71}));
}

// The queue holds 100 messages. The 101st is refused as Full until one tick frees a slot. Draining
// writes all 101 messages, with the late one last.
TEST_F(TimerPumpTest, TheHundredAndFirstPushFitsAfterTheNextTick) {
    for (int n = 0; n < 100; ++n) push({0xA3, 0xBA, 0x2C, static_cast<std::uint8_t>(n)});
    StagingMessage last;
    last.set(Bytes{0xA3, 0xBA, 0x2C, 0xFF});
    EXPECT_EQ(queue.queueMessage(last), QueueResult::Full);
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_EQ(queue.queueMessage(last), QueueResult::Queued);
    EXPECT_EQ(queue.count(), 100);
    while (tick() == PumpOutcome::Sent) {}
    EXPECT_EQ(port.wire.size(), 101u * 4);
    EXPECT_EQ(port.wire.back(), 0xFF);
}

// A closed port empties the whole queue in one tick without writing. Once the port reopens there
// is nothing left, so the next tick is Idle.
TEST_F(TimerPumpTest, AClosedPortDropsEveryMessageAtTheNextTick) {
    for (int n = 0; n < 5; ++n) push({0xA3, 0xBA, 0x2C, 0x00});
    port.open = false;
    EXPECT_EQ(tick(), PumpOutcome::Dropped);
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(port.wire.empty());
    port.open = true;
    EXPECT_EQ(tick(), PumpOutcome::Idle);
}

// While the port still holds bytes back, the tick takes the first message off the queue and keeps
// it waiting. Later ticks serve the same message instead of taking the next one. resumeWait sends
// it once the port is empty, and with nothing waiting it returns Idle and leaves the queue alone.
TEST_F(TimerPumpTest, AMessageStartsOnlyWhenThePortHasSentEverything) {
    push({0xA3, 0xBA, 0x2C, 0x01});
    push({0xA3, 0xBA, 0x2C, 0x02});
    port.heldBack = 3;
    EXPECT_EQ(tick(), PumpOutcome::Waiting);
    EXPECT_EQ(queue.count(), 1) << "the waiting message has left the queue";
    EXPECT_EQ(tick(), PumpOutcome::Waiting) << "a later tick serves the same message";
    EXPECT_EQ(queue.count(), 1);
    EXPECT_TRUE(port.wire.empty());
    port.heldBack = 0;
    EXPECT_EQ(pump.resumeWait(port), PumpOutcome::Sent);
    EXPECT_EQ(port.wire, (Bytes{0xA3, 0xBA, 0x2C, 0x01}));
    EXPECT_EQ(pump.resumeWait(port), PumpOutcome::Idle);
    EXPECT_EQ(queue.count(), 1);
}

// giveUpWait discards only the waiting message. The two still queued are sent in order afterwards.
TEST_F(TimerPumpTest, GivingUpTheWaitLosesExactlyOneMessage) {
    push({0xA3, 0xBA, 0x2C, 0x01});
    push({0xA3, 0xBA, 0x2C, 0x02});
    push({0xA3, 0xBA, 0x2C, 0x03});
    port.heldBack = 1;
    EXPECT_EQ(tick(), PumpOutcome::Waiting);
    EXPECT_EQ(pump.giveUpWait(port), PumpOutcome::Lost);
    EXPECT_FALSE(pump.waiting());
    EXPECT_EQ(queue.count(), 2);
    port.heldBack = 0;
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_EQ(port.wire, (Bytes{0xA3, 0xBA, 0x2C, 0x02, 0xA3, 0xBA, 0x2C, 0x03}));
}

// If the port closed while a message was waiting, resumeWait drops that message and everything
// queued, and writes nothing.
TEST_F(TimerPumpTest, APortThatClosesDuringTheWaitIsNeverWritten) {
    push({0xA3, 0xBA, 0x2C, 0x01});
    push({0xA3, 0xBA, 0x2C, 0x02});
    port.heldBack = 2;
    EXPECT_EQ(tick(), PumpOutcome::Waiting);
    port.open = false;
    port.heldBack = 0;
    EXPECT_EQ(pump.resumeWait(port), PumpOutcome::Dropped);
    EXPECT_TRUE(port.wire.empty());
    EXPECT_TRUE(queue.empty());
}

// The hold is set only when a slow message actually goes out; a dropped one leaves it at 0. After
// a real send, the Held tick spends the hold and leaves the second message queued.
TEST_F(TimerPumpTest, HoldTicksLeaveTheQueueAlone) {
    push({0xA3, 0xBA, 0x13, 0x00});
    push({0xA3, 0xBA, 0x2C, 0x00});
    port.open = false;
    tick();
    EXPECT_EQ(pump.sendHoldTicks(), 0) << "a dropped message sets no hold";
    port.open = true;
    push({0xA3, 0xBA, 0x13, 0x00});
    push({0xA3, 0xBA, 0x2C, 0x00});
    EXPECT_EQ(tick(), PumpOutcome::Sent);
    EXPECT_EQ(pump.sendHoldTicks(), 1);
    EXPECT_EQ(tick(), PumpOutcome::Held);
    EXPECT_EQ(queue.count(), 1);
    EXPECT_EQ(pump.sendHoldTicks(), 0);
}

}  // namespace
}  // namespace lumetra
