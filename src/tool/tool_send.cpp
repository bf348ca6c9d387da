// lumetra-tool send --port DEVICE KIND ...: an upload to the device, paced by the same timer
// pump as the editor's, with the progress shown in steps of ten percent.
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "devicelink/core/timer_pump.h"
#include "devicelink/core/transmit_queue.h"
#include "devicelink/core/upload_messages.h"
#include "posix_serial_port.h"
#include "common/core/number_text.h"
#include "tool_subcommands.h"
#include "tool_uploads.h"

namespace lumetra {
namespace {

constexpr int kUploadBaud = 19200;
constexpr auto kTick = std::chrono::milliseconds(10);

std::atomic<bool> gInterrupted{false};
extern "C" void InterruptSend(int) { gInterrupted = true; }

// Ctrl+C and SIGTERM ask the send to stop, for as long as it runs.
class SignalHandlers {
public:
    SignalHandlers() {
        std::signal(SIGINT, InterruptSend);
        std::signal(SIGTERM, InterruptSend);
    }
    ~SignalHandlers() {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;
};

class ProgressLine {
public:
    ProgressLine(std::ostream& out, std::size_t total) : out_(out), total_(total) {}
    void show(std::size_t sent) {
        const std::size_t percent = total_ ? sent * 100 / total_ : 100;
        if (percent < next_) return;
        out_ << "Uploading: " << percent << "%" << std::endl;
        next_ = percent / 10 * 10 + 10;
    }

private:
    std::ostream& out_;
    std::size_t total_;
    std::size_t next_ = 0;
};

// --timeout SECONDS: how long a write may wait for the device to read.
std::chrono::milliseconds WriteTimeout(const ToolInvocation& inv) {
    const std::optional<std::string> text = inv.value("--timeout");
    if (!text) return kSerialWriteTimeout;
    const std::optional<double> seconds = ParseNumber(*text, inv.decimalSep);
    if (!seconds || !(*seconds > 0) || *seconds > 3600)
        throw UsageError("--timeout needs a number of seconds above 0, at most 3600");
    return std::chrono::milliseconds(std::llround(*seconds * 1000));
}

}  // namespace

int RunSend(const ToolInvocation& inv, std::ostream& out) {
    const std::optional<std::string> device = inv.value("--port");
    if (!device) throw UsageError("send needs --port DEVICE");
    const std::chrono::milliseconds writeTimeout = WriteTimeout(inv);
    ToolInvocation upload = inv;
    std::erase_if(upload.values, [](const OptionValue& v) { return v.name == "--port" || v.name == "--timeout"; });
    const std::vector<MessageBytes> messages = BuildUploadFrames(upload);

    gInterrupted = false;
    PosixSerialPort port(*device, kUploadBaud, gInterrupted, writeTimeout);
    TransmitQueue queue;
    TimerPump pump(queue);
    ProgressLine progress(out, messages.size());
    const SignalHandlers handlers;

    std::size_t pushed = 0;
    std::size_t sent = 0;
    progress.show(0);
    try {
        while (!gInterrupted && (pushed < messages.size() || !queue.empty() || pump.waiting() ||
                                 pump.sendHoldTicks() > 0)) {
            while (pushed < messages.size() && queue.hasRoom()) {
                StagingMessage staging;
                staging.set(messages[pushed++]);
                queue.queueMessage(staging, false);
            }
            if (pump.tick(port, false) == PumpOutcome::Sent) progress.show(++sent);
            std::this_thread::sleep_for(kTick);
        }
        if (!gInterrupted) port.drain();
    } catch (const PortStopped&) {
    }
    if (gInterrupted) {
        out << "Interrupted after " << sent << " of " << messages.size() << " messages";
        // The editor's abort, if the line takes it now: the device leaves the upload.
        if (pushed > 0) {
            const MessageBytes abort = UploadOpenMessage();
            const bool told = port.tryWrite(abort) && port.tryWrite(abort);
            out << (told ? "; the device was told to stop" : "; the line did not take the stop message");
        }
        out << ".\n";
        return 130;
    }
    out << "Sent " << sent << " messages to " << *device << ".\n";
    return 0;
}

}  // namespace lumetra
