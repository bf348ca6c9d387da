// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as "Ports.map" and as a list of system ports: every mapped device is a usable
// path (no control characters but tabs, no blanks at the ends, not too long), and sorting the ports keeps them
// all and is stable when repeated.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "devicelink/core/port_slots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PortMap map = ParsePortsMap(text);
    for (const std::string& device : map) {
        if (device.size() > kPortDeviceMaxLength) std::abort();
        // Tabs count as blanks: trimmed at the ends, kept inside.
        for (char c : device)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) std::abort();
        if (!device.empty() && (std::isblank(static_cast<unsigned char>(device.front())) ||
                                std::isblank(static_cast<unsigned char>(device.back()))))
            std::abort();
    }

    std::vector<std::string> ports;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ports.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const std::vector<std::string> sorted = SortPortLocations(ports);
    if (SortPortLocations(sorted) != sorted || !std::is_permutation(sorted.begin(), sorted.end(), ports.begin(), ports.end()))
        std::abort();
    for (int slot = 0; slot <= kPortSlotCount + 1; ++slot) {
        const std::string device = PortSlotDevice(slot, map, sorted);
        if ((slot < 1 || slot > kPortSlotCount) && !device.empty()) std::abort();
    }
    return 0;
}
