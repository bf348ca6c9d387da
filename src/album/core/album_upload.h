// SPDX-License-Identifier: GPL-3.0-or-later
// The messages that load a session memory image into the device: Open, Set address,
// 64-byte Data blocks and Finish with the number of blocks.
#pragma once

#include <vector>

#include "devicelink/core/device_message.h"
#include "devicelink/core/upload_messages.h"
#include "session_image.h"

namespace lumetra {

// The image's data blocks as they are sent. The primary area gets the image bytes up to
// the raw size and 0xFF to the end of the block (a whole block of 0xFF when the raw size
// ends on a block boundary); the utility area gets the whole image, trailer included.
std::vector<MessageBytes> ImageDataBlocks(const SessionImage& image,
                                          const UploadProtocol& protocol = kUploadProtocol);

// Open, Set address, the data blocks and Finish, in the order they are queued.
std::vector<MessageBytes> AlbumUploadMessages(const SessionImage& image,
                                              const UploadProtocol& protocol = kUploadProtocol);

}  // namespace lumetra
