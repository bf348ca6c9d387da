// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's one event loop, the Qt application's: a command that talks to the device
// arranges its work on timers and signals, runs exec(), and its work calls quit() at the
// end. The application object is the tool's own, made here, or its caller's when there is
// one (the tests call the commands inside theirs).
#pragma once

#include <QCoreApplication>
#include <optional>

namespace lumetra {

class ToolEventLoop {
public:
    ToolEventLoop();
    ToolEventLoop(const ToolEventLoop&) = delete;
    ToolEventLoop& operator=(const ToolEventLoop&) = delete;

    // Runs the application's event loop until quit(); at once when quit() came first. Each
    // quit() ends one exec(), so a command can run the loop again for its next step.
    void exec();
    void quit();

private:
    int argc_ = 1;
    char name_[13] = "lumetra-tool";
    char* argv_[2] = {name_, nullptr};
    std::optional<QCoreApplication> app_;
    bool quit_ = false;
};

}  // namespace lumetra
