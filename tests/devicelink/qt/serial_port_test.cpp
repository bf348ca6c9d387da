// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port over a real pseudo-terminal pair, and the in-memory fake that later tests use.
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "common/qt/home_folder.h"
#include "devicelink/qt/port_slot_resolver.h"
#include "devicelink/qt/qt_serial_port.h"
#include "support/fake_serial_port.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// A pseudo-terminal: the program opens the device end, the test plays the device on the other.
class PtyPair {
public:
    // The slave end is closed at once, since the port under test opens the device by name. The
    // master is made non-blocking, so receive's read returns at once when nothing has arrived.
    PtyPair() {
        int slave = -1;
        char name[256] = {};
        if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
        ::close(slave);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        device_ = QString::fromLocal8Bit(name);
    }
    ~PtyPair() { closeMaster(); }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const QString& device() const { return device_; }
    // Sets -1 after closing so a second call, or the destructor, does not close the descriptor
    // again. Closing the master plays a device that has gone away.
    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    // Fails the test unless the whole buffer is written in one call.
    void send(const QByteArray& bytes) { ASSERT_EQ(::write(master_, bytes.constData(), bytes.size()), bytes.size()); }
    // Waits until `count` bytes have arrived at this end, or gives up; returns what came.
    QByteArray receive(qsizetype count) {
        QByteArray got;
        // qWaitFor's result is discarded; the caller judges success by comparing the bytes
        // returned.
        static_cast<void>(QTest::qWaitFor([&] {
            char buffer[512];
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, n);
            return got.size() >= count;
        }));
        return got;
    }

private:
    int master_ = -1;
    QString device_;
};

// All 256 byte values, 0 to 255, in order.
QByteArray EveryByteValue() {
    QByteArray bytes;
    for (int value = 0; value < 256; ++value) bytes.append(static_cast<char>(value));
    return bytes;
}

// Runs each line test once for each baud in the instantiation below.
class QtSerialPortLine : public ::testing::TestWithParam<qint32> {
protected:
    PtyPair pty;
    QtSerialPort port;
};

TEST_P(QtSerialPortLine, BytesCrossUnchangedInBothDirections) {
    ASSERT_TRUE(port.open(pty.device(), GetParam()));
    EXPECT_EQ(port.error(), SerialPortError::None);

    // Every value, including CR, LF, XON and XOFF, goes out as it is: raw line, no handshaking.
    QByteArray out = EveryByteValue();
    ASSERT_TRUE(port.write(out));
    EXPECT_EQ(pty.receive(out.size()), out);

    QSignalSpy chunks(&port, &SerialPort::received);
    // Two full chunks plus four bytes. received is emitted once per full chunk of
    // kReceiveChunkBytes, so only two signals arrive here.
    QByteArray in = EveryByteValue().right(2 * kReceiveChunkBytes + 4);
    pty.send(in);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chunks.count() == 2; }));
    EXPECT_EQ(chunks.at(0).at(0).toByteArray(), in.left(kReceiveChunkBytes));
    EXPECT_EQ(chunks.at(1).at(0).toByteArray(), in.mid(kReceiveChunkBytes, kReceiveChunkBytes));

    // The four left over wait for the rest of their chunk.
    pty.send(QByteArray(kReceiveChunkBytes - 4, '\x5A'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chunks.count() == 3; }));
    // The third chunk starts with the four bytes held back from before.
    EXPECT_EQ(chunks.at(2).at(0).toByteArray(), in.right(4) + QByteArray(kReceiveChunkBytes - 4, '\x5A'));
}

INSTANTIATE_TEST_SUITE_P(Bauds, QtSerialPortLine, ::testing::Values(4800, 19200));

// Driving DTR and RTS on a pseudo-terminal must not raise an error or close the port. A write
// afterwards must still arrive intact.
TEST(QtSerialPort, ModemLinesOnAPseudoTerminalAreNoFault) {
    PtyPair pty;
    QtSerialPort port;
    QSignalSpy errors(&port, &SerialPort::errorOccurred);
    ASSERT_TRUE(port.open(pty.device(), 4800));
    port.setDtr(false);
    port.setRts(true);
    port.setDtr(true);
    port.setRts(false);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.error(), SerialPortError::None);
    EXPECT_EQ(errors.count(), 0);
    ASSERT_TRUE(port.write("\xA3\xBA\x14\x01\x71"));
    EXPECT_EQ(pty.receive(5), QByteArray("\xA3\xBA\x14\x01\x71"));
}

// Closing the master end gives exactly one DeviceGone, even after a further 200 ms. Afterwards
// writes fail and no bytes are pending.
TEST(QtSerialPort, OtherEndClosingClosesThePortAndIsReportedOnce) {
    PtyPair pty;
    QtSerialPort port;
    QSignalSpy errors(&port, &SerialPort::errorOccurred);
    ASSERT_TRUE(port.open(pty.device(), 4800));
    pty.closeMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.count() > 0; }));
    QTest::qWait(200);  // a notifier still firing on the dead line would report again here
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<SerialPortError>(), SerialPortError::DeviceGone);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.write("x"));
    EXPECT_EQ(port.bytesNotYetSent(), 0);
}

