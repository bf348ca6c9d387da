// SPDX-License-Identifier: GPL-3.0-or-later
// The device link over the in-memory port: what reaches the line, when, and what happens
// when the device goes away.
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "devicelink/core/live_messages.h"
#include "devicelink/core/sensor_frame.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/ui/adc_data_frame.h"
#include "support/fake_serial_port.h"

namespace lumetra {
namespace {

// Copies a message into a QByteArray, so it can be compared with what the fake port recorded.
QByteArray Bytes(const MessageBytes& message) {
    return QByteArray(reinterpret_cast<const char*>(message.data()), qsizetype(message.size()));
}

// The main tick with nothing but the link's duties. While `slowLine` is set, the line lets held
// bytes go only on every third tick, so the pump has to wait for it.
class LinkTicks : public TickDuties {
public:
    // Each timeout of the timer drives one RunTick pass, with the link's tick state and this
    // object as its duties.
    LinkTicks(DeviceLink& link, FakeSerialPort& port) : link_(link), port_(port) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { RunTick(link_.tickState(), *this, 10); });
    }
    // A 1 ms interval keeps ticks quick, so waits of tens of ticks end fast.
    void start() { timer_.start(1); }
    int queueCount() const override { return link_.queueCount(); }
    // `before` is taken before the held bytes are released, so bytes let go on this tick count as
    // line activity. A tick is also active while bytes still wait in the port, so lastLineTick
    // marks the end of the line's busy time.
    void pump() override {
        ++ticks;
        const qsizetype before = port_.sent().size();
        if (slowLine && ticks % 3 == 0) port_.sendHeld();
        link_.tick();
        if (port_.sent().size() != before || port_.bytesNotYetSent() > 0) lastLineTick = ticks;
    }

    // When set, held bytes are released only on every third tick.
    bool slowLine = false;
    int ticks = 0;
    int lastLineTick = 0;  // the last tick on which bytes went out or still waited

private:
    DeviceLink& link_;
    FakeSerialPort& port_;
    QTimer timer_;
};

// Members are built in declaration order. The port comes first, then the link that uses it, then
// the ticks that use both.
class DeviceLinkTest : public ::testing::Test {
protected:
    // Closes the port, and the ticks run until it is closed.
    void closeAndWait() {
        // closePort only begins closing; isOpen stays true until the running ticks finish it. The
        // wait gives up after 10 s.
        link.closePort();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !link.isOpen(); }, 10000));
    }

    FakeSerialPort* port = new FakeSerialPort;
    DeviceLink link{port, [] { return QStringLiteral("fake0"); }};
    LinkTicks ticks{link, *port};
};

// The end-of-live-control message is written when the port opens, and again when it closes, at the
// live speed.
const QByteArray kEndLive = Bytes(EndLiveControlMessage());

// At the live speed, opening sets 4800 baud, DTR low and RTS high. It emits portLocked once and
// queues the end of live control. Nothing is written until the first tick, and a second open
// neither reopens the port nor queues again.
TEST_F(DeviceLinkTest, OpeningForTheLiveLinkEndsLiveControlFirst) {
    QSignalSpy locked(&link, &DeviceLink::portLocked);
    link.setLinkSpeed(kLiveLinkSpeed);
    link.openPort();
    ASSERT_TRUE(port->isOpen());
    EXPECT_EQ(port->device(), "fake0");
    EXPECT_EQ(port->baud(), 4800);
    EXPECT_FALSE(port->dtr());
    EXPECT_TRUE(port->rts());
    ASSERT_EQ(locked.size(), 1);
    EXPECT_EQ(locked[0], (QVariantList{true, true}));
    EXPECT_EQ(link.queueCount(), 1);
    EXPECT_TRUE(port->sent().isEmpty());
    link.tick();
    EXPECT_EQ(port->sent(), QByteArray::fromHex("A3BA140171"));
    link.openPort();  // already open: nothing more
    EXPECT_EQ(port->openCount(), 1);
    EXPECT_EQ(link.queueCount(), 0);
}

// At the start speed the port opens at 19200 and no message is queued on opening or closing.
// portLocked goes out once for the open and once for the close.
TEST_F(DeviceLinkTest, AtTheStartSpeedOpenAndCloseSendNothingOfTheirOwn) {
    QSignalSpy locked(&link, &DeviceLink::portLocked);
    link.openPort();
    EXPECT_EQ(port->baud(), 19200);
    EXPECT_EQ(link.queueCount(), 0);
    ticks.start();
    closeAndWait();
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(port->sent().isEmpty());
    ASSERT_EQ(locked.size(), 2);
    EXPECT_EQ(locked[0], (QVariantList{true, false}));
    EXPECT_EQ(locked[1], (QVariantList{false, false}));
}

