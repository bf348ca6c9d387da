// The messages that load a session memory image into the device: Open, Set address,
// 64-byte Data blocks and Finish with the number of blocks.
#pragma once

#include <optional>
#include <vector>

#include "devicelink/core/device_message.h"
#include "devicelink/core/upload_messages.h"
#include "session_image.h"

namespace lumetra {

// The upload's protocol and link speed follow the program's minor version; this release
// is 2.4. Minor version 3 talks to a device in "PC" mode and shows lblWarn.
inline constexpr int kProgramMinorVersion = 4;
inline constexpr const char* kPcModeWarning = "Be sure Lumetra is in \"PC\" mode.";

struct AlbumUploadSettings {
    UploadProtocol protocol;
    int linkSpeed = 19200;
    bool showPcModeWarning = false;
};
// nullopt for a minor version that has no upload protocol.
std::optional<AlbumUploadSettings> AlbumUploadSettingsFor(int minorVersion);
AlbumUploadSettings CurrentAlbumUploadSettings();

// The image's data blocks as they are sent. The primary area gets the image bytes up to
// the raw size and 0xFF to the end of the block (a whole block of 0xFF when the raw size
// ends on a block boundary); the utility area gets the whole image, trailer included.
std::vector<MessageBytes> ImageDataBlocks(const SessionImage& image,
                                          const UploadProtocol& protocol = kUploadProtocol);

// Open, Set address, the data blocks and Finish, in the order they are queued.
std::vector<MessageBytes> AlbumUploadMessages(const SessionImage& image,
                                              const UploadProtocol& protocol = kUploadProtocol);

}  // namespace lumetra
