// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes from the line, in chunks of any size: the parser accepts only frames of the six
// sensor channels and forwards each one whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "devicelink/core/receive_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the chunk sizes, so the fuzzer explores how the line splits.
    const std::size_t step = 1 + data[0] % 23;
    std::span<const std::uint8_t> bytes(data + 1, size - 1);
    lumetra::ReceiveParser parser;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const auto chunk = bytes.subspan(at, std::min(step, bytes.size() - at));
        for (const lumetra::AcceptedFrame& frame : parser.parseReceivedBytes(chunk, (at / step) % 2 == 0)) {
            if (frame.channel < 0 || frame.channel >= lumetra::kSensorChannelCount) std::abort();
            if (!frame.forward.empty() && frame.forward.size() != 1 + lumetra::kSensorFrameSize) std::abort();
        }
    }
    return 0;
}
