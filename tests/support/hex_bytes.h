// SPDX-License-Identifier: GPL-3.0-or-later
// Byte strings for tests written as hex text: "A3 BA 14 01 71"; "FFx61" repeats a byte.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace lumetra::test {

inline std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto x = token.find('x');
        const int count = x == std::string::npos ? 1 : std::stoi(token.substr(x + 1));
        bytes.insert(bytes.end(), count,
                     static_cast<std::uint8_t>(std::stoi(token.substr(0, x), nullptr, 16)));
    }
    return bytes;
}

}  // namespace lumetra::test
