// What the commands that talk to the device share: Ctrl+C and SIGTERM, which the handler
// only records for the command's timer to see on its next tick, and the words for a port
// that does not open.
#pragma once

#include <csignal>
#include <string>

#include "devicelink/qt/serial_port.h"

namespace lumetra {

// True once after each stop request: takes the request.
bool TakeStopRequest();

// Catches both signals for as long as it lives, and restores what was there before.
class SignalHandlers {
public:
    SignalHandlers();
    ~SignalHandlers();
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

std::string OpenFailure(SerialPortError error);

}  // namespace lumetra
