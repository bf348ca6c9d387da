// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool run --port DEVICE|--simulate [--segments A-B | --segment N] [--repeat N]
// [--speed 4800|19200] [--timeout SECONDS] FILE.LM2: runs the session, a range of it or one segment
// on the device as the editor's run buttons do, over the same device link, run plan and run steps.
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>

#include "common/core/file_error.h"
#include "common/qt/qt_log_clock.h"
#include "devicelink/core/live_messages.h"
#include "run/core/run_plan.h"
#include "run/core/run_state.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/qt_serial_port.h"
#include "devicelink/qt/simulated_serial_port.h"
#include "tool_event_loop.h"
#include "tool_files.h"
#include "tool_link.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

constexpr int kTickMs = 10;
constexpr int kMaxPasses = 10000;

struct RunRequest {
    std::optional<std::string> device;  // nullopt: the simulated device
    std::vector<SegmentRecord> records;
    int passes = 1;
    QString speed = kLiveLinkSpeed;
    std::chrono::milliseconds writeTimeout{0};
};

// The records as the editor's run buttons plan them.
std::vector<SegmentRecord> PlanRecords(const ToolInvocation& inv,
                                       const std::vector<SegmentRecord>& session) {
    const int total = static_cast<int>(session.size());
    const std::optional<std::string> range = inv.value("--segments");
    const std::optional<std::string> single = inv.value("--segment");
    if (range && single) throw UsageError("give --segments or --segment, not both");
    const auto inSession = [total](std::optional<int> n) { return n && *n >= 1 && *n <= total; };
    if (single) {
        const std::optional<int> n = WholeNumber(*single);
        if (!inSession(n))
            throw UsageError("--segment needs a segment number from 1 to " + std::to_string(total));
        return PlanSingleSegment(session[static_cast<std::size_t>(*n - 1)], *n);
    }
    if (!range) return PlanSegmentRange(session, 1, total);
    const std::size_t dash = range->find('-');
    const std::optional<int> first =
        dash == std::string::npos ? std::nullopt : WholeNumber(range->substr(0, dash));
    const std::optional<int> last =
        dash == std::string::npos ? std::nullopt : WholeNumber(range->substr(dash + 1));
    if (!inSession(first) || !inSession(last) || *last < *first)
        throw UsageError("--segments needs A-B, 1 <= A <= B <= " + std::to_string(total));
    return PlanSegmentRange(session, *first, *last);
}

RunRequest ParseRun(const ToolInvocation& inv) {
    inv.require(
        1, {"--port", "--simulate", "--segments", "--segment", "--repeat", "--speed", "--timeout"});
    RunRequest request;
    request.device = inv.value("--port");
    if (request.device.has_value() == inv.hasFlag("--simulate"))
        throw UsageError("run needs either --port DEVICE or --simulate");
    if (const auto repeat = inv.value("--repeat")) {
        const std::optional<int> passes = WholeNumber(*repeat);
        if (!passes || *passes < 1 || *passes > kMaxPasses)
            throw UsageError("--repeat needs a number of passes from 1 to " +
                             std::to_string(kMaxPasses));
        request.passes = *passes;
    }
    if (const auto speed = inv.value("--speed")) {
        if (*speed != "4800" && *speed != "19200") throw UsageError("--speed is 4800 or 19200");
        request.speed = QString::fromStdString(*speed);
    }
    request.writeTimeout = WriteTimeout(inv);
    const std::vector<SegmentRecord> session = ReadSessionFile(inv.operands[0]);
    if (session.empty()) throw FileError(inv.operands[0] + ": the session has no segments");
    request.records = PlanRecords(inv, session);
    return request;
}

// The tool's tick: the run's step and the link's pump, as in the editor, and the lines
// that tell what runs.
class RunTicks : public TickDuties {
public:
    RunTicks(DeviceLink& link, SegmentRun& run, int passes, std::ostream& out)
        : link_(link), run_(run), passes_(passes), out_(out) {}

    void runSegmentsTick() override {
        // The last pass ends the run as "Don't repeat" does; the others repeat at once.
        const RepeatSettings repeat{pass_ >= passes_, 0};
        for (const MessageBytes& message : run_.tick(clock_.secondsSinceMidnight(), repeat)) {
            if (message[2] == kCmdRunSegment) started(message);
            if (message[2] == kCmdEndLiveControl) ++pass_;
            link_.queueMessage(message);
        }
        showProgress();
    }
    void pump() override { link_.tick(); }
    int queueCount() const override { return link_.queueCount(); }