// A missing path gives DeviceNotFound. Opening a device another port holds gives InUse. Once the
// holder closes, the same open succeeds and clears the error.
TEST(QtSerialPort, OpenFailuresTellAbsentFromInUse) {
    QtSerialPort port;
    EXPECT_FALSE(port.open(QStringLiteral("/dev/lumetra-no-such-port"), 19200));
    EXPECT_EQ(port.error(), SerialPortError::DeviceNotFound);

    PtyPair pty;
    QtSerialPort holder;
    ASSERT_TRUE(holder.open(pty.device(), 19200));
    EXPECT_FALSE(port.open(pty.device(), 19200));
    EXPECT_EQ(port.error(), SerialPortError::InUse);
    EXPECT_FALSE(port.isOpen());

    holder.close();
    EXPECT_TRUE(port.open(pty.device(), 19200));
    EXPECT_EQ(port.error(), SerialPortError::None);
}

// While holding back, written bytes count as unsent and are missing from sent(). writes() keeps
// each write call separately. clear drops held bytes, so they never appear in sent() even when
// holding back stops.
TEST(FakeSerialPort, HeldBytesCountAsNotYetSentUntilTheyLeave) {
    FakeSerialPort port;
    ASSERT_TRUE(port.open(QStringLiteral("/dev/fake"), 4800));
    port.setHoldBack(true);
    ASSERT_TRUE(port.write("\x01\x02\x03"));
    ASSERT_TRUE(port.write("\x04"));
    EXPECT_EQ(port.bytesNotYetSent(), 4);
    EXPECT_TRUE(port.sent().isEmpty());

    port.sendHeld();
    EXPECT_EQ(port.bytesNotYetSent(), 0);
    EXPECT_EQ(port.sent(), QByteArray("\x01\x02\x03\x04"));
    EXPECT_EQ(port.writes(), (QList<QByteArray>{"\x01\x02\x03", "\x04"}));

    ASSERT_TRUE(port.write("\x05\x06"));
    port.clear();
    EXPECT_EQ(port.bytesNotYetSent(), 0);
    port.setHoldBack(false);
    EXPECT_EQ(port.sent(), QByteArray("\x01\x02\x03\x04"));
}

// failOpens makes every later open fail with the given error until it is reset with
// SerialPortError::None.
TEST(FakeSerialPort, RefusedOpenLeavesItClosedAndWritesFail) {
    FakeSerialPort port;
    port.failOpens(SerialPortError::InUse);
    EXPECT_FALSE(port.open(QStringLiteral("/dev/fake"), 19200));
    EXPECT_EQ(port.error(), SerialPortError::InUse);
    EXPECT_FALSE(port.write("x"));
    port.failOpens(SerialPortError::None);
    EXPECT_TRUE(port.open(QStringLiteral("/dev/fake"), 19200));
    EXPECT_EQ(port.error(), SerialPortError::None);
}

// DeviceGone closes the fake, drops its held bytes and emits errorOccurred only once, however
// often it is injected.
TEST(FakeSerialPort, DeviceGoneClosesAndIsReportedOnce) {
    FakeSerialPort port;
    QSignalSpy errors(&port, &SerialPort::errorOccurred);
    ASSERT_TRUE(port.open(QStringLiteral("/dev/fake"), 4800));
    port.setHoldBack(true);
    ASSERT_TRUE(port.write("abc"));
    port.injectError(SerialPortError::DeviceGone);
    port.injectError(SerialPortError::DeviceGone);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.bytesNotYetSent(), 0);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(port.error(), SerialPortError::DeviceGone);
}

// clear drops the partial "12345". From the eleven bytes that follow, one chunk of nine is emitted
// and the last two wait.
TEST(FakeSerialPort, ReceivedBytesComeInChunksAndClearDropsAPartOne) {
    FakeSerialPort port;
    QSignalSpy chunks(&port, &SerialPort::received);
    ASSERT_TRUE(port.open(QStringLiteral("/dev/fake"), 4800));
    port.receive("12345");
    port.clear();
    port.receive("abcdefghijk");
    ASSERT_EQ(chunks.count(), 1);
    EXPECT_EQ(chunks.at(0).at(0).toByteArray(), QByteArray("abcdefghi"));
}

// Ports.map holds lines such as COM3=<device> with CRLF endings; the junk line is skipped. Slot 3
// resolves to the pseudo-terminal and sits at index 2 of the 16 slots. Slot 17 resolves to an
// empty string, and the resolved name opens as a real port.
TEST(PortSlotResolver, PortsMapPointsASlotAtAPseudoTerminal) {
    testing::TempFolder folder;
    HomeFolder home(QString::fromStdString(folder.path().string()));
    PtyPair pty;
    QFile map(home.file(QStringLiteral("Ports.map")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(("junk\r\nCOM3=" + pty.device() + "\r\n").toUtf8());
    map.close();

    EXPECT_EQ(ResolvePortSlot(home, 3), pty.device());
    QStringList all = ResolvePortSlots(home);
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(all.at(2), pty.device());
    EXPECT_EQ(ResolvePortSlot(home, 17), QString());

    QtSerialPort port;
    EXPECT_TRUE(port.open(ResolvePortSlot(home, 3), 19200));
}

}  // namespace
}  // namespace lumetra
