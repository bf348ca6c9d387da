// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "tool_commands.h"

int main(int argc, char** argv) {
    // Drops the program name; RunTool's result becomes the process exit status.
    std::vector<std::string> args(argv + 1, argv + argc);
    return lumetra::RunTool(args, std::cout, std::cerr);
}