// A failed open emits no portLocked. Messages queued afterwards are dropped on the next tick
// without a single write to the port.
TEST_F(DeviceLinkTest, APortThatCannotOpenStaysClosedSilentlyAndDropsWhatIsQueued) {
    QSignalSpy locked(&link, &DeviceLink::portLocked);
    port->failOpens(SerialPortError::DeviceNotFound);
    link.setLinkSpeed(kLiveLinkSpeed);
    link.openPort();
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(locked.isEmpty());
    link.queueMessage(EndLiveControlMessage());
    link.queueMessage(EndLiveControlMessage());
    link.tick();
    EXPECT_EQ(link.queueCount(), 0);
    EXPECT_TRUE(port->writes().isEmpty());
}

// The line must carry the opening end of live control, 30 segment messages in order, then a
// closing end of live control. With the slow line, closing waits until every byte has gone. Then
// at least 10 further quiet ticks pass before the port closes with DTR high and RTS low.
TEST_F(DeviceLinkTest, ClosingLetsEveryQueuedMessageLeaveThenWaitsTenTicks) {
    link.setLinkSpeed(kLiveLinkSpeed);
    link.openPort();
    QByteArray expected = kEndLive;
    for (std::uint8_t i = 0; i < 30; ++i) {
        const std::uint8_t data[12] = {i, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, i};
        const MessageBytes message = FrameMessage(kLiveArea, kCmdRealtimeSegment, data);
        link.queueMessage(message);
        expected += Bytes(message);
    }
    expected += kEndLive;
    port->setHoldBack(true);
    ticks.slowLine = true;
    ticks.start();
    link.closePort();
    EXPECT_TRUE(link.isOpen());  // the ticks close it
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.isOpen(); }, 10000));
    EXPECT_EQ(port->sent(), expected);
    EXPECT_GE(ticks.ticks - ticks.lastLineTick, 10);
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(port->dtr());
    EXPECT_FALSE(port->rts());
    EXPECT_EQ(link.queueCount(), 0);
}

// With no timer running, closePort alone would never finish. closePortNow drops all five queued
// messages and closes without writing any.
TEST_F(DeviceLinkTest, ClosingNowEndsClosingAtOnce) {
    link.openPort();
    for (int i = 0; i < 5; ++i) link.queueMessage(EndLiveControlMessage());
    link.closePort();
    link.closePortNow();  // no timer runs: only closing now can end the closing
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(link.queueCount(), 0);
    EXPECT_TRUE(port->sent().isEmpty());
}

// The second DeviceGone produces no second deviceLost. The link is closed with its queue emptied,
// so the later tick and closePort write nothing. openPort afterwards opens the port again.
TEST_F(DeviceLinkTest, AVanishedDeviceClosesDropsTheQueueAndIsReportedOnce) {
    QSignalSpy lost(&link, &DeviceLink::deviceLost);
    QSignalSpy locked(&link, &DeviceLink::portLocked);
    link.setLinkSpeed(kLiveLinkSpeed);
    link.openPort();
    link.queueMessage(EndLiveControlMessage());
    port->injectError(SerialPortError::DeviceGone);
    port->injectError(SerialPortError::DeviceGone);
    EXPECT_EQ(lost.size(), 1);
    EXPECT_EQ(locked.last(), (QVariantList{false, true}));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.queueCount(), 0);
    link.tick();
    link.closePort();  // closed already: returns at once
    EXPECT_TRUE(port->writes().isEmpty());
    link.openPort();  // the device may come back
    EXPECT_TRUE(link.isOpen());
}

