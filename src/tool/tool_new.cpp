// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <string>

#include "session/core/segment_coding.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

// The segment count as the editor's new-session panel checks it.
int SegmentCount(const std::string& text) {
    const std::string tooFew = "You must insert at least one segment in the sesson.";
    const std::string tooMany = "The maximum number of segments allowed in a session is " +
                                std::to_string(kMaxSegments) + ".";
    long long n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec == std::errc::result_out_of_range) throw UsageError(text[0] == '-' ? tooFew : tooMany);
    if (ec != std::errc() || ptr != end)
        throw UsageError("N must be a whole number of segments, not '" + text + "'");
    if (n < 1) throw UsageError(tooFew);
    if (n > kMaxSegments) throw UsageError(tooMany);
    return static_cast<int>(n);
}

}  // namespace

// Like "New File" followed by opening: copies of the default segment, then re-coded so the
// first and last records carry their marks.
int RunNew(const ToolInvocation& inv, std::ostream&) {
    inv.require(2);
    int count = SegmentCount(inv.operands[0]);
    std::vector<SegmentRecord> records(count, DefaultSegment(inv.decimalSep));
    RecodeSession(records);
    WriteSessionFile(inv.operands[1], records);
    return 0;
}

}  // namespace lumetra
