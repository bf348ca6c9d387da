// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated device as a serial port: bytes leave at the line rate, reach the device
// model as they arrive, and the device's sensor frames come back.
#include "devicelink/qt/simulated_serial_port.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "devicelink/core/live_messages.h"
#include "devicelink/core/sensor_frame.h"
#include "devicelink/qt/device_link.h"

namespace lumetra {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

QByteArray Bytes(const MessageBytes& message) {
    return QByteArray(reinterpret_cast<const char*>(message.data()), qsizetype(message.size()));
}

class SimulatedSerialPortTest : public ::testing::Test {
protected:
    SimTime time{0};
    SimulatedSerialPort port{[this] { return time; }};
};

// Ten bits a byte: 2083 µs a byte at 4800 baud, 521 µs at 19200.
TEST_F(SimulatedSerialPortTest, LetsBytesLeaveAtTheLineRateOfTheOpenedSpeed) {
    struct Case {
        qint32 baud;
        SimTime at;
        qint64 unsent;
    };
    for (const Case& c : {Case{4800, microseconds(2082), 17}, Case{4800, microseconds(2083), 16},
                          Case{4800, milliseconds(20), 8}, Case{4800, microseconds(35416), 1},
                          Case{4800, microseconds(35417), 0}, Case{19200, milliseconds(5), 8},
                          Case{19200, microseconds(8854), 0}}) {
        time = SimTime{0};
        port.close();
        ASSERT_TRUE(port.open(kSimulatedPortName, c.baud));
        ASSERT_TRUE(port.write(QByteArray(17, '\0')));
        EXPECT_EQ(port.bytesNotYetSent(), 17);
        time = c.at;
        EXPECT_EQ(port.bytesNotYetSent(), c.unsent)
            << c.baud << " baud at " << c.at.count() << " us";
    }
}

TEST_F(SimulatedSerialPortTest, TheDeviceGetsEachMessageWhenItsLastByteIsThrough) {
    ASSERT_TRUE(port.open(kSimulatedPortName, 4800));
    QSignalSpy changed(&port, &SimulatedSerialPort::deviceChanged);
    port.write(Bytes(EndLiveControlMessage()));  // 5 bytes, through at 10.4 ms
    port.write(Bytes(EndLiveControlMessage()));  // queued behind it: through 10.4 ms later
    time = milliseconds(15);
    port.advance();
    ASSERT_EQ(port.model().history().size(), 1u);
    EXPECT_EQ(port.model().history()[0].at, microseconds(10417));
    time = milliseconds(30);
    port.advance();
    ASSERT_EQ(port.model().history().size(), 2u);
    EXPECT_EQ(port.model().history()[1].at, microseconds(20834));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(SimulatedSerialPortTest, ClosingOrClearingDropsWhatIsStillOnTheWayButNotWhatIsThrough) {
    ASSERT_TRUE(port.open(kSimulatedPortName, 4800));
    port.write(Bytes(EndLiveControlMessage()));
    port.clear();
    EXPECT_EQ(port.bytesNotYetSent(), 0);
    port.write(Bytes(EndLiveControlMessage()));
    time = milliseconds(11);  // through, but not yet handed on by the port's timer
    port.write(Bytes(EndLiveControlMessage()));
    port.close();
    time = milliseconds(100);
    port.advance();
    EXPECT_EQ(port.model().history().size(), 1u);
    EXPECT_FALSE(port.write("x"));
    EXPECT_FALSE(port.open(kSimulatedPortName, 0));
}

TEST_F(SimulatedSerialPortTest, SendsTheSensorReadingsBackAsTheSensorUnitWould) {
    ASSERT_TRUE(port.open(kSimulatedPortName, 4800));
    QSignalSpy received(&port, &SerialPort::received);
    port.sensors().setMode(SensorMode::Steady);
    port.advance();
    ASSERT_EQ(received.count(), kSensorChannelCount);
    SensorFrame frame{};
    const QByteArray chunk = received[1][0].toByteArray();
    std::copy(chunk.begin(), chunk.end(), frame.begin());
    const auto reading = DecodeSensorFrame(frame);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->channel, 1);
    port.advance();  // the next readings come a period later
    EXPECT_EQ(received.count(), kSensorChannelCount);
    time = SensorSimulation::kPeriod;
    port.advance();
    EXPECT_EQ(received.count(), 2 * kSensorChannelCount);
}

// Counts the timer events of every object while it lives: each is a wake-up of the program.
class WakeUps : public QObject {
public:
    WakeUps() { QCoreApplication::instance()->installEventFilter(this); }
    ~WakeUps() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++count;
        return false;
    }
};

// On the port's own clock: the port hands a message on by itself once its last byte is
// through, and otherwise sleeps, waking only for the sensors' frames.
TEST(SimulatedSerialPortWakeUps, ComeOnlyWhenAMessageIsThroughOrSensorFramesAreDue) {
    SimulatedSerialPort port;
    ASSERT_TRUE(port.open(kSimulatedPortName, 4800));
    QSignalSpy changed(&port, &SimulatedSerialPort::deviceChanged);
    QSignalSpy received(&port, &SerialPort::received);
    WakeUps idle;
    QTest::qWait(300);
    EXPECT_EQ(idle.count, 0);

    port.write(Bytes(EndLiveControlMessage()));  // through after 10.4 ms
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(port.model().messagesReceived(), 1u);
    EXPECT_LE(port.model().history()[0].at, port.now());

    WakeUps sensing;
    port.setSensorMode(SensorMode::Steady);
    QTest::qWait(1200);  // the first frames at once, then one period's every 500 ms
    EXPECT_GE(received.count(), 2 * kSensorChannelCount);
    EXPECT_LE(sensing.count, received.count() / kSensorChannelCount + 1);
}

// The link's pump waits for the line: a message goes only when the one before it is through.
TEST(SimulatedSerialPortLink, ThePumpWaitsForTheLineBeforeTheNextMessage) {
    SimTime time{0};
    auto* port = new SimulatedSerialPort([&time] { return time; });
    DeviceLink link(port, [] { return kSimulatedPortName; });
    link.setLinkSpeed(kLiveLinkSpeed);
    link.openPort();  // queues the end of live control
    link.queueMessage(EndLiveControlMessage());
    link.tick();
    EXPECT_EQ(link.queueCount(), 1);
    link.tick();  // the first message is still on the line
    EXPECT_EQ(link.queueCount(), 1);
    EXPECT_EQ(port->bytesNotYetSent(), 5);
    time = milliseconds(11);
    link.tick();
    EXPECT_EQ(link.queueCount(), 0);
    time = milliseconds(30);
    port->advance();
    EXPECT_EQ(port->model().messagesReceived(), 2u);
}

}  // namespace
}  // namespace lumetra
