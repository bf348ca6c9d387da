// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool frames KIND ...: the messages of an upload, one per line, in hex.
#include <iomanip>

#include "tool_subcommands.h"
#include "tool_uploads.h"

namespace lumetra {

std::vector<MessageBytes> BuildUploadFrames(const ToolInvocation& inv) {
    // The first operand names the upload kind. shifted() throws UsageError when it is missing.
    const ToolInvocation sub = inv.shifted();
    // The kinds are searched by name in table order. The first match builds the messages from the
    // remaining operands and options.
    for (const UploadKind& kind : kUploadKinds)
        if (sub.command == kind.name) return kind.build(sub);
    throw UsageError("unknown upload '" + sub.command + "' (album, sound or firmware)");
}

int RunFrames(const ToolInvocation& inv, std::ostream& out) {
    // Only the format flags are saved, so the hex and uppercase settings do not stay on the
    // caller's stream afterwards.
    const std::ios::fmtflags saved = out.flags();
    out << std::hex << std::uppercase << std::setfill('0');
    for (const MessageBytes& message : BuildUploadFrames(inv)) {
        for (std::size_t i = 0; i < message.size(); ++i)
            out << (i ? " " : "") << std::setw(2) << int(message[i]);
        out << '\n';
    }
    out.flags(saved);
    return 0;
}

}  // namespace lumetra
