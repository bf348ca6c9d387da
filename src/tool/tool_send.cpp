// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool send --port DEVICE KIND ...: an upload to the device over the editor's own
// device link, paced by its timer duties, with the progress shown in steps of ten percent.
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "common/core/file_error.h"
#include "devicelink/core/tick_duties.h"
#include "devicelink/core/upload_messages.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/qt_serial_port.h"
#include "devicelink/qt/upload_job.h"
#include "tool_event_loop.h"
#include "tool_link.h"
#include "tool_subcommands.h"
#include "tool_uploads.h"

namespace lumetra {
namespace {

constexpr int kTickMs = 10;

class ProgressLine {
public:
    explicit ProgressLine(std::ostream& out) : out_(out) {}
    void show(int percent) {
        if (percent < next_) return;
        out_ << "Uploading: " << percent << "%" << std::endl;
        next_ = percent / 10 * 10 + 10;
    }

private:
    std::ostream& out_;
    int next_ = 0;
};

// Why a send ended early; the first cause counts.
enum class SendStop { None, Interrupted, TimedOut, DeviceLost };

// The tool's tick: the link's duties, the progress line in place of the editor's bar, and a
// look at the stop request on every tick. The tool's steps run the application's loop until
// the condition they wait for holds.
class SendTimer : public TickDuties {
public:
    SendTimer(ToolEventLoop& loop, DeviceLink& link, ProgressLine& progress, SendStop& stop)
        : loop_(loop), link_(link), progress_(progress), stop_(stop) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (const int signal = TakeStopRequest()) {
                if (signal_ == 0) signal_ = signal;
                stopWith(SendStop::Interrupted);
            }
            RunTick(link_.tickState(), *this, kTickMs);
            if (until_ && until_()) loop_.quit();
        });
        QObject::connect(&link_, &DeviceLink::writeTimedOut, &timer_,
                         [this] { stopWith(SendStop::TimedOut); });
        QObject::connect(&link_, &DeviceLink::deviceLost, &timer_,
                         [this] { stopWith(SendStop::DeviceLost); });
        timer_.start(kTickMs);
    }

    int queueCount() const override { return link_.queueCount(); }
    void showUploadProgress(const UploadProgressView& view) override {
        if (view.visible) progress_.show(view.value);
    }
    void pump() override { link_.tick(); }
    // The first stop signal that came.
    int signal() const { return signal_; }
    // Stop requests, timeouts and losses so far: a step ends early when one more comes.
    int stops() const { return stops_; }

    // Runs the application's loop until `done` holds, looked at after every tick.
    void runUntil(std::function<bool()> done) {
        if (done()) return;
        until_ = std::move(done);
        loop_.exec();
        until_ = nullptr;
    }

private:
    void stopWith(SendStop cause) {
        if (stop_ == SendStop::None) stop_ = cause;
        ++stops_;
        link_.cancelUpload();
    }

    ToolEventLoop& loop_;
    DeviceLink& link_;
    ProgressLine& progress_;
    SendStop& stop_;
    int signal_ = 0;
    int stops_ = 0;
    std::function<bool()> until_;
    QTimer timer_;
};

// The editor's abort, if the line takes it soon: the device leaves the upload. A second stop
// request ends the wait for it.
bool TellDeviceToStop(DeviceLink& link, SendTimer& timer, std::chrono::milliseconds writeTimeout) {
    link.discardUnsent();
    link.setWriteTimeout(std::min(writeTimeout, kStopMessageWait));
    const MessageBytes abort = UploadOpenMessage();
    link.queueMessage(abort);
    link.queueMessage(abort);
    const int stops = timer.stops();
    timer.runUntil([&] { return link.sentEverything() || !link.isOpen() || timer.stops() > stops; });
    return link.isOpen() && link.sentEverything();
}

// Closes the port, the ticks running until it is closed; a stop on the way closes it at once.
void ClosePort(DeviceLink& link, SendTimer& timer) {
    const int stops = timer.stops();
    link.closePort();
    timer.runUntil([&] { return !link.isOpen() || timer.stops() > stops; });
    link.closePortNow();
}

}  // namespace

int RunSend(const ToolInvocation& inv, std::ostream& out) {
    const std::optional<std::string> device = inv.value("--port");
    if (!device) throw UsageError("send needs --port DEVICE");
    const std::chrono::milliseconds writeTimeout = WriteTimeout(inv);
    ToolInvocation upload = inv;
    std::erase_if(upload.values, [](const OptionValue& v) { return v.name == "--port" || v.name == "--timeout"; });
    std::vector<MessageBytes> messages = BuildUploadFrames(upload);
    const std::size_t total = messages.size();

    // The link works in the application's event loop.
    ToolEventLoop loop;

    auto* port = new QtSerialPort;
    DeviceLink link(port, [&device] { return QString::fromStdString(*device); });
    link.setLinkSpeed(kStartLinkSpeed);
    link.openPort();
    if (!link.isOpen()) throw FileError(*device + ": " + OpenFailure(port->error()));
    link.setWriteTimeout(writeTimeout);

    ProgressLine progress(out);
    SendStop stop = SendStop::None;
    const SignalHandlers handlers;
    SendTimer timer(loop, link, progress, stop);

    progress.show(messages.empty() ? 100 : 0);
    UploadJob job(link, std::move(messages), {});
    bool complete = false;
    bool ended = false;
    QObject::connect(&job, &UploadJob::done, [&] { complete = ended = true; });
    QObject::connect(&job, &UploadJob::failed, [&] { ended = true; });
    job.start();
    timer.runUntil([&] { return ended; });
    if (complete) {
        const int sent = link.messagesSent();
        ClosePort(link, timer);
        out << "Sent " << sent << " messages to " << *device << ".\n";
        return 0;
    }
    switch (stop) {
    case SendStop::TimedOut:
        link.closePortNow();
        throw FileError(StoppedReading(*device, writeTimeout));
    case SendStop::Interrupted: break;
    case SendStop::DeviceLost:
    case SendStop::None: throw FileError(*device + ": the serial line failed or went away");
    }
    out << "Interrupted after " << link.messagesSent() << " of " << total << " messages";
    bool told = false;
    if (job.pushed() > 0) {
        told = TellDeviceToStop(link, timer, writeTimeout);
        out << (told ? "; the device was told to stop" : "; the line did not take the stop message");
    }
    out << ".\n";
    // A line that took nothing more would hold the closing for good.
    if (told)
        ClosePort(link, timer);
    else
        link.closePortNow();
    return StoppedBySignalExitCode(timer.signal());
}

}  // namespace lumetra
