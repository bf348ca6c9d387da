// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands that talk to the device share: Ctrl+C, SIGTERM and SIGHUP, which the
// handler only records for the command's timer to see on its next tick; the write time
// limit for a device that stops reading; and the words for a port that does not open.
#pragma once

#include <chrono>
#include <csignal>
#include <string>

#include "devicelink/qt/serial_port.h"
#include "tool_invocation.h"

namespace lumetra {

// The signal of a stop request, once: 0 when none came since the last call.
int TakeStopRequest();

// The exit code of a command that a signal stopped: 128 and the signal's number, as a
// shell reports a program the signal ended.
int StoppedBySignalExitCode(int signal);

// Catches the stop signals for as long as it lives, and restores what was there before.
class SignalHandlers {
public:
    SignalHandlers();
    ~SignalHandlers();
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    struct sigaction previousHup_ {};
};

// After a stop request the device is told to stop, if the line takes the message within
// this time (or the write timeout, when shorter).
inline constexpr std::chrono::milliseconds kStopMessageWait{1000};

// --timeout SECONDS: how long a write may wait for the device to read; 10 s unless given.
std::chrono::milliseconds WriteTimeout(const ToolInvocation& inv);

// "DEVICE: the device stopped reading (nothing could be sent for 300 ms)".
std::string StoppedReading(const std::string& device, std::chrono::milliseconds timeout);

std::string OpenFailure(SerialPortError error);

}  // namespace lumetra
