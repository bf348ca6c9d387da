// SPDX-License-Identifier: GPL-3.0-or-later
// Crash recovery. While a session is open the editor keeps a small marker in its home folder
// that names it; leaving cleanly removes the marker. A marker found at start therefore means
// the last run ended without closing its session (a crash, a kill, a power loss), and the
// session's backup there holds its last saved state. The start-up check below decides from
// what such a run left whether there is anything to offer the user.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra {

inline constexpr const char* kRunMarkerFileName = "Lumetra.run";
// Where sessions whose recovery the user put off wait, one numbered folder each, holding the
// marker, the backup and an unnamed session as the crashed run left them.
inline constexpr const char* kRecoveryFolderName = "Recovery";

// The marker's bytes for the open session at `session` (an absolute path).
std::string RunMarkerText(const std::filesystem::path& session);
// The session a marker names; nullopt for anything the editor did not write.
std::optional<std::filesystem::path> ParseRunMarker(std::string_view text);

enum class RecoveryOffer {
    Nothing,         // nothing was lost: the working files may go
    ChangedSession,  // a named session differs from its last saved state (the backup)
    LostSession,     // a named session is gone or no longer a whole session file; its last
                     // saved state is still there
    UnnamedSession,  // an unnamed session holds edits that were never saved under a name
};

// What the previous run left. `backup` and `session` are the files' bytes, nullopt when a
// file is missing or cannot be read; for an unnamed session `session` is the unnamed file
// the run left beside its backup.
struct LeftByRun {
    std::optional<std::string> marker;
    std::optional<std::string> backup;
    std::optional<std::string> session;
};

// Only whole session files are offered: a backup or unnamed session of a wrong length (cut
// short by a power loss) is no state to return to.
RecoveryOffer DecideRecovery(const LeftByRun& left);

}  // namespace lumetra
