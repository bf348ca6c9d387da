// SPDX-License-Identifier: GPL-3.0-or-later
// The uploads lumetra-tool can list as frames or send to a device: each builds, from its own
// operands and options, the messages the editor would queue for the same upload.
#pragma once

#include <vector>

#include "devicelink/core/device_message.h"
#include "tool_invocation.h"

namespace lumetra {

// `inv.command` is the upload's name; its operands and options follow it on the command line.
std::vector<MessageBytes> AlbumUploadFrames(const ToolInvocation& inv);
std::vector<MessageBytes> SoundUploadFrames(const ToolInvocation& inv);
std::vector<MessageBytes> FirmwareUploadFrames(const ToolInvocation& inv);

struct UploadKind {
    const char* name;
    std::vector<MessageBytes> (*build)(const ToolInvocation&);
};

inline constexpr UploadKind kUploadKinds[] = {
    {"album", AlbumUploadFrames},
    {"sound", SoundUploadFrames},
    {"firmware", FirmwareUploadFrames},
};

// The messages of `inv` ("KIND ..."); throws UsageError for an unknown kind.
std::vector<MessageBytes> BuildUploadFrames(const ToolInvocation& inv);

}  // namespace lumetra
