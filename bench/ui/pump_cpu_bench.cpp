// SPDX-License-Identifier: GPL-3.0-or-later
// A long upload through the transmit queue and the timer pump to a pseudo-terminal, at the
// fastest transfer rate: the waits must yield, so the process uses a small share of one
// core while the link drains. Reports CPU time against wall time (target: under 10 %).
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

#include "devicelink/core/upload_messages.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/qt_serial_port.h"

namespace lumetra {
namespace {

constexpr int kBlocks = 300;
constexpr int kFastestTickMs = 10;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The device's end of the line: reads and discards everything, counting the bytes.
class PtyDevice {
public:
    PtyDevice() {
        std::array<char, 256> name{};
        if (openpty(&master_, &slave_, name.data(), nullptr, nullptr) != 0)
            throw std::runtime_error("no pseudo-terminal");
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        path_ = QString::fromLocal8Bit(name.data());
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            std::array<char, 4096> buffer{};
            for (ssize_t n; (n = ::read(master_, buffer.data(), buffer.size())) > 0;) received += n;
        });
    }
    ~PtyDevice() {
        notifier_.reset();
        ::close(slave_);
        ::close(master_);
    }
    const QString& path() const { return path_; }
    qint64 received = 0;

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Timer1 with only the link's duties.
class PumpOnly : public TickDuties {
public:
    explicit PumpOnly(DeviceLink& link) : link_(link) {}
    int queueCount() const override { return link_.queueCount(); }
    void pump() override { link_.tick(); }

private:
    DeviceLink& link_;
};

void BM_UploadThroughPumpCpuShare(benchmark::State& state) {
    PtyDevice device;
    DeviceLink link(new QtSerialPort, [&device] { return device.path(); });
    PumpOnly duties(link);
    QTimer timer1;
    QObject::connect(&timer1, &QTimer::timeout,
                     [&] { RunTick(link.tickState(), duties, kFastestTickMs); });
    std::array<std::uint8_t, 64> block{};
    const MessageBytes message = DataBlockMessage(block);
    double cpuShare = 0;
    for (auto _ : state) {
        timer1.start(kFastestTickMs);
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        link.openPort();
        for (int i = 0; i < kBlocks; ++i) link.queueMessage(message);
        // The port closes once everything queued has left, on the timer's ticks.
        link.closePort();
        QTest::qWaitFor([&link] { return !link.isOpen(); }, 120000);
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        timer1.stop();
        state.SetIterationTime(wall);
        cpuShare = cpu / wall;
    }
    state.counters["cpu_share_percent"] = cpuShare * 100;
    state.counters["bytes_received"] = double(device.received);
    if (device.received < qint64(kBlocks) * qint64(message.size()))
        state.SkipWithError("not every block reached the device");
}
BENCHMARK(BM_UploadThroughPumpCpuShare)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lumetra
