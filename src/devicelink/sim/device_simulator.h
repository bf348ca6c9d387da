// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated Lumetra on a pseudo-terminal: the editor opens its device path like a real
// serial port; every message the editor sends goes to the device model and is described,
// and sensor frames can be sent back as the sensor unit would.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "device_model.h"

namespace lumetra {

class DeviceSimulator {
public:
    DeviceSimulator();  // throws std::runtime_error when no pseudo-terminal can be had
    ~DeviceSimulator();
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // The path a program opens to talk to the simulated device.
    const std::string& devicePath() const { return path_; }

    // Waits up to `timeoutMs` for bytes from the program and describes every whole message
    // received, one line each: the bytes in hex, then what they mean. Returns the number of
    // messages described.
    int poll(int timeoutMs, std::ostream& out);

    // What the device does with what it has received; its clock started with the simulator.
    const DeviceModel& model() const { return model_; }
    SimTime now() const;

    // Sends bytes to the program, as the device does with sensor frames.
    void send(std::span<const std::uint8_t> bytes);

private:
    int master_ = -1;
    int slave_ = -1;  // kept open so the line stays up between the program's opens
    std::string path_;
    DeviceModel model_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// One line for a received message: hex bytes, two spaces, the description.
std::string MessageLine(std::span<const std::uint8_t> message);

}  // namespace lumetra
