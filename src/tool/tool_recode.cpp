// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/core/segment_coding.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {

// What saving does to every record, replacing the file as a whole.
int RunRecode(const ToolInvocation& inv, std::ostream&) {
    inv.require(1);
    const std::string& path = inv.operands[0];
    std::vector<SegmentRecord> records = ReadSessionFile(path);
    RecodeSession(records);
    WriteSessionFile(path, records);
    return 0;
}

}  // namespace lumetra
