// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_upload.h"

#include <span>
#include <stdexcept>

#include "devicelink/core/upload_messages.h"

namespace lumetra {

std::vector<MessageBytes> SoundUploadMessages(const std::vector<SoundRecord>& tables) {
    if (tables.empty() || tables.size() > static_cast<std::size_t>(kMaxSoundTables))
        throw std::invalid_argument("one to four sound tables can be sent");
    // The Open and Set address messages come first, so the data blocks of every table follow one
    // another from kSoundTableAddress.
    std::vector<MessageBytes> messages{UploadOpenMessage(), SetAddressMessage(kSoundTableAddress)};
    // Counts every data block across all the tables, and FinishMessage receives that total.
    std::uint16_t blocks = 0;
    for (const SoundRecord& table : tables) {
        const std::span<const std::uint8_t> samples(table.samples);
        // Each table's samples are cut into chunks of kMaxDataSize, and both the position and the
        // block count advance with each chunk.
        for (std::size_t at = 0; at < samples.size(); at += kMaxDataSize, ++blocks)
            messages.push_back(DataBlockMessage(samples.subspan(at, kMaxDataSize)));
    }
    messages.push_back(FinishMessage(blocks));
    return messages;
}

}  // namespace lumetra
