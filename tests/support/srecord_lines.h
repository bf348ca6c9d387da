// SPDX-License-Identifier: GPL-3.0-or-later
// S-record text for tests: data lines with a true byte count and checksum.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lumetra::testing {

inline std::string SRecordLine(char type, std::uint16_t address,
                               const std::vector<std::uint8_t>& data) {
    const unsigned count = static_cast<unsigned>(data.size()) + 3;
    unsigned sum = count + (address >> 8) + (address & 0xFF);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%04X", count & 0xFF, address);
    std::string line = std::string("S") + type + hex;
    for (std::uint8_t b : data) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        line += hex;
        sum += b;
    }
    std::snprintf(hex, sizeof hex, "%02X", ~sum & 0xFF);
    return line + hex + "\r\n";
}

// `count` bytes starting at `first` and rising by one.
inline std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

inline const std::string kS0Line = "S00600004844521B\r\n";
inline const std::string kS9Line = "S9038000" "7C\r\n";

}  // namespace lumetra::testing
