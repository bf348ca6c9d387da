// lumetra-tool send --port DEVICE KIND ...: an upload to the device, paced by the same timer
// pump as the editor's, with the progress shown in steps of ten percent.
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "devicelink/core/timer_pump.h"
#include "devicelink/core/transmit_queue.h"
#include "posix_serial_port.h"
#include "tool_subcommands.h"
#include "tool_uploads.h"

namespace lumetra {
namespace {

constexpr int kUploadBaud = 19200;
constexpr auto kTick = std::chrono::milliseconds(10);

std::atomic<bool> gInterrupted{false};
extern "C" void InterruptSend(int) { gInterrupted = true; }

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

}  // namespace

int RunSend(const ToolInvocation& inv, std::ostream& out) {
    const std::optional<std::string> device = inv.value("--port");
    if (!device) throw UsageError("send needs --port DEVICE");
    ToolInvocation upload = inv;
    std::erase_if(upload.values, [](const OptionValue& v) { return v.name == "--port"; });
    const std::vector<MessageBytes> messages = BuildUploadFrames(upload);

    PosixSerialPort port(*device, kUploadBaud);
    TransmitQueue queue;
    TimerPump pump(queue);
    ProgressLine progress(out, messages.size());
    gInterrupted = false;
    std::signal(SIGINT, InterruptSend);
    std::signal(SIGTERM, InterruptSend);

    std::size_t pushed = 0;
    std::size_t sent = 0;
    progress.show(0);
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
    port.drain();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (gInterrupted) {
        out << "Interrupted after " << sent << " of " << messages.size() << " messages.\n";
        return 130;
    }
    out << "Sent " << sent << " messages to " << *device << ".\n";
    return 0;
}

}  // namespace lumetra
