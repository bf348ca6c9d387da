// SPDX-License-Identifier: GPL-3.0-or-later
#include "crash_recovery.h"

#include "record_file.h"
#include "segment_record.h"
#include "session_document.h"

namespace lumetra {
namespace {

// The first line says what the file is; the rest, to the end, is the path's bytes, so any
// name a file system allows (line breaks too) comes back as it was.
constexpr std::string_view kMarkerHeading = "Lumetra session open\n";

bool WholeSession(const std::optional<std::string>& bytes) {
    return bytes && !bytes->empty() && bytes->size() % kRecordSize == 0 &&
           bytes->size() <= kLargestSessionFileSize;
}

}  // namespace

std::string RunMarkerText(const std::filesystem::path& session) {
    return std::string(kMarkerHeading) + session.native();
}

std::optional<std::filesystem::path> ParseRunMarker(std::string_view text) {
    if (!text.starts_with(kMarkerHeading)) return std::nullopt;
    const std::string_view path = text.substr(kMarkerHeading.size());
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::filesystem::path(std::string(path));
}

RecoveryOffer DecideRecovery(const LeftByRun& left) {
    if (!left.marker) return RecoveryOffer::Nothing;
    const std::optional<std::filesystem::path> path = ParseRunMarker(*left.marker);
    if (!path) return RecoveryOffer::Nothing;
    if (IsUnnamedSessionPath(*path)) {
        // A new session nobody edited equals the backup taken when it was made.
        if (!WholeSession(left.session) || left.session == left.backup)
            return RecoveryOffer::Nothing;
        return RecoveryOffer::UnnamedSession;
    }
    if (!WholeSession(left.backup) || left.session == left.backup) return RecoveryOffer::Nothing;
    return WholeSession(left.session) ? RecoveryOffer::ChangedSession : RecoveryOffer::LostSession;
}

}  // namespace lumetra
