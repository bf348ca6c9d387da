// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a firmware upload for lumetra-tool frames and send:
// firmware [--code] [--prefs] IMAGE.lqs. With neither flag both are sent, as the upload
// window starts with both boxes ticked.
#include "common/core/file_error.h"
#include "firmware/core/firmware_upload_plan.h"
#include "firmware/core/srecord_files.h"
#include "tool_uploads.h"

namespace lumetra {

std::vector<MessageBytes> FirmwareUploadFrames(const ToolInvocation& inv) {
    inv.require(1, {"--code", "--prefs"});
    FirmwareChoice choice{inv.hasFlag("--code"), inv.hasFlag("--prefs")};
    if (!choice.newCode && !choice.defaultPreferences) choice = FirmwareChoice{};
    const std::string& path = inv.operands[0];
    try {
        return FirmwareUploadMessages(ReadDeviceImage(path), choice);
    } catch (const FileError& e) {
        throw FileError(path + ": " + e.what());
    }
}

}  // namespace lumetra
