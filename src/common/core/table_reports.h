// SPDX-License-Identifier: GPL-3.0-or-later
// What the table's rules hand back for the window to log or show.
#pragma once

#include <string>
#include <vector>

namespace lumetra {

// A finding for the log file: the procedure's context and the message text.
struct LogNote {
    std::string context;
    std::string message;

    bool operator==(const LogNote&) const = default;
};

// A message box; the window joins the lines with CR LF.
struct MessageBoxText {
    std::string title;
    std::vector<std::string> lines;

    bool operator==(const MessageBoxText&) const = default;
};

}  // namespace lumetra
