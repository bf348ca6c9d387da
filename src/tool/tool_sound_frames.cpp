// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of a sound upload for lumetra-tool frames and send.
#include "common/core/file_error.h"
#include "sound/core/sound_upload.h"
#include "tool_uploads.h"

namespace lumetra {

std::vector<MessageBytes> SoundUploadFrames(const ToolInvocation& inv) {
    // Passing the operand count itself means any number of operands passes this check; the two
    // checks below bound it.
    inv.require(inv.operands.size());
    if (inv.operands.empty()) throw UsageError("no sound file given");
    // More files than kMaxSoundTables are refused before any of them is read.
    if (inv.operands.size() > static_cast<std::size_t>(kMaxSoundTables))
        throw UsageError("at most " + std::to_string(kMaxSoundTables) + " sound tables can be sent");
    std::vector<SoundRecord> tables;
    for (const std::string& path : inv.operands) {
        try {
            tables.push_back(ReadSoundFile(path));
        } catch (const FileError& e) {
            // The first file that fails ends the whole build, with its path added to the message.
            throw FileError(path + ": " + e.what());
        }
    }
    return SoundUploadMessages(tables);
}

}  // namespace lumetra
