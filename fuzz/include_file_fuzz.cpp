// SPDX-License-Identifier: GPL-3.0-or-later
// Any sessions as an album's include file, for both memory areas: the text is plain lines
// ended by CR LF with one "Dc.B" line per record, or the album is refused as too large.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "album/core/include_file.h"
#include "fuzz_sessions.h"

namespace {

// Printable text and tabs, every line closed by CR LF; returns the number of lines that
// list a record's bytes.
std::size_t CheckLines(std::string_view text) {
    std::size_t recordLines = 0;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) std::abort();
        const std::string_view line = text.substr(0, end);
        for (char c : line)
            if (c != '\t' && (c < 0x20 || c > 0x7e)) std::abort();
        if (line.starts_with("\tDc.B\t") && line.size() > 6 && line[6] >= '0' && line[6] <= '9')
            ++recordLines;
        text.remove_prefix(end + 2);
    }
    return recordLines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    const std::vector<SessionCodes> sessions = FuzzSessions({data, size});
    std::size_t records = 0;
    for (const SessionCodes& session : sessions) records += session.size();
    for (UploadTarget target : {UploadTarget::Primary, UploadTarget::Utility}) {
        try {
            if (CheckLines(IncludeFileText(sessions, target)) != records) std::abort();
        } catch (const ImageTooLarge&) {
        }
    }
    const std::string name = IncludeFileName(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!name.ends_with(".inc") || name.find('.') != name.size() - 4) std::abort();
    return 0;
}
