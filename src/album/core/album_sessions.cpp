// SPDX-License-Identifier: GPL-3.0-or-later
#include "album_sessions.h"

#include <filesystem>
#include <string_view>

#include "common/core/file_error.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// Title shared by every message that drops an album entry.
constexpr const char* kReadErrorTitle = "Error Reading File!";

// Builds the two lines a dropped entry shows, with the path and its problem joined on the first
// line: "S1.Lm2" and " was not found" give "S1.Lm2 was not found", then "and will not be used!".
MessageBoxText DropMessage(const std::string& path, const std::string& problem) {
    return {kReadErrorTitle, {path + problem, "and will not be used!"}};
}

}  // namespace

// An empty vector does nothing; otherwise every record is recoded in order, and only regular
// records have their last-segment bit set or cleared.
void RederiveSessionForUpload(std::vector<SegmentRecord>& records) {
    const int total = static_cast<int>(records.size());
    // The upload marks the last segment only; the soft on and off bits stay as edited.
    const RecodeOptions keepMarks{.preparingRun = true};
    // Numbers run from 1 to total while the index is n - 1, so for three records, indexes 0, 1 and
    // 2 get numbers 1, 2 and 3, and only index 2 matches n == total.
    for (int n = 1; n <= total; ++n) {
        SegmentRecord& r = records[static_cast<std::size_t>(n - 1)];
        RecodeSegment(r, n, total, keepMarks);
        // Special records keep the flags RecodeSegment left them and get no last-segment change.
        if (!r.isRegular()) continue;
        // The complement is cast back to 8 bits so that clearing the bit leaves the other bits of
        // OptFlagsA as they were.
        if (n == total)
            r.OptFlagsA |= kLastSegmentBit;
        else
            r.OptFlagsA &= static_cast<std::uint8_t>(~kLastSegmentBit);
    }
}

// Each entry is either kept, with its path and codes pushed together at the end of its pass, or
// dropped with its index in `paths`. This keeps album.paths and album.sessions the same length and
// in album order.
AlbumSessions ReadAlbumSessions(const std::vector<std::string>& paths, SessionRewrite rewrite) {
    AlbumSessions album;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        std::error_code ec;
        // The error_code overload does not throw, and a failed check also returns false, so an
        // entry that cannot be checked is reported as not found.
        if (!std::filesystem::exists(path, ec)) {
            album.dropped.push_back({i, path, DropMessage(path, " was not found")});
            continue;
        }
        std::vector<SegmentRecord> records;
        try {
            records = ReadSession(path);
        } catch (const FileError& e) {
            // A corrupt file is recognised only by its exact error text. Any other FileError has
            // its own text added after " could not be read: ".
            const bool corrupt = std::string_view(e.what()) == kCorruptFileText;
            album.dropped.push_back(
                {i, path, DropMessage(path, corrupt ? " has improper format" : std::string(" could not be read: ") + e.what())});
            continue;
        }
        // Re-derived before the write-back and before the codes are taken, so the saved file and
        // the uploaded bytes come from the same records.
        RederiveSessionForUpload(records);
        // With ReadOnly the file is never written, and the re-derived records exist only in
        // memory.
        if (rewrite == SessionRewrite::InPlace) {
            try {
                WriteSession(path, records);
            } catch (const FileError& e) {
                album.dropped.push_back({i, path, DropMessage(path, std::string(" could not be saved: ") + e.what())});
                // An entry that cannot be saved is dropped even though it was read, so nothing is
                // uploaded that differs from its file.
                continue;
            }
        }
        SessionCodes codes;
        codes.reserve(records.size());
        // One device code per record, in record order.
        for (const SegmentRecord& r : records) codes.push_back(r.deviceCode());
        album.paths.push_back(path);
        album.sessions.push_back(std::move(codes));
    }
    return album;
}

}  // namespace lumetra
