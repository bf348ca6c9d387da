// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_link.h"

#include <atomic>
#include <cmath>
#include <optional>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

constexpr std::chrono::milliseconds kDefaultWriteTimeout{10000};

// Set by the signal handler, read by the timer: the handler does nothing else.
std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
extern "C" void RequestStop(int signal) {
    gStopSignal = signal;
}

}  // namespace

int TakeStopRequest() {
    return gStopSignal.exchange(0);
}

int StoppedBySignalExitCode(int signal) {
    return 128 + signal;
}

SignalHandlers::SignalHandlers() {
    gStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
    // A closed terminal or a dropped login stops the work as Ctrl+C does: the device is
    // told to stop rather than left in the middle of it.
    sigaction(SIGHUP, &action, &previousHup_);
}

SignalHandlers::~SignalHandlers() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGHUP, &previousHup_, nullptr);
}

std::chrono::milliseconds WriteTimeout(const ToolInvocation& inv) {
    const std::optional<std::string> text = inv.value("--timeout");
    if (!text) return kDefaultWriteTimeout;
    const std::optional<double> seconds = ParseNumber(*text, inv.decimalSep);
    if (!seconds || !(*seconds > 0) || *seconds > 3600)
        throw UsageError("--timeout needs a number of seconds above 0, at most 3600");
    return std::chrono::milliseconds(std::llround(*seconds * 1000));
}

std::string StoppedReading(const std::string& device, std::chrono::milliseconds timeout) {
    const long long ms = timeout.count();
    const std::string limit =
        ms % 1000 ? std::to_string(ms) + " ms" : std::to_string(ms / 1000) + " s";
    return device + ": the device stopped reading (nothing could be sent for " + limit + ")";
}

std::string OpenFailure(SerialPortError error) {
    switch (error) {
        case SerialPortError::DeviceNotFound:
            return "no such serial port";
        case SerialPortError::InUse:
            return "the port is in use or not allowed to be opened";
        default:
            return "cannot be opened as a serial port";
    }
}

}  // namespace lumetra
