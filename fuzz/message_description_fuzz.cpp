// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as one message on the line, as the simulated device prints it: one line of
// printable text that always says something.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "devicelink/core/message_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = lumetra::DescribeMessage({data, size});
    if (text.empty()) std::abort();
    for (char c : text)
        if (c < 0x20 || c > 0x7e) std::abort();
    return 0;
}