    int segmentsStarted() const { return started_; }
    int passesDone() const { return pass_ - 1; }

private:
    void started(const MessageBytes& message) {
        ++started_;
        if (message[kHeaderSize + 9] & kRunMarkBit) out_ << "Pass " << pass_ << '\n';
        out_ << run_.status().label << std::endl;
        shownTenth_ = 0;
    }
    void showProgress() {
        const int tenth = run_.status().progress / 10;
        if (tenth <= shownTenth_) return;
        shownTenth_ = tenth;
        out_ << "  " << tenth * 10 << "%" << std::endl;
    }

    DeviceLink& link_;
    SegmentRun& run_;
    const int passes_;
    std::ostream& out_;
    QtLogClock clock_;
    int pass_ = 1;
    int started_ = 0;
    int shownTenth_ = 0;
};

// --simulate: what the device receives, decoded, as it arrives.
void ShowDevice(SimulatedSerialPort& port, std::ostream& out) {
    auto printed = std::make_shared<std::size_t>(0);
    QObject::connect(&port, &SimulatedSerialPort::deviceChanged, &port, [&port, &out, printed] {
        const DeviceModel& model = port.model();
        const std::size_t fresh =
            std::min(model.messagesReceived() - *printed, model.history().size());
        for (std::size_t i = model.history().size() - fresh; i < model.history().size(); ++i)
            out << "  device: " << model.history()[i].text << '\n';
        out.flush();
        *printed = model.messagesReceived();
    });
}

}  // namespace

int RunRun(const ToolInvocation& inv, std::ostream& out) {
    const RunRequest request = ParseRun(inv);
    // The run goes on in the application's event loop, on the timer's ticks and the link's
    // signals, until one of them ends it.
    ToolEventLoop loop;

    const std::string deviceName = request.device.value_or(kSimulatedPortName.toStdString());
    SerialPort* port = nullptr;
    if (request.device) {
        port = new QtSerialPort;
    } else {
        auto* simulated = new SimulatedSerialPort;
        ShowDevice(*simulated, out);
        port = simulated;
    }
    DeviceLink link(port, [&deviceName] { return QString::fromStdString(deviceName); });
    link.setLinkSpeed(request.speed);
    link.openPort();
    if (!link.isOpen()) throw FileError(deviceName + ": " + OpenFailure(port->error()));

    // A device that stops reading ends the run instead of holding it for good.
    link.setWriteTimeout(request.writeTimeout);
    bool timedOut = false;

    SegmentRun run(link.tickState().run);
    RunTicks ticks(link, run, request.passes, out);
    int stopSignal = 0;
    bool lost = false;
    QObject::connect(&link, &DeviceLink::deviceLost, &link, [&] {
        lost = true;
        loop.quit();
    });
    // Also while the port closes: its wait for the line ends too.
    QObject::connect(&link, &DeviceLink::writeTimedOut, &link, [&] {
        timedOut = true;
        link.closePortNow();
        loop.quit();
    });
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        if (const int signal = TakeStopRequest(); signal && !stopSignal) {
            stopSignal = signal;
            loop.quit();
        }
        RunTick(link.tickState(), ticks, kTickMs);
        if (!run.active() && !link.closing()) loop.quit();
    });
    const SignalHandlers handlers;
    run.start(request.records);
    timer.start(kTickMs);
    loop.exec();

    if (lost) throw FileError(deviceName + ": the serial line failed or went away");
    if (stopSignal && !timedOut) {
        // Nothing more of the run goes out: the device is told to stop, if the line takes
        // the message soon, and the port closes.
        run.cancel();
        link.discardUnsent();
        link.setWriteTimeout(std::min(request.writeTimeout, kStopMessageWait));
        if (!link.liveLink()) link.queueMessage(EndLiveControlMessage());
        link.closePort();
        loop.exec();  // until the port is closed
        out << (timedOut ? "Interrupted; the line did not take the stop message.\n"
                         : "Interrupted; the device was told to stop.\n");
        return StoppedBySignalExitCode(stopSignal);
    }
    run.cancel();
    link.closePort();
    loop.exec();  // until the port is closed
    if (timedOut) throw FileError(StoppedReading(deviceName, request.writeTimeout));
    out << "Ran " << ticks.segmentsStarted() << " segments in " << ticks.passesDone() << " pass"
        << (ticks.passesDone() == 1 ? "" : "es") << " on " << deviceName << ".\n";
    return 0;
}

}  // namespace lumetra
