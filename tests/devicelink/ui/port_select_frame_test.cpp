// SPDX-License-Identifier: GPL-3.0-or-later
// Port discovery in fraSelctPort: slots probed through scripted ports and a real pseudo-terminal.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "devicelink/core/port_slots.h"
#include "devicelink/qt/qt_serial_port.h"
#include "devicelink/ui/port_select_frame.h"
#include "support/fake_serial_port.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// Builds the device path for a slot; slot 3 gives "/dev/fake3". The ports map and the script's
// outcome keys both use it, so they always name the same device.
QString FakeDevice(int slot) { return QStringLiteral("/dev/fake%1").arg(slot); }

// How opening each device turns out, and what became of every port the frame probed.
struct ProbeScript {
    // value() falls back to SerialPortError::None for a device missing from the map. That device's
    // open therefore succeeds.
    QMap<QString, SerialPortError> outcomes;  // devices not named here open
    // Each port the frame creates adds one record when it is destroyed. The record holds the last
    // device it was asked to open, its openCount() and whether it was still open.
    // DiscoveryNeverLeavesAProbedPortOpen expects opens to be 0 for a device with a scripted
    // failure and 1 otherwise.
    struct Probe {
        QString device;
        int opens = 0;
        bool openAtEnd = false;
    };
    // Records are appended in destruction order. The tests expect one record per slot, COM1 first,
    // so each probe port must be released before the next slot is tried.
    QList<Probe> probes;
};

class ScriptedPort : public FakeSerialPort {
public:
    // Holds a reference to the script, so the script must outlive every port the frame makes. The
    // fixture makes sure of this by declaring frame_ after script.
    explicit ScriptedPort(ProbeScript& script) : script_(script) {}
    // A probe is recorded only once the frame lets go of its port. A count of probes therefore
    // also counts released ports.
    ~ScriptedPort() override { script_.probes.append({tried_, openCount(), isOpen()}); }

    bool open(const QString& device, qint32 baud) override {
        tried_ = device;
        // The scripted error is armed before the base open runs, so that open fails with it.
        // tried_ is set first, so a failed open still records which device was probed.
        failOpens(script_.outcomes.value(device, SerialPortError::None));
        return FakeSerialPort::open(device, baud);
    }

private:
    ProbeScript& script_;
    QString tried_;
};

