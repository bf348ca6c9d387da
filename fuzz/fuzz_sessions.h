// SPDX-License-Identifier: GPL-3.0-or-later
// Turns fuzz bytes into sessions of device codes: each session is one count byte (0 to 63
// records) and then that many 12-byte records; a short last session keeps its whole records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "album/core/session_image.h"

namespace lumetra {

inline std::vector<SessionCodes> FuzzSessions(std::span<const std::uint8_t> bytes) {
    std::vector<SessionCodes> sessions;
    while (!bytes.empty()) {
        const std::size_t count = bytes[0] % 64;
        bytes = bytes.subspan(1);
        SessionCodes& session = sessions.emplace_back();
        for (std::size_t i = 0; i < count && bytes.size() >= std::size_t{kDeviceCodeSize}; ++i) {
            DeviceCode& code = session.emplace_back();
            std::copy_n(bytes.begin(), kDeviceCodeSize, code.begin());
            bytes = bytes.subspan(kDeviceCodeSize);
        }
    }
    return sessions;
}

}  // namespace lumetra
