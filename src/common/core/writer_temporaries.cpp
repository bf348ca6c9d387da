// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer_temporaries.h"

#include <sys/stat.h>
#include <unistd.h>
#include <ctime>

namespace lumetra {

// The length test comes first: a name must be exactly 4 + 10 + 4 = 18 characters, so the start and
// end cannot overlap and the middle slice is always the ten letters.
bool IsWriterTemporaryName(std::string_view name) {
    if (name.size() !=
            kWriterTemporaryStart.size() + kWriterTemporaryLength + kWriterTemporaryEnd.size() ||
        !name.starts_with(kWriterTemporaryStart) || !name.ends_with(kWriterTemporaryEnd))
        return false;
    const std::string_view letters =
        name.substr(kWriterTemporaryStart.size(), kWriterTemporaryLength);
    // Any character outside the lowercase letters and digits rejects the name, an uppercase letter
    // or a dot among them; ".lm-abc123xyz9.tmp" passes, ".lm-ABC123xyz9.tmp" does not.
    return letters.find_first_not_of(kWriterTemporaryLetters) == std::string_view::npos;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge) {
    std::error_code ec;
    // The error_code form makes a folder that cannot be listed return 0 instead of throwing.
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    for (const auto& entry : entries) {
        if (!IsWriterTemporaryName(entry.path().filename().native())) continue;
        // lstat rather than stat, so a symbolic link is judged as itself and fails S_ISREG instead
        // of being followed to its target.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        // The clock is read once before the loop; a file whose modification time lies ahead of it
        // gets a negative age and stays.
        if (now - info.st_mtime < minimumAge.count()) continue;
        // A file that cannot be unlinked is neither counted nor reported.
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace lumetra
