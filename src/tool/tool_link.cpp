#include "tool_link.h"

#include <atomic>

namespace lumetra {
namespace {

// Set by the signal handler, read by the timer: the handler does nothing else.
std::atomic<bool> gStopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
extern "C" void RequestStop(int) {
    gStopRequested = true;
}

}  // namespace

bool TakeStopRequest() {
    return gStopRequested.exchange(false);
}

SignalHandlers::SignalHandlers() {
    gStopRequested = false;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

SignalHandlers::~SignalHandlers() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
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
