// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "devicelink/core/transmit_queue.h"

namespace lumetra {
namespace {

// Builds a four-byte message whose last byte is n, so a test can read bytes[4] back and tell
// queued messages apart. Values up to 130 fit the byte unchanged.
StagingMessage Numbered(int n) {
    StagingMessage message;
    const std::vector<std::uint8_t> bytes{0xA3, 0xBA, 0x14, static_cast<std::uint8_t>(n)};
    message.set(bytes);
    return message;
}

// bytes[0] holds the count and the message follows it from bytes[1]. Here four bytes fill bytes[1]
// to bytes[4], so bytes[5] must keep the 0x77 planted before the set.
TEST(StagingMessageTest, SetWritesCountAndBytesAndKeepsTheRest) {
    StagingMessage message;
    message.bytes[5] = 0x77;
    const std::vector<std::uint8_t> bytes{0xA3, 0xBA, 0x14, 0x01};
    message.set(bytes);
    EXPECT_EQ(message.count(), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(message.message().begin(), message.message().end()), bytes);
    EXPECT_EQ(message.commandByte(), 0x14);
    EXPECT_EQ(message.bytes[5], 0x77) << "callers rewrite only the bytes that change";
}

// The staging area is one count byte plus at most 69 message bytes. A set that throws length_error
// leaves the earlier count of 69 in place.
TEST(StagingMessageTest, SixtyNineBytesFitSeventyDoNot) {
    StagingMessage message;
    message.set(std::vector<std::uint8_t>(69, 0x55));
    EXPECT_EQ(message.message().size(), 69u);
    EXPECT_THROW(message.set(std::vector<std::uint8_t>(70, 0x55)), std::length_error);
    EXPECT_EQ(message.count(), 69);
}

// A raw count byte of 255 still yields a message view of only 69 bytes.
TEST(StagingMessageTest, AnOversizedCountNeverReadsPastTheMessage) {
    StagingMessage message;
    message.bytes[0] = 255;
    EXPECT_EQ(message.message().size(), 69u);
}

// The queue holds exactly 100 messages. The 101st is answered with Full and is not counted.
TEST(TransmitQueueTest, OneHundredMessagesWaitThenTheQueueIsFull) {
    TransmitQueue queue;
    for (int n = 1; n <= 100; ++n) ASSERT_EQ(queue.queueMessage(Numbered(n)), QueueResult::Queued);
    EXPECT_FALSE(queue.hasRoom());
    EXPECT_EQ(queue.queueMessage(Numbered(101)), QueueResult::Full);
    EXPECT_EQ(queue.count(), 100);
}

// Taking 30 and adding 30 more puts new entries after the point where the first hundred ended.
// Every message must still leave oldest first: 31 to 100, then 101 to 130.
TEST(TransmitQueueTest, MessagesLeaveOldestFirstAcrossTheWrap) {
    TransmitQueue queue;
    for (int n = 1; n <= 100; ++n) queue.queueMessage(Numbered(n));
    for (int n = 1; n <= 30; ++n) ASSERT_EQ(queue.takeOldest().bytes[4], n);
    for (int n = 101; n <= 130; ++n) ASSERT_EQ(queue.queueMessage(Numbered(n)), QueueResult::Queued);
    EXPECT_EQ(queue.count(), 100);
    for (int n = 31; n <= 130; ++n) ASSERT_EQ(queue.takeOldest().bytes[4], n % 256);
    EXPECT_TRUE(queue.empty());
}

// The count byte alone decides acceptance. An empty message (0) and a full one (69) are queued; 70
// and 255 are refused and leave the queue empty.
TEST(TransmitQueueTest, CountBytesAboveSixtyNineAreRefused) {
    struct Case { int count; QueueResult result; };
    for (const Case c : {Case{0, QueueResult::Queued}, Case{69, QueueResult::Queued},
                         Case{70, QueueResult::Refused}, Case{255, QueueResult::Refused}}) {
        TransmitQueue queue;
        StagingMessage message;
        message.bytes[0] = static_cast<std::uint8_t>(c.count);
        EXPECT_EQ(queue.queueMessage(message), c.result) << c.count;
        EXPECT_EQ(queue.count(), c.result == QueueResult::Queued ? 1 : 0) << c.count;
    }
}

// The queue copies all 70 bytes, including bytes[69] beyond the count. A later set on the caller's
// message changes neither the queued count of 4 nor that byte.
TEST(TransmitQueueTest, TheQueueKeepsItsOwnCopyOfAllSeventyBytes) {
    TransmitQueue queue;
    StagingMessage message = Numbered(1);
    message.bytes[69] = 0x42;
    queue.queueMessage(message);
    message.set(std::vector<std::uint8_t>{0x01});
    const StagingMessage queued = queue.takeOldest();
    EXPECT_EQ(queued.count(), 4);
    EXPECT_EQ(queued.bytes[69], 0x42);
}

}  // namespace
}  // namespace lumetra
