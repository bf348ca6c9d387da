// SPDX-License-Identifier: GPL-3.0-or-later
// Any sessions as an album upload, in both protocols and memory areas, and any sound
// records as a sound upload: every message is one the device knows, with a right checksum,
// and Finish counts the data blocks that were sent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "album/core/album_upload.h"
#include "devicelink/core/message_description.h"
#include "fuzz_sessions.h"
#include "sound/core/sound_file.h"
#include "sound/core/sound_upload.h"

namespace {

using lumetra::MessageBytes;

// An upload must start with the protocol's open message and hold at least the open, address and
// finish messages. Every later message, the finish included, must pass its checksum and be one
// DescribeMessage neither calls unknown nor of the wrong length. The last message must be the
// finish carrying the number of messages whose byte 2 equals protocol.dataBlock, cut to 16 bits.
void CheckUpload(const std::vector<MessageBytes>& messages, const lumetra::UploadProtocol& protocol) {
    if (messages.size() < 3 || messages.front() != lumetra::UploadOpenMessage(protocol)) std::abort();
    std::size_t blocks = 0;
    for (std::size_t i = 1; i < messages.size(); ++i) {
        const MessageBytes& m = messages[i];
        const std::string text = lumetra::DescribeMessage(m);
        if (!lumetra::HasValidChecksum(m) || text.starts_with("unknown") ||
            text.find("wrong length") != std::string::npos)
            std::abort();
        if (m[2] == protocol.dataBlock) ++blocks;
    }
    if (messages.back() != lumetra::FinishMessage(static_cast<std::uint16_t>(blocks), protocol))
        std::abort();
}

void CheckAlbumUpload(const std::vector<lumetra::SessionCodes>& sessions) {
    using namespace lumetra;
    // An image too large for one target skips only that target. Every image that is built is then
    // checked under both protocols.
    for (UploadTarget target : {UploadTarget::Primary, UploadTarget::Utility}) {
        SessionImage image;
        try {
            image = BuildSessionImage(sessions, target);
        } catch (const ImageTooLarge&) {
            continue;
        }
        for (const UploadProtocol& protocol : {kUploadProtocol, kPcModeUploadProtocol}) {
            const std::vector<MessageBytes> messages = AlbumUploadMessages(image, protocol);
            CheckUpload(messages, protocol);
            // Besides the open, address and finish messages, there is one message per block from
            // ImageDataBlocks. For example, 5 blocks give 8 messages.
            if (messages[1] != SetAddressMessage(image.startAddress, protocol)) std::abort();
            if (messages.size() != ImageDataBlocks(image, protocol).size() + 3) std::abort();
        }
    }
}

// Whole 269-byte chunks as sound records.
void CheckSoundUpload(std::string_view bytes) {
    using namespace lumetra;
    std::vector<SoundRecord> tables;
    // Trailing bytes short of a whole record are dropped. For example, 600 bytes give 2 records
    // and 62 bytes are left unused.
    for (; bytes.size() >= kSoundRecordSize; bytes.remove_prefix(kSoundRecordSize))
        tables.push_back(DecodeSoundRecord(bytes.substr(0, kSoundRecordSize)));
    std::vector<MessageBytes> messages;
    try {
        messages = SoundUploadMessages(tables);
    } catch (const std::invalid_argument&) {
        // SoundUploadMessages must throw exactly when the list is empty or holds more than
        // kMaxSoundTables. A throw for a count inside that range aborts, and so do messages built
        // for a count outside it.
        if (!tables.empty() && tables.size() <= kMaxSoundTables) std::abort();
        return;
    }
    if (tables.empty() || tables.size() > kMaxSoundTables) std::abort();
    CheckUpload(messages, kUploadProtocol);
    // Each table takes four messages. For example, 2 tables give 3 + 8 = 11 messages.
    if (messages[1] != SetAddressMessage(kSoundTableAddress)) std::abort();
    if (messages.size() != 3 + 4 * tables.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The same bytes feed both checks: FuzzSessions makes album sessions from them, and
    // CheckSoundUpload cuts them into sound records.
    CheckAlbumUpload(lumetra::FuzzSessions({data, size}));
    CheckSoundUpload(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
