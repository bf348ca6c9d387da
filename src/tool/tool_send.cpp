// lumetra-tool send --port DEVICE KIND ...: an upload to the device over the editor's own
// device link, paced by its timer duties, with the progress shown in steps of ten percent.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>

#include "common/core/file_error.h"
#include "devicelink/core/tick_duties.h"
#include "devicelink/core/upload_messages.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/qt_serial_port.h"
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

// The tool's Timer1: the link's duties, the progress line in place of the editor's bar, and a
// look at the stop request on every tick.
class SendTimer : public Timer1Duties {
public:
    SendTimer(DeviceLink& link, ProgressLine& progress, SendStop& stop)
        : link_(link), progress_(progress), stop_(stop) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (const int signal = TakeStopRequest()) {
                if (signal_ == 0) signal_ = signal;
                stopWith(SendStop::Interrupted);
            }
            RunTimer1Tick(link_.timerState(), *this, kTickMs);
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

private:
    // Every wait of the link ends; a second stop request also ends the stop message's wait.
    void stopWith(SendStop cause) {
        if (stop_ == SendStop::None) stop_ = cause;
        link_.setCancelWaits(true);
    }

    DeviceLink& link_;
    ProgressLine& progress_;
    SendStop& stop_;
    int signal_ = 0;
    QTimer timer_;
};

// The editor's abort, if the line takes it soon: the device leaves the upload.
bool TellDeviceToStop(DeviceLink& link, std::chrono::milliseconds writeTimeout) {
    link.discardUnsent();
    link.setCancelWaits(false);
    link.setWriteTimeout(std::min(writeTimeout, kStopMessageWait));
    const MessageBytes abort = UploadOpenMessage();
    link.queueMessage(abort);
    link.queueMessage(abort);
    return link.drain();
}

}  // namespace

int RunSend(const ToolInvocation& inv, std::ostream& out) {
    const std::optional<std::string> device = inv.value("--port");
    if (!device) throw UsageError("send needs --port DEVICE");
    const std::chrono::milliseconds writeTimeout = WriteTimeout(inv);
    ToolInvocation upload = inv;
    std::erase_if(upload.values, [](const OptionValue& v) { return v.name == "--port" || v.name == "--timeout"; });
    const std::vector<MessageBytes> messages = BuildUploadFrames(upload);

    // The link waits in the event loop of a Qt application: the tool's own, or its caller's.
    int argc = 1;
    char name[] = "lumetra-tool";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance()) app.emplace(argc, argv);

    auto* port = new QtSerialPort;
    DeviceLink link(port, [&device] { return QString::fromStdString(*device); });
    link.setLinkSpeed(kStartLinkSpeed);
    link.openPort();
    if (!link.isOpen()) throw FileError(*device + ": " + OpenFailure(port->error()));
    link.setWriteTimeout(writeTimeout);

    ProgressLine progress(out);
    SendStop stop = SendStop::None;
    const SignalHandlers handlers;
    SendTimer timer(link, progress, stop);

    progress.show(messages.empty() ? 100 : 0);
    if (link.upload(messages, {}) && link.drain()) {
        const int sent = link.messagesSent();
        link.closePort();
        out << "Sent " << sent << " messages to " << *device << ".\n";
        return 0;
    }
    switch (stop) {
    case SendStop::TimedOut:
        link.closePort();  // at once: the waits are cancelled
        throw FileError(StoppedReading(*device, writeTimeout));
    case SendStop::Interrupted: break;
    case SendStop::DeviceLost:
    case SendStop::None: throw FileError(*device + ": the serial line failed or went away");
    }
    out << "Interrupted after " << link.messagesSent() << " of " << messages.size() << " messages";
    if (link.timerState().upload.UploadPushed > 0) {
        const bool told = TellDeviceToStop(link, writeTimeout);
        out << (told ? "; the device was told to stop" : "; the line did not take the stop message");
    }
    out << ".\n";
    link.closePort();
    return StoppedBySignalExitCode(timer.signal());
}

}  // namespace lumetra
