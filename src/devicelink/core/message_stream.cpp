// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_stream.h"

namespace lumetra {

void MessageStream::push(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

// Splitting happens only here, so a caller pushes bytes and then calls next() until it comes back
// empty. Each byte that MessageLength rejects is dropped and counted, and the head is tried again
// one byte later.
std::optional<MessageBytes> MessageStream::next() {
    while (pending_.size() >= kHeaderSize) {
        const std::optional<std::size_t> length = MessageLength(pending_);
        if (!length) {
            pending_.erase(pending_.begin());
            ++skipped_;
            continue;
        }
        // A message still short of its announced length is left whole in the buffer for a later
        // push to complete.
        if (pending_.size() < *length) return std::nullopt;
        MessageBytes message(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(*length));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(*length));
        return message;
    }
    return std::nullopt;
}

}  // namespace lumetra
