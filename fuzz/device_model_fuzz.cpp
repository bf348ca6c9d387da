// SPDX-License-Identifier: GPL-3.0-or-later
// Messages the simulated device may receive, with good checksums, in any order and with
// any contents: uploads to any address, segments of any bytes, torn raw bytes between them.
// The model and the memory it reads back must hold together.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "devicelink/core/device_message.h"
#include "devicelink/sim/device_model.h"

namespace {

struct Command {
    std::uint8_t area;
    std::uint8_t command;
    std::size_t dataSize;
};

constexpr std::array kCommands{
    Command{lumetra::kUploadArea, lumetra::kCmdSetAddress, 2},
    Command{lumetra::kUploadArea, lumetra::kCmdDataBlock, 64},
    Command{lumetra::kUploadArea, lumetra::kCmdFinish, 2},
    Command{lumetra::kUploadArea, lumetra::kCmdErase, 4},
    Command{lumetra::kLiveArea, lumetra::kCmdPcModeSetAddress, 2},
    Command{lumetra::kLiveArea, lumetra::kCmdPcModeDataBlock, 64},
    Command{lumetra::kLiveArea, lumetra::kCmdPcModeFinish, 2},
    Command{lumetra::kLiveArea, lumetra::kCmdRunSegment, 12},
    Command{lumetra::kLiveArea, lumetra::kCmdRealtimeSegment, 12},
    Command{lumetra::kLiveArea, lumetra::kCmdEndLiveControl, 0},
};

}  // namespace

// The 4 given to the model is the same bound the history size is held to at the end; the clock
// starts at 0 and only grows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumetra::DeviceModel model(4);
    std::span<const std::uint8_t> input(data, size);
    lumetra::SimTime now{0};
    while (!input.empty()) {
        const std::uint8_t pick = input[0];
        input = input.subspan(1);
        lumetra::MessageBytes message;
        // Pick 0xFF yields the three-byte open message and takes nothing more from the input.
        if (pick == 0xFF) {  // an open, which has no checksum
            message = {lumetra::kMessagePrefix, lumetra::kUploadArea, lumetra::kCmdUploadOpen};
        } else if (pick >= 0xF0) {  // raw bytes off the line
            // Picks 0xF0 to 0xFE pass 1 to 15 raw bytes (pick - 0xEF), fewer when the input runs
            // out: pick 0xF3 takes 4 bytes.
            const std::size_t count = std::min<std::size_t>(pick - 0xEF, input.size());
            message.assign(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(count));
        } else {
            // Any other pick chooses from the table by remainder: pick 35 gives 35 % 10 = 5, the
            // live data block with a 64-byte body.
            const Command& c = kCommands[pick % kCommands.size()];
            // The body is zero-filled first, so a message built from the input's short tail still
            // has its command's full size.
            std::vector<std::uint8_t> body(c.dataSize, 0);
            const std::size_t taken = std::min(c.dataSize, input.size());
            std::copy_n(input.begin(), taken, body.begin());
            // A command without data is written out byte for byte instead of going through
            // FrameMessage.
            message = c.dataSize == 0 ? lumetra::MessageBytes{lumetra::kMessagePrefix, c.area, c.command, 0x01, 0x71}
                                      : lumetra::FrameMessage(c.area, c.command, body);
        }
        // The clamp to input.size() keeps subspan inside the input; messages of five bytes or
        // fewer take nothing further.
        input = input.subspan(std::min(input.size(), message.size() > 5 ? message.size() - 5 : 0));
        // The pick byte also sets the gap before this message, 0 to 255 ms, so the same bytes
        // drive both the order and the timing.
        now += std::chrono::milliseconds(pick);
        model.receive(message, now);
        // Whatever is showing must have its time left within 0 and its duration, and channel 1
        // brightness within 0 to 15.
        if (const auto show = model.showAt(now)) {
            if (show->left < lumetra::SimTime{0} || show->left > show->duration) std::abort();
            if (show->ch1.brightness < 0 || show->ch1.brightness > 15) std::abort();
        }
    }
    const lumetra::DeviceMemory& memory = model.memory();
    const auto primary = memory.primary();
    const auto utility = memory.utility();
    // After every message has been received, neither memory area may report an image or free space
    // larger than the session region.
    if (primary.imageSize > lumetra::kSessionRegionSize || utility.imageSize > lumetra::kSessionRegionSize)
        std::abort();
    if (memory.freeBytes() > lumetra::kSessionRegionSize) std::abort();
    if (model.history().size() > 4) std::abort();
    return 0;
}
