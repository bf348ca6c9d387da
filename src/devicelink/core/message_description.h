// SPDX-License-Identifier: GPL-3.0-or-later
// One line of text for a message on the line to the device: what it is, its fields and
// whether its checksum holds. The simulated device prints these.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lumetra {

// `message` is one whole message as sent on the wire (no count byte).
std::string DescribeMessage(std::span<const std::uint8_t> message);

}  // namespace lumetra