// Each pass uses a fresh port and link. The frame first arrives whole, then again split after five
// bytes. The reading is reported once; only with forwarding is the frame queued and written on the
// next tick.
TEST_F(DeviceLinkTest, ReceivedFramesAreReportedAndForwardedOnlyWhenAsked) {
    const SensorFrame frame = EncodeSensorFrame(3, 0x1234, 7);
    const QByteArray frameBytes(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    for (bool forward : {false, true}) {
        SCOPED_TRACE(forward);
        FakeSerialPort* port = new FakeSerialPort;
        DeviceLink link(port, [] { return QStringLiteral("fake0"); });
        link.setForwarding(forward);
        QSignalSpy readings(&link, &DeviceLink::sensorReading);
        link.openPort();
        // The newest frame is decoded once the next one's header follows it.
        port->receive(frameBytes);
        port->receive(frameBytes.left(5));
        port->receive(frameBytes.mid(5));
        ASSERT_EQ(readings.size(), 1);
        EXPECT_EQ(readings[0], (QVariantList{3, 0x1234}));
        EXPECT_EQ(link.queueCount(), forward ? 1 : 0);
        link.tick();
        EXPECT_EQ(port->sent(), forward ? frameBytes : QByteArray());
    }
}

// All 150 messages are accepted, even though hasRoom is already false. Ticks stay at 0 because the
// QTimer fires only once the event loop runs inside qWaitFor. Closing then sends all 150 in order,
// over at least 50 ticks.
TEST_F(DeviceLinkTest, AFullQueueHoldsTheSenderNeverAndMessagesWaitInLineForTheTimer) {
    link.openPort();
    ticks.start();
    QByteArray expected;
    for (int i = 0; i < 150; ++i) {
        const std::uint8_t data[2] = {std::uint8_t(i >> 8), std::uint8_t(i)};
        const MessageBytes message = FrameMessage(kUploadArea, kCmdSetAddress, data);
        link.queueMessage(message);
        expected += Bytes(message);
    }
    EXPECT_EQ(ticks.ticks, 0);
    EXPECT_EQ(link.queueCount(), 150);
    EXPECT_FALSE(link.hasRoom());
    closeAndWait();
    EXPECT_GE(ticks.ticks, 50);
    EXPECT_EQ(port->sent(), expected);
}

// Reopening while closing cancels the close and keeps the same port. The line carries three ends
// of live control, and portLocked fires only once. Closing and reopening at another speed reopens
// at once at 19200, adding two portLocked signals.
TEST_F(DeviceLinkTest, OpeningAgainWhileClosingKeepsThePortAndSendsWhatBothWouldHave) {
    QSignalSpy locked(&link, &DeviceLink::portLocked);
    link.setLinkSpeed(kLiveLinkSpeed);
    link.openPort();
    link.closePort();
    link.openPort();
    EXPECT_FALSE(link.closing());
    ticks.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.ticks > 30; }, 10000));
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(port->openCount(), 1);
    EXPECT_EQ(port->sent(), kEndLive + kEndLive + kEndLive);
    EXPECT_EQ(locked.size(), 1);
    // At another speed the port closes at once and opens anew.
    link.closePort();
    link.setLinkSpeed(kStartLinkSpeed);
    link.openPort();
    EXPECT_EQ(port->openCount(), 2);
    EXPECT_EQ(port->baud(), 19200);
    EXPECT_EQ(locked.size(), 3);
}

// Upload messages numbered 0 to count - 1.
std::vector<MessageBytes> NumberedMessages(int count) {
    std::vector<MessageBytes> messages;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t data[2] = {0, std::uint8_t(i)};
        messages.push_back(FrameMessage(kUploadArea, kCmdSetAddress, data));
    }
    return messages;
}

// Once the first message's held bytes are released it counts as sent. discardUnsent then empties
// the queue and the port's unsent bytes, but the port stays open. The count stays at 1 and only
// the first message ever reaches the line.
TEST_F(DeviceLinkTest, SentMessagesCountOnlyOnceTheirLastByteHasLeft) {
    const std::vector<MessageBytes> messages = NumberedMessages(3);
    link.openPort();
    port->setHoldBack(true);
    for (const MessageBytes& message : messages) link.queueMessage(message);
    link.tick();
    EXPECT_EQ(link.messagesSent(), 0);  // written, but still in the port
    port->sendHeld();
    EXPECT_EQ(link.messagesSent(), 1);
    link.tick();
    EXPECT_EQ(link.messagesSent(), 1);
    // Discarding drops the message on its way and the one still queued; the port stays open.
    link.discardUnsent();
    EXPECT_EQ(link.queueCount(), 0);
    EXPECT_EQ(port->bytesNotYetSent(), 0);
    EXPECT_EQ(link.messagesSent(), 1);
    link.tick();
    link.tick();
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(port->sent(), Bytes(messages[0]));
    EXPECT_EQ(link.messagesSent(), 1);
}

// After the second tick the pump holds the second message until the port is empty. Discarding must
// drop that held message too, or the next tick would write it.
TEST_F(DeviceLinkTest, DiscardingDropsAMessageThePumpHoldsForTheNextTick) {
    const std::vector<MessageBytes> messages = NumberedMessages(2);
    link.openPort();
    port->setHoldBack(true);
    link.queueMessage(messages[0]);
    link.queueMessage(messages[1]);
    link.tick();
    link.tick();  // the second message is taken and waits for the port
    port->sendHeld();  // now the port is empty: the pump would write it on the next tick
    link.discardUnsent();
    port->setHoldBack(false);
    link.tick();
    EXPECT_EQ(port->sent(), Bytes(messages[0]));
    EXPECT_EQ(link.messagesSent(), 1);
}

