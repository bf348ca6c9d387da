// SPDX-License-Identifier: GPL-3.0-or-later
// The first pass of an album upload: every session file of the album is read, its records
// renumbered and their device bytes re-derived. Entries that are missing or malformed are
// dropped with the message the user is shown.
#pragma once

#include <string>
#include <vector>

#include "common/core/table_reports.h"
#include "session_image.h"

namespace lumetra {

enum class SessionRewrite {
    InPlace,   // the editor's upload writes the re-derived records back into the files
    ReadOnly,  // the command line never changes its inputs
};

struct DroppedAlbumEntry {
    std::size_t index = 0;  // in the album as given
    std::string path;
    MessageBoxText message;
};

struct AlbumSessions {
    std::vector<std::string> paths;      // the entries kept, in album order
    std::vector<SessionCodes> sessions;  // their device bytes, one per kept entry
    std::vector<DroppedAlbumEntry> dropped;
};

// Re-derives one session as the upload sends it: record n gets SegNum n, the last record the
// last-segment mark (when regular) and the others none, and every regular record its device
// bytes from its editable values. Special records keep their parameters.
void RederiveSessionForUpload(std::vector<SegmentRecord>& records);

AlbumSessions ReadAlbumSessions(const std::vector<std::string>& paths, SessionRewrite rewrite);

}  // namespace lumetra
