// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool inc: the assembler include file of an album.
#include "album/core/include_file.h"
#include "tool_album_input.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {

int RunInc(const ToolInvocation& inv, std::ostream&) {
    inv.require(inv.operands.size(), {"--utility", "-o"});
    const std::optional<std::string> out = inv.value("-o");
    if (!out) throw UsageError("-o OUT.inc is required");
    WriteOutputFile(*out, IncludeFileText(ReadAlbumInput(inv), AlbumTarget(inv)));
    return 0;
}

}  // namespace lumetra
