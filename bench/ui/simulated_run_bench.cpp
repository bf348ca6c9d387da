// SPDX-License-Identifier: GPL-3.0-or-later
// The editor running a session on the simulated Lumetra with the device view open: the run's
// steps, the pump's waits for the line at 4800 baud and the view's refresh must leave the
// processor nearly idle. Reports CPU time against wall time (target: under 5 %), and the
// timer events the program's objects got per second of the run: each one is a wake-up of
// the process.
#include <benchmark/benchmark.h>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <ctime>

#include "app/ui/main_window.h"
#include "common/qt/fs_path.h"
#include "common/ui/message_boxes.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/simulated_serial_port.h"
#include "devicelink/ui/port_select_frame.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

constexpr int kSegments = 12;  // of half a second each, with a biofeedback pair among them

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class OkayToAll : public MessageBoxes {
public:
    MessageAnswer ask(const MessageRequest&) override { return MessageAnswer::Ok; }
};

// Counts the timer events of every object but the benchmark's own.
class TimerEventCount : public QObject {
public:
    explicit TimerEventCount(const QObject& own) : own_(own) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerEventCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    long long count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched != &own_) ++count;
        return false;
    }

private:
    const QObject& own_;
};

// Lets the window work until `done`, looking every 100 ms; returns the timer events the
// program got meanwhile.
long long WaitUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer look;
    TimerEventCount events(look);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    look.start(100);
    loop.exec();
    return events.count;
}

void BM_SessionRunOnSimulatedDeviceCpuShare(benchmark::State& state) {
    QTemporaryDir dir;
    std::vector<SegmentRecord> records(kSegments, DefaultSegment('.'));
    for (SegmentRecord& r : records) r.setSegTime(" 0:00.5");
    RecodeSession(records);
    records[4].KindFlags = 0x20;
    records[5].KindFlags = 0x40;
    const QString session = dir.filePath("Run.LM2");
    WriteSession(ToFsPath(session), records);

    OkayToAll boxes;
    MainWindow window(HomeFolder(dir.filePath("home")), boxes);
    if (!window.load()) return state.SkipWithError("the window did not start");
    window.show();
    window.openSession(session);
    window.findChild<QAction*>("mnuSegRepeatDelay")->trigger();
    window.findChild<QCheckBox*>("chkNoRepeat")->setChecked(true);
    window.findChild<QPushButton*>("cmdRptSegOkay")->click();
    window.findChild<QAction*>("mnuSetCommPort")->trigger();
    const auto* ports = window.findChild<PortSelectFrame*>("fraSelctPort");
    WaitUntil([ports] { return !ports->examining(); });  // the ports are probed first
    emit window.findChild<QAbstractButton*>("optSimulatedPort")->pressed();  // the view opens
    QTest::mouseClick(window.findChild<QWidget*>("lblFakeToolBar(11)"), Qt::LeftButton);
    const RunPacing& run = window.link().tickState().run;

    double cpuShare = 0;
    double wakeUps = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        window.findChild<QPushButton*>("cmdRT(1)")->click();  // Run Session
        const long long timerEvents = WaitUntil([&run] { return !run.active; });
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        cpuShare = cpu / wall;
        wakeUps = double(timerEvents) / wall;
    }
    state.counters["cpu_share_percent"] = cpuShare * 100;
    state.counters["wakeups_per_second"] = wakeUps;
    const std::size_t received = window.simulatedPort().model().messagesReceived();
    state.counters["messages_received"] = double(received);
    if (received < kSegments + 2) state.SkipWithError("the run did not reach the device");
}
BENCHMARK(BM_SessionRunOnSimulatedDeviceCpuShare)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lumetra
