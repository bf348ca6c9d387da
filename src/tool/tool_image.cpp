// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool image: the session memory image of an album, as the upload sends it.
#include "album/core/session_image.h"
#include "tool_album_input.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {

int RunImage(const ToolInvocation& inv, std::ostream&) {
    inv.require(inv.operands.size(), {"--utility", "-o"});
    const std::optional<std::string> out = inv.value("-o");
    if (!out) throw UsageError("-o OUT.bin is required");
    const SessionImage image = BuildSessionImage(ReadAlbumInput(inv), AlbumTarget(inv));
    WriteOutputFile(*out, std::string(image.bytes.begin(), image.bytes.end()));
    return 0;
}

}  // namespace lumetra
