// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_event_loop.h"

namespace lumetra {

ToolEventLoop::ToolEventLoop() {
    // The application is made only when no caller has made one; argc_ and argv_ are members so
    // they live as long as it does.
    if (!QCoreApplication::instance()) app_.emplace(argc_, argv_);
}

void ToolEventLoop::exec() {
    // When quit() came before exec(), the loop is skipped; clearing quit_ lets the next exec() run
    // again.
    if (!quit_) QCoreApplication::exec();
    quit_ = false;
}

void ToolEventLoop::quit() {
    quit_ = true;
    QCoreApplication::exit(0);
}

}  // namespace lumetra
