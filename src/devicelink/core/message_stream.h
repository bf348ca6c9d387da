// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a byte stream from the serial line into whole device messages, as the device
// itself must: by the length each message's head announces. Bytes that cannot start a
// message are skipped one at a time until a message head comes along again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "device_message.h"

namespace lumetra {

class MessageStream {
public:
    void push(std::span<const std::uint8_t> bytes);
    // The next whole message, if one has arrived.
    std::optional<MessageBytes> next();
    // Bytes skipped so far because no message started with them.
    std::size_t skipped() const { return skipped_; }

private:
    std::vector<std::uint8_t> pending_;
    std::size_t skipped_ = 0;
};

}  // namespace lumetra
