// SPDX-License-Identifier: GPL-3.0-or-later
// Port slots COM1 ... COM16: which serial device each slot stands for. A slot is the
// device named for it in "Ports.map" in the home folder, else the n-th port of the system.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

inline constexpr int kPortSlotCount = 16;
inline constexpr const char* kPortsMapFileName = "Ports.map";
// Longer files are read only this far, so a stray huge file cannot stall the port dialog.
inline constexpr std::size_t kPortsMapMaxBytes = 64 * 1024;
// A device path longer than this is not a device path; the line is ignored.
inline constexpr std::size_t kPortDeviceMaxLength = 1024;

// Element n - 1 holds the device mapped to slot n; empty when the file does not map it.
using PortMap = std::array<std::string, kPortSlotCount>;

// Reads lines "COM<n>=<device>" (n 1 to 16; "COM" in any case; blanks around the name,
// the "=" and the device allowed; CR LF or LF). Lines that do not have this form, name
// another slot or carry control characters are skipped; a later line for a slot wins.
PortMap ParsePortsMap(std::string_view text);

// The system's port locations in slot order: sorted by location, with runs of digits
// compared as numbers so that /dev/ttyS2 comes before /dev/ttyS10.
std::vector<std::string> SortPortLocations(std::vector<std::string> locations);

// The device of slot n (1 to 16): the mapped one, else element n - 1 of the sorted system
// ports; empty when neither exists or n is out of range.
std::string PortSlotDevice(int slot, const PortMap& map, const std::vector<std::string>& sortedPorts);

}  // namespace lumetra
