// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool: the editor's session operations for scripts and batch work.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumetra {

// Runs one command line (without the program name). Results go to `out`, errors to `err`.
// Returns the process exit code: 0 success, 1 a failed operation, 2 wrong usage.
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The names of the commands RunTool knows, in the order --help lists them.
std::vector<std::string> ToolCommandNames();

}  // namespace lumetra
