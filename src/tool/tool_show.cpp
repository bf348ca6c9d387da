// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "session_json.h"
#include "session_text.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {

// The command line must hold one operand, the session file, and may hold --json; with it the
// records go out as JSON, otherwise as text using the invocation's decimal separator.
int RunShow(const ToolInvocation& inv, std::ostream& out) {
    inv.require(1, {"--json"});
    const std::vector<SegmentRecord> records = ReadSessionFile(inv.operands[0]);
    if (inv.hasFlag("--json")) {
        WriteSessionJson(records, out);
        return 0;
    }
    WriteSessionText(records, inv.decimalSep, out);
    return 0;
}

}  // namespace lumetra