// sentEverything turns true only when the queue is empty and every byte has left the slow line.
// Queuing another message makes it false at once.
TEST_F(DeviceLinkTest, EverythingIsSentOnlyOnceEveryMessageHasLeftTheLine) {
    const std::vector<MessageBytes> messages = NumberedMessages(5);
    link.openPort();
    port->setHoldBack(true);
    ticks.slowLine = true;
    ticks.start();
    QByteArray expected;
    for (const MessageBytes& message : messages) {
        link.queueMessage(message);
        expected += Bytes(message);
    }
    EXPECT_FALSE(link.sentEverything());
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.sentEverything(); }, 10000));
    EXPECT_EQ(port->sent(), expected);
    EXPECT_EQ(link.messagesSent(), 5);
    EXPECT_TRUE(link.isOpen());
    // A message still on its way is not sent.
    ticks.slowLine = false;
    link.queueMessage(messages[0]);
    EXPECT_FALSE(link.sentEverything());
}

// With a 10 s timeout, a line that keeps moving, even every third tick, reports nothing. With 1 ms
// and a stalled line, writeTimedOut fires once and stays at one over the next five ticks. After
// sendHeld lets the stuck message go, the next stalled message is reported again.
TEST_F(DeviceLinkTest, ALineThatStopsTakingBytesIsReportedOnceAfterTheWriteTimeout) {
    QSignalSpy timedOut(&link, &DeviceLink::writeTimedOut);
    link.openPort();
    port->setHoldBack(true);
    ticks.start();
    // While the line moves, however slowly, nothing is reported.
    ticks.slowLine = true;
    link.setWriteTimeout(std::chrono::seconds(10));
    for (const MessageBytes& message : NumberedMessages(20)) link.queueMessage(message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.sentEverything(); }, 20000));
    EXPECT_TRUE(timedOut.isEmpty());
    // A line that takes nothing more is.
    ticks.slowLine = false;
    link.setWriteTimeout(std::chrono::milliseconds(1));
    link.queueMessage(NumberedMessages(1)[0]);
    ASSERT_TRUE(timedOut.wait(10000));
    const int ticksAtTimeout = ticks.ticks;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.ticks > ticksAtTimeout + 5; }, 10000));
    EXPECT_EQ(timedOut.size(), 1);
    // Once the line has taken the message, the next one that stops is reported anew, even
    // when the pump writes it in the same tick.
    link.queueMessage(NumberedMessages(1)[0]);
    port->sendHeld();
    ASSERT_TRUE(timedOut.wait(10000));
    EXPECT_EQ(timedOut.size(), 2);
}

// Without setWriteTimeout, a message stuck in the port raises no writeTimedOut over 20 ticks.
TEST_F(DeviceLinkTest, WithoutAWriteTimeoutAStoppedLineIsNeverReported) {
    QSignalSpy timedOut(&link, &DeviceLink::writeTimedOut);
    link.openPort();
    port->setHoldBack(true);
    link.queueMessage(NumberedMessages(1)[0]);
    ticks.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.ticks > 20; }, 10000));
    EXPECT_TRUE(timedOut.isEmpty());
}

// The parser returns nothing for the first frame; it is accepted once the second follows. refresh
// paints channels read since the last refresh in WindowText and the others in the Button colour,
// then clears their freshness. So a second refresh fades channel 2 too.
TEST(AdcDataFrameTest, OnlyChannelsReadSinceTheLastRefreshShowTheirValue) {
    AdcDataFrame frame;
    ReceiveParser parser;
    const SensorFrame reading = EncodeSensorFrame(2, 321, 0);
    parser.parseReceivedBytes(reading, false);
    const std::vector<AcceptedFrame> accepted = parser.parseReceivedBytes(reading, false);
    ASSERT_EQ(accepted.size(), 1u);
    frame.showReading(accepted[0].channel, accepted[0].value);
    auto* input = frame.findChild<QLabel*>("ADCInput(2)");
    auto* silent = frame.findChild<QLabel*>("ADCInput(0)");
    ASSERT_TRUE(input && silent);
    EXPECT_EQ(input->text(), "321");
    const QPalette& normal = QApplication::palette();
    frame.refresh(parser);
    EXPECT_EQ(input->palette().color(QPalette::WindowText), normal.color(QPalette::WindowText));
    EXPECT_EQ(silent->palette().color(QPalette::WindowText), normal.color(QPalette::Button));
    EXPECT_FALSE(parser.sensorFresh(2));
    frame.refresh(parser);  // nothing new: the old value fades into the background
    EXPECT_EQ(input->palette().color(QPalette::WindowText), normal.color(QPalette::Button));
}

}  // namespace
}  // namespace lumetra
