// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool's commands called as a function, as the tool tests call them: the exit code
// and everything written to standard output and standard error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tool_commands.h"

namespace lumetra::test {

struct ToolResult {
    int code;
    std::string out;
    std::string err;
};

inline ToolResult Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunTool(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace lumetra::test
