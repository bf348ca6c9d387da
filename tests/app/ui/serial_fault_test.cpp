// SPDX-License-Identifier: GPL-3.0-or-later
// Faults on the serial line, end to end over a pseudo-terminal: the device goes away in the
// middle of a live run, a session upload and a firmware upload, and the device floods the
// line. The program reports a loss once, stays responsive, does not spin and is left with
// an empty queue.
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <thread>

#include "devicelink/core/sensor_frame.h"
#include "devicelink/qt/device_link.h"
#include "firmware/core/srecord_convert.h"
#include "firmware/core/srecord_image.h"
#include "support/file_manager_answer.h"
#include "support/simulated_device_window.h"
#include "support/srecord_lines.h"
#include "tool_commands.h"

namespace lumetra::test {
namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class SerialFaultTest : public SimulatedDeviceWindowTest {
protected:
    // The device vanishes `afterMs` into whatever runs next.
    void loseDeviceAfter(int afterMs) {
        QTimer::singleShot(afterMs, window.get(), [this] { device.reset(); });
    }
    // The device vanishes once an upload has pushed some of its messages.
    void loseDeviceMidUpload() {
        auto* watch = new QTimer(window.get());
        QObject::connect(watch, &QTimer::timeout, window.get(), [this, watch] {
            const UploadProgress& upload = window->link().tickState().upload;
            if (!upload.active || upload.pushed < 10) return;
            device.reset();
            watch->deleteLater();
        });
        watch->start(2);
    }
    // One "ERROR!" for the loss, nothing left queued, the port closed, and an idle second
    // costs far less than a second of processor time.
    void expectLossHandled() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.asked.isEmpty(); }, 5000));
        QTest::qWait(300);
        int errors = 0;
        for (const MessageRequest& r : boxes.asked) errors += r.title == "ERROR!";
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->link().queueCount() == 0; }, 2000));
        EXPECT_FALSE(window->link().isOpen());
        const double before = CpuSeconds();
        QTest::qWait(1000);
        EXPECT_LT(CpuSeconds() - before, 0.5);
    }
    std::string dirFile(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(SerialFaultTest, TheDeviceGoesAwayDuringALiveRun) {
    clickRealtimeSwitch();
    find<QPushButton>("cmdRT(1)")->click();  // "Run Session"
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("fraProgBar1")->isVisible(); }, 2000));
    loseDeviceAfter(100);
    expectLossHandled();
    EXPECT_FALSE(window->link().tickState().run.active);
}

TEST_F(SerialFaultTest, TheDeviceGoesAwayDuringASessionUpload) {
    std::ostringstream out, err;
    ASSERT_EQ(RunTool({"new", "1600", dirFile("Long.LM2")}, out, err), 0);
    boxes.answers = {MessageAnswer::Yes};  // overwrite the primary session data
    WorkInFileManager([&](FileManager& fm) {
        Press(fm, "cmdFileOption");
        fm.showFolder(dir.path());
        ChooseFile(fm, "Long.LM2");
        Press(fm, "cmdAdd2List");
        loseDeviceMidUpload();
        Press(fm, "cmdSendPrimary");
        waitForUpload();
    });
    action("mnuSeshnUtes")->trigger();
    expectLossHandled();
}

TEST_F(SerialFaultTest, TheDeviceGoesAwayDuringAFirmwareUpload) {
    std::string text = testing::kS0Line;
    for (std::uint32_t a = SectionStart(1); a < 0xB000; a += 32)
        text += testing::SRecordLine('1', static_cast<std::uint16_t>(a), testing::Bytes(32, std::uint8_t(a >> 5)));
    for (int section = 2; section <= 8; ++section)  // data at 0xF600 ends the image
        text += testing::SRecordLine('1', static_cast<std::uint16_t>(SectionStart(section)), testing::Bytes(32));
    const SRecordConversion image =
        ConvertSRecords(text, ".sx", [](const MisalignedLine&) { return AlignmentAnswer::Abort; });
    ASSERT_TRUE(image.ok()) << image.error;
    QFile file(dir.filePath("code.lqs"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(EncodeImage(image.records)));
    file.close();
    WorkInFileManager([&](FileManager& fm) {
        fm.showFolder(dir.path());
        ChooseFile(fm, "code.lqs");
        loseDeviceMidUpload();
        Press(fm, "cmdFileOption");  // "UpLoad Code"
        waitForUpload();
    });
    action("mnuUpLoadData")->trigger();
    expectLossHandled();
}

TEST_F(SerialFaultTest, AFloodOfNoiseAndSensorFramesLeavesTheWindowResponsive) {
    openAdcView();
    clickRealtimeSwitch();
    received();
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::thread flood([&] {
        std::mt19937 random(7);
        std::vector<std::uint8_t> noise(512);
        for (int step = 1; !stop; ++step) {
            for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
            device->send(noise);
            // A reading is taken once the next frame follows it, as the sensor unit sends them.
            const SensorFrame frame = EncodeSensorFrame(0, std::uint16_t(step % 1000 + 1), 0);
            device->send(frame);
            device->send(frame);
        }
        done = true;
    });
    const QString before = find<QLabel>("ADCInput(0)")->text();
    for (int second = 0; second < 10; ++second) {
        // The window keeps taking edits and its timers keep firing while the flood goes on.
        typeField(1, QString::number(10 + second));
        bool fired = false;
        QTimer::singleShot(100, [&] { fired = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000)) << second;
        QTest::qWait(800);
    }
    stop = true;
    // The flood's last write may wait for the window to read the line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(done); }, 5000));
    flood.join();
    EXPECT_NE(find<QLabel>("ADCInput(0)")->text(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->link().queueCount() == 0; }, 2000));
    clickRealtimeSwitch();
    EXPECT_TRUE(boxes.asked.isEmpty());
}

}  // namespace
}  // namespace lumetra::test