// Writes the lines joined by newlines, with no trailing newline, into the ports map file inside
// home. Writing again replaces the earlier map. If the file cannot be opened, ASSERT_TRUE fails
// the test and returns from this helper only.
void WritePortsMap(const testing::TempFolder& home, const QStringList& lines) {
    QFile file(QString::fromStdString((home / kPortsMapFileName).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join("\n").toUtf8());
}

// Produces "COM1=/dev/fake1" up to "COM<kPortSlotCount>=/dev/fake<kPortSlotCount>", one line per
// slot.
QStringList AllSlotsFake() {
    QStringList lines;
    for (int slot = 1; slot <= kPortSlotCount; ++slot) lines << QStringLiteral("COM%1=%2").arg(slot).arg(FakeDevice(slot));
    return lines;
}

// Reads the widget's own Window role. A free slot is expected to carry the application palette's
// Base colour in that role, which is what Normal() returns.
QColor Background(const QWidget* widget) { return widget->palette().color(QPalette::Window); }
QColor Normal() { return QApplication::palette().color(QPalette::Base); }
// kPaleYellow is expected for a port that reports InUse. kPaleRed is expected for DeviceNotFound,
// Other, or a slot with no device.
const QColor kPaleYellow(0xFF, 0xFF, 0xC0);
const QColor kPaleRed(0xFF, 0xC0, 0xC0);

// Runs `check` once discover() has begun its settling wait.
void WhileExamining(std::function<void()> check) { QTimer::singleShot(0, std::move(check)); }

// Starts a discovery and waits for its end: true when every slot was probed.
bool Discover(PortSelectFrame& frame, int currentPort) {
    QSignalSpy discovered(&frame, &PortSelectFrame::discovered);
    // discover() returns false when the frame refuses to start, for example while a discovery is
    // already running.
    if (!frame.discover(currentPort)) return false;
    if (discovered.isEmpty() && !discovered.wait(5000)) return false;
    // The signal's first argument is true when every slot was probed. It is false when cancel()
    // stopped the run.
    return discovered.takeFirst().at(0).toBool();
}

class PortSelect : public ::testing::Test {
protected:
    // The ports map is written before the frame exists. The frame is built lazily in frame(), so a
    // test can rewrite the map or the script before first use.
    PortSelect() { WritePortsMap(home, AllSlotsFake()); }

    PortSelectFrame& frame() {
        if (!frame_) {
            // The factory captures this, so every port the frame creates reports into this
            // fixture's script.
            frame_ = std::make_unique<PortSelectFrame>(HomeFolder(QString::fromStdString(home.path().string())),
                                                       [this] { return std::make_unique<ScriptedPort>(script); });
        }
        return *frame_;
    }
    // Object names are zero-based: slot n is "optPortNum(n-1)", so COM14 is optPortNum(13).
    QRadioButton* slot(int n) { return frame().findChild<QRadioButton*>(QStringLiteral("optPortNum(%1)").arg(n - 1)); }
    QLabel* caption() { return frame().findChild<QLabel*>("lblSelctPortCaption"); }
    bool discover(int currentPort) { return Discover(frame(), currentPort); }

    testing::TempFolder home;
    ProbeScript script;

private:
    // Declared after home and script, so it is destroyed before them, while the ports it created
    // can still write to the script.
    std::unique_ptr<PortSelectFrame> frame_;
};

struct SlotCase {
    SerialPortError outcome;
    QColor background;
    bool enabled;
};

TEST_F(PortSelect, EachSlotIsColouredAndEnabledByWhatOpeningItDid) {
    const QList<SlotCase> cases = {
        {SerialPortError::None, Normal(), true},
        {SerialPortError::InUse, kPaleYellow, false},
        {SerialPortError::DeviceNotFound, kPaleRed, false},
        {SerialPortError::Other, kPaleRed, false},
    };
    // The cases in COM1 ... COM4 (disabled before probing) and again in COM9 ... COM12.
    for (int i = 0; i < cases.size(); ++i) {
        // Each outcome goes to two slots: COM1–COM4 and COM9–COM12. The first eight slots start
        // every discovery disabled, so the second group is where a free port's enabled state can
        // show.
        script.outcomes[FakeDevice(i + 1)] = cases[i].outcome;
        script.outcomes[FakeDevice(i + 9)] = cases[i].outcome;
    }

    // Current port 1 is COM1, whose outcome is None, so it is free.
    ASSERT_TRUE(discover(1));

    for (int i = 0; i < cases.size(); ++i) {
        for (int n : {i + 1, i + 9}) {
            SCOPED_TRACE(slot(n)->text().toStdString());
            EXPECT_EQ(slot(n)->text(), QStringLiteral("COM%1").arg(n));
            EXPECT_FALSE(slot(n)->isHidden());
            EXPECT_EQ(Background(slot(n)), cases[i].background);
            EXPECT_EQ(slot(n)->isEnabled(), cases[i].enabled);
        }
    }
    // After probing, the caption must be back to "Available Ports" in the frame's normal text
    // colour. During examining it is "Examining Ports" in red.
    EXPECT_EQ(caption()->text(), "Available Ports");
    EXPECT_EQ(caption()->palette().color(QPalette::WindowText), frame().palette().color(QPalette::WindowText));
    EXPECT_FALSE(frame().examining());
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(PortSelect, TheConfiguredPortIsSelectedOnlyWhenFree) {
    // COM5 is configured and opens, so it is the only checked slot.
    ASSERT_TRUE(discover(5));
    for (int n = 1; n <= kPortSlotCount; ++n) EXPECT_EQ(slot(n)->isChecked(), n == 5) << n;

    // With COM12 configured but in use, no slot stays checked, including the COM5 chosen before.
    script.outcomes[FakeDevice(12)] = SerialPortError::InUse;
    ASSERT_TRUE(discover(12));
    for (int n = 1; n <= kPortSlotCount; ++n) EXPECT_FALSE(slot(n)->isChecked()) << n;
    EXPECT_EQ(Background(slot(12)), kPaleYellow);
}

TEST_F(PortSelect, AHeldPortKeepsItsEarlierStateBeyondTheFirstEight) {
    // The first run leaves COM9–COM16 enabled.
    ASSERT_TRUE(discover(1));
    script.outcomes[FakeDevice(3)] = SerialPortError::InUse;
    script.outcomes[FakeDevice(10)] = SerialPortError::InUse;
    // COM10 is in use this time yet stays enabled, because slots past the eighth keep their state
    // from the previous run. COM3 is disabled simply because of the reset at the start of each
    // discovery.
    ASSERT_TRUE(discover(1));
    EXPECT_FALSE(slot(3)->isEnabled());  // COM1 ... COM8 start every discovery disabled
    EXPECT_TRUE(slot(10)->isEnabled());
    EXPECT_EQ(Background(slot(10)), kPaleYellow);
}

TEST_F(PortSelect, EachSlotShowsItsDevice) {
    // With at least kPortSlotCount system ports, COM16 could be filled by a system port after its
    // map line is removed, and the "(none)" expectation would not hold.
    if (SystemSerialPorts().size() >= kPortSlotCount) GTEST_SKIP() << "every slot has a system port";
    QStringList lines = AllSlotsFake();
    // Drops the COM16 line, so slot 16 has no device.
    lines.removeLast();
    WritePortsMap(home, lines);
    ASSERT_TRUE(discover(1));
    // Device label names are zero-based like the slots: lblPortDevice(2) is COM3 and
    // lblPortDevice(15) is COM16.
    EXPECT_EQ(frame().findChild<QLabel*>("lblPortDevice(2)")->text(), FakeDevice(3));
    EXPECT_EQ(frame().findChild<QLabel*>("lblPortDevice(15)")->text(), "(none)");
    EXPECT_EQ(Background(slot(16)), kPaleRed);
    EXPECT_FALSE(slot(16)->isEnabled());
}

TEST_F(PortSelect, DiscoveryNeverLeavesAProbedPortOpen) {
    script.outcomes[FakeDevice(2)] = SerialPortError::InUse;
    script.outcomes[FakeDevice(7)] = SerialPortError::DeviceNotFound;
    ASSERT_TRUE(discover(1));
    // Exactly one port per slot, including the slots scripted to fail.
    ASSERT_EQ(script.probes.size(), kPortSlotCount);
    for (int n = 1; n <= kPortSlotCount; ++n) {
        const ProbeScript::Probe& probe = script.probes[n - 1];
        EXPECT_EQ(probe.device, FakeDevice(n));
        // A failed open counts 0 opens and a free device exactly 1. Every probe port must also end
        // closed.
        EXPECT_EQ(probe.opens, script.outcomes.contains(FakeDevice(n)) ? 0 : 1) << n;
        EXPECT_FALSE(probe.openAtEnd) << n;
    }
}

TEST_F(PortSelect, PressingAPortChoosesItAndHidesTheFrame) {
    ASSERT_TRUE(discover(1));
    QSignalSpy chosen(&frame(), &PortSelectFrame::portChosen);
    // A press alone, with no release, is expected to choose the port, emit its number, hide the
    // frame and leave the button checked but not down.
    QTest::mousePress(slot(14), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 14);
    EXPECT_TRUE(frame().isHidden());
    EXPECT_TRUE(slot(14)->isChecked());
    EXPECT_FALSE(slot(14)->isDown());
    EXPECT_FALSE(slot(1)->isChecked());
}

TEST_F(PortSelect, OkayAndAClickOnTheFrameHideIt) {
    // The first closer clicks Okay; the second clicks the frame itself at (2, 2). Neither may emit
    // portChosen.
    const QList<std::function<void(PortSelectFrame&)>> closers = {
        [](PortSelectFrame& f) { f.findChild<QPushButton*>("cmdSelctPortOkay")->click(); },
        [](PortSelectFrame& f) { QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(2, 2)); },
    };
    for (const auto& close : closers) {
        // Each loop pass discovers again, which is expected to show the frame again after the
        // previous closer hid it.
        ASSERT_TRUE(discover(1));
        QSignalSpy chosen(&frame(), &PortSelectFrame::portChosen);
        close(frame());
        EXPECT_TRUE(frame().isHidden());
        EXPECT_EQ(chosen.count(), 0);
    }
}

TEST_F(PortSelect, NothingReactsWhileExamining) {
    // From here on, a press on slot 9 would normally choose COM9. The check below shows that
    // examining blocks it.
    ASSERT_TRUE(discover(1));  // COM9 ... COM16 enabled from here on
    QSignalSpy chosen(&frame(), &PortSelectFrame::portChosen);
    bool checked = false;
    WhileExamining([&] {
        checked = true;
        EXPECT_TRUE(frame().examining());
        EXPECT_EQ(caption()->text(), "Examining Ports");
        EXPECT_EQ(caption()->palette().color(QPalette::WindowText), QColor(Qt::red));
        // While examining, COM1–COM8 are hidden and disabled.
        for (int n = 1; n <= 8; ++n) {
            EXPECT_TRUE(slot(n)->isHidden()) << n;
            EXPECT_FALSE(slot(n)->isEnabled()) << n;
        }
        EXPECT_EQ(script.probes.size(), kPortSlotCount);  // only the first discovery's
        QTest::mousePress(slot(9), Qt::LeftButton);
        QTest::mouseRelease(slot(9), Qt::LeftButton);
        frame().findChild<QPushButton*>("cmdSelctPortOkay")->click();
        QTest::mouseClick(&frame(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(frame().isHidden());
        EXPECT_FALSE(frame().discover(1));  // a second run does not start inside the first
    });
    ASSERT_TRUE(discover(1));
    EXPECT_TRUE(checked);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(script.probes.size(), 2 * kPortSlotCount);
}

// discover() returns at once: the frame probes from the program's own event loop, later.
TEST_F(PortSelect, DiscoveryReturnsAtOnceAndReportsItsEnd) {
    QSignalSpy discovered(&frame(), &PortSelectFrame::discovered);
    // discover() returns true at once, with the frame examining and visible but no slot probed
    // yet.
    ASSERT_TRUE(frame().discover(1));
    EXPECT_TRUE(frame().examining());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_TRUE(script.probes.isEmpty());
    ASSERT_TRUE(discovered.wait(5000));
    EXPECT_EQ(discovered.count(), 1);
    EXPECT_TRUE(discovered.at(0).at(0).toBool());
    EXPECT_EQ(script.probes.size(), kPortSlotCount);
    // Calling cancel() after the discovered signal has no effect: no second emission, and the
    // frame stays visible.
    frame().cancel();  // too late: every slot was probed
    EXPECT_EQ(discovered.count(), 1);
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(PortSelect, CancelStopsBeforeAnyProbe) {
    // Queued before discover(), so the cancel lands in the settling wait. The result is
    // discovered(false), no probes, examining cleared and the frame hidden.
    WhileExamining([&] { frame().cancel(); });
    EXPECT_FALSE(discover(1));
    EXPECT_TRUE(script.probes.isEmpty());
    EXPECT_FALSE(frame().examining());
    EXPECT_TRUE(frame().isHidden());
}

// The device end of a pseudo-terminal, kept open so that the slave can be opened.
class Pty {
public:
    // openpty() gives a master and a slave. The slave descriptor is closed at once and only its
    // path is kept. The master stays open for the object's life so the path can still be opened by
    // the ports under test.
    Pty() {
        int slave = -1;
        char name[256] = {};
        if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
        ::close(slave);
        device_ = QString::fromLocal8Bit(name);
    }
    ~Pty() { ::close(master_); }
    // Copying is deleted, so no two objects close the same master descriptor.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    const QString& device() const { return device_; }

private:
    int master_ = -1;
    QString device_;
};

TEST(PortSelectPseudoTerminal, RealPortsAreProbedThroughPortsMap) {
    testing::TempFolder home;
    Pty free;
    Pty held;
    QtSerialPort holder;
    // Holding the second pty open here makes the frame's probe of COM3 see it as in use.
    ASSERT_TRUE(holder.open(held.device(), 19200));
    QStringList lines = {QStringLiteral("COM2=%1").arg(free.device()), QStringLiteral("COM3=%1").arg(held.device())};
    // COM4–COM16 point to paths that do not exist.
    for (int n = 4; n <= kPortSlotCount; ++n) lines << QStringLiteral("COM%1=/dev/lumetra-no-such-port%1").arg(n);
    // COM1 comes last in the file, so the map must not depend on line order. Its missing device is
    // expected to show red and disabled.
    lines << QStringLiteral("COM1=/dev/lumetra-no-such-port1");
    WritePortsMap(home, lines);
    // The factory builds real serial ports instead of scripted ones, so the probes use the
    // pseudo-terminals themselves.
    PortSelectFrame frame(HomeFolder(QString::fromStdString(home.path().string())),
                          [] { return std::make_unique<QtSerialPort>(); });

    ASSERT_TRUE(Discover(frame, 2));

    auto slot = [&](int n) { return frame.findChild<QRadioButton*>(QStringLiteral("optPortNum(%1)").arg(n - 1)); };
    EXPECT_EQ(frame.findChild<QLabel*>("lblPortDevice(1)")->text(), free.device());
    EXPECT_TRUE(slot(2)->isEnabled());
    EXPECT_TRUE(slot(2)->isChecked());
    EXPECT_EQ(Background(slot(2)), Normal());
    EXPECT_FALSE(slot(3)->isEnabled());
    EXPECT_EQ(Background(slot(3)), kPaleYellow);
    EXPECT_FALSE(slot(1)->isEnabled());
    EXPECT_EQ(Background(slot(1)), kPaleRed);
    // The probe let the free port go again.
    QtSerialPort after;
    // Opening the free pty afterwards succeeds only if the probe closed it.
    EXPECT_TRUE(after.open(free.device(), 19200));
}

}  // namespace
}  // namespace lumetra
