// SPDX-License-Identifier: GPL-3.0-or-later
// The album the image, inc and frames commands work on, from INPUT...: one album file
// (.LA2) or one or more session files (.LM2).
#pragma once

#include <vector>

#include "album/core/session_image.h"
#include "tool_invocation.h"

namespace lumetra {

// An album file by its extension, in any letter case.
bool IsAlbumFile(const std::string& path);
// The session files of an album, each found as written or beside the album in any letter
// case. Throws FileError naming the album.
std::vector<std::string> AlbumEntryPaths(const std::string& album);

// --utility picks the utility area.
UploadTarget AlbumTarget(const ToolInvocation& inv);

// The sessions' device bytes, re-derived in memory; the files are never changed. An album
// entry that is not found as written is looked for beside the album, in any letter case.
// Throws UsageError without input, FileError for an entry that cannot be used.
std::vector<SessionCodes> ReadAlbumInput(const ToolInvocation& inv);

}  // namespace lumetra
