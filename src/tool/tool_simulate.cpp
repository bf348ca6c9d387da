// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool simulate [--sensors] [SECONDS]: a simulated Lumetra on a pseudo-terminal.
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>

#include "devicelink/core/sensor_frame.h"
#include "devicelink/sim/device_simulator.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

// Set by the signal handler and read by the loop below; being atomic, the handler's write is seen
// by the loop.
std::atomic<bool> gStop{false};

// Installed for SIGINT and SIGTERM; it only raises the flag, and the loop ends when it next checks
// it.
extern "C" void StopSimulation(int) { gStop = true; }

// The built-in sensor pattern: each channel in turn, its reading rising and wrapping.
SensorFrame PatternFrame(int step) {
    // Channels take turns: step 0 is channel 0, step 1 channel 1, and so on, wrapping after the
    // last one.
    const int channel = step % kSensorChannelCount;
    // The hundreds follow the channel and the rest climbs by 7 per step modulo 100; with at least
    // four channels, step 3 gives 300 + 21 = 321, and the second value is then 160.
    const auto reading = static_cast<std::uint16_t>(100 * channel + (step * 7) % 100);
    return EncodeSensorFrame(channel, reading, static_cast<std::uint16_t>(reading / 2));
}

}  // namespace

int RunSimulate(const ToolInvocation& inv, std::ostream& out) {
    for (const std::string& flag : inv.flags)
        if (flag != "--sensors") throw UsageError("unknown option " + flag);
    if (inv.operands.size() > 1) throw UsageError("unexpected operand " + inv.operands[1]);
    // A value of zero means the loop runs until a signal arrives.
    double seconds = 0;  // 0: until interrupted
    if (!inv.operands.empty()) {
        try {
            seconds = std::stod(inv.operands[0]);
        } catch (const std::exception&) {
            throw UsageError("SECONDS must be a number");
        }
        // Written as a negation so that NaN, which compares false with everything, is refused too.
        if (!(seconds > 0)) throw UsageError("SECONDS must be above 0");
    }
    const bool sensors = inv.hasFlag("--sensors");

    DeviceSimulator device;
    out << "Simulated Lumetra on " << device.devicePath() << '\n'
        << "Point a port slot at it with the line COM1=" << device.devicePath()
        << " in Ports.map in the editor's home folder." << std::endl;

    // Clears any earlier stop, so a second run in the same process does not end at once.
    gStop = false;
    std::signal(SIGINT, StopSimulation);
    std::signal(SIGTERM, StopSimulation);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto nextFrame = start;
    int step = 0;
    while (!gStop) {
        const auto now = Clock::now();
        if (seconds > 0 && std::chrono::duration<double>(now - start).count() >= seconds) break;
        // Frames go out at most once every 500 ms. The next time counts from now, not from the
        // missed deadline, so a late pass never sends a burst of frames.
        if (sensors && now >= nextFrame) {
            device.send(PatternFrame(step++));
            nextFrame = now + std::chrono::milliseconds(500);
        }
        device.poll(100, out);
    }
    // Puts the default handlers back, so later signals end the process as usual.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return 0;
}

}  // namespace lumetra
