// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of an album upload for lumetra-tool frames and send.
#include "album/core/album_upload.h"
#include "tool_album_input.h"
#include "tool_uploads.h"

namespace lumetra {

// An empty album erases the utility area, as the editor does after asking.
std::vector<MessageBytes> AlbumUploadFrames(const ToolInvocation& inv) {
    inv.require(inv.operands.size(), {"--utility"});
    const UploadTarget target = AlbumTarget(inv);
    const std::vector<SessionCodes> sessions = ReadAlbumInput(inv);
    const UploadSettings settings = CurrentUploadSettings();
    if (sessions.empty()) {
        if (target == UploadTarget::Primary) throw UsageError("the album holds no sessions");
        return AlbumUploadMessages(UtilityEraseImage(), settings.protocol);
    }
    return AlbumUploadMessages(BuildSessionImage(sessions, target), settings.protocol);
}

}  // namespace lumetra
