// The editor running a session on the simulated Lumetra with the device view open: the run's
// steps, the pump's waits for the line at 4800 baud and the view's refresh must leave the
// processor nearly idle. Reports CPU time against wall time (target: under 5 %).
#include <benchmark/benchmark.h>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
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

// Lets the window work until `done`, looking every 100 ms.
void WaitUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    look.start(100);
    loop.exec();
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
    emit window.findChild<QAbstractButton*>("optSimulatedPort")->pressed();  // the view opens
    QTest::mouseClick(window.findChild<QWidget*>("lblFakeToolBar(11)"), Qt::LeftButton);
    const RunPacing& run = window.link().timerState().run;

    double cpuShare = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        window.findChild<QPushButton*>("cmdRT(1)")->click();  // Run Session
        WaitUntil([&run] { return !run.RunActive; });
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        cpuShare = cpu / wall;
    }
    state.counters["cpu_share_percent"] = cpuShare * 100;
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
