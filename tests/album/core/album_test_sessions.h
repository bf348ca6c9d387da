// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions for the album tests, as the device bytes the image is made of.
#pragma once

#include <cstdint>

#include "album/core/session_image.h"

namespace lumetra::testing {

// A segment of `time` tenths times 4^scale; `kindFlags` 0x20, 0x40 or 0x60 make it special.
inline DeviceCode SegmentCode(std::uint8_t time, std::uint8_t scale, std::uint8_t kindFlags = 0,
                              std::uint8_t salt = 0) {
    return {time, static_cast<std::uint8_t>(40 + salt), 41, 0xFF, 0xEE, 51,
            static_cast<std::uint8_t>(0xF0 | scale), 0x40, 3, kindFlags, 20, 21};
}

// `count` regular segments of 1.5 s (counted as 1 s each), told apart by their salt.
inline SessionCodes PlainSession(std::size_t count) {
    SessionCodes s;
    for (std::size_t i = 0; i < count; ++i) s.push_back(SegmentCode(15, 0, 0, static_cast<std::uint8_t>(i)));
    return s;
}

}  // namespace lumetra::testing
