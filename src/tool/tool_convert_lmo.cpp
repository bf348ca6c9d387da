// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool convert-lmo: old sessions to .Lm2 files beside them.
#include "album/core/legacy_album.h"
#include "session/core/legacy_session.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {

// Every file is tried; the exit code tells whether any was left unconverted.
int RunConvertLmo(const ToolInvocation& inv, std::ostream& out) {
    if (inv.operands.empty()) throw UsageError("missing operand");
    inv.require(inv.operands.size(), {"--yes"});
    int left = 0;
    for (const std::string& old : inv.operands) {
        const std::filesystem::path wanted = ConvertedSessionPath(old);
        const std::optional<std::filesystem::path> existing = FindFileAnyCase(wanted);
        if (existing && !inv.hasFlag("--yes")) {
            out << old << ": " << existing->string()
                << " already exists (--yes overwrites it), skipped\n";
            ++left;
            continue;
        }
        const std::filesystem::path target = existing.value_or(wanted);
        try {
            ConvertOldSessionFile(old, target);
            out << old << " -> " << target.string() << "\n";
        } catch (const FileError& e) {
            out << NamedFileError(old, e) << " (skipped)\n";
            ++left;
        }
    }
    return left == 0 ? 0 : 1;
}

}  // namespace lumetra
