// SPDX-License-Identifier: GPL-3.0-or-later
#include "album_upload.h"

#include <algorithm>
#include <span>

namespace lumetra {

std::vector<MessageBytes> ImageDataBlocks(const SessionImage& image, const UploadProtocol& protocol) {
    const bool primary = image.target == UploadTarget::Primary;
    // The primary upload stops at the raw size; the block it ends in is padded by
    // DataBlockMessage, and a raw size on a block boundary is followed by a whole padding block.
    const std::size_t dataEnd = primary ? std::min(image.rawSize, image.bytes.size()) : image.bytes.size();
    const std::size_t blockCount = primary ? dataEnd / kMaxDataSize + 1 : dataEnd / kMaxDataSize;
    const std::span<const std::uint8_t> data(image.bytes.data(), dataEnd);
    std::vector<MessageBytes> blocks;
    blocks.reserve(blockCount);
    for (std::size_t i = 0; i < blockCount; ++i) {
        const std::size_t at = std::min(i * kMaxDataSize, dataEnd);
        blocks.push_back(DataBlockMessage(data.subspan(at, std::min(kMaxDataSize, dataEnd - at)), protocol));
    }
    return blocks;
}

std::vector<MessageBytes> AlbumUploadMessages(const SessionImage& image, const UploadProtocol& protocol) {
    std::vector<MessageBytes> blocks = ImageDataBlocks(image, protocol);
    std::vector<MessageBytes> messages;
    messages.reserve(blocks.size() + 3);
    messages.push_back(UploadOpenMessage(protocol));
    messages.push_back(SetAddressMessage(image.startAddress, protocol));
    const auto count = static_cast<std::uint16_t>(blocks.size());
    for (MessageBytes& block : blocks) messages.push_back(std::move(block));
    messages.push_back(FinishMessage(count, protocol));
    return messages;
}

}  // namespace lumetra
