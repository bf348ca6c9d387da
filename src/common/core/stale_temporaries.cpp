/*
 * Deletes, from one folder, leftover writer temporaries named ".lm-" plus ten lowercase letters or
 * digits plus ".tmp". Only regular files owned by the effective user and last modified at least
 * the given age ago are deleted, and the number deleted is returned.
 */
#include "stale_temporaries.h"

#include <sys/stat.h>
#include <unistd.h>
#include <ctime>

namespace lumetra {

bool IsWriterTemporaryName(std::string_view name) {
    constexpr std::string_view kStart = ".lm-";
    constexpr std::string_view kEnd = ".tmp";
    constexpr std::size_t kLetters = 10;
    // The name must be exactly 18 characters: 4 for the start, 10 for the letters and 4 for the
    // end.
    if (name.size() != kStart.size() + kLetters + kEnd.size() || !name.starts_with(kStart) ||
        !name.ends_with(kEnd))
        return false;
    for (char c : name.substr(kStart.size(), kLetters))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    for (const auto& entry : entries) {
        if (!IsWriterTemporaryName(entry.path().filename().native())) continue;
        struct stat info {};
        // lstat judges a symbolic link itself rather than its target, so links are never followed
        // to a file to delete.
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        // Age is measured from the modification time in whole seconds; a minimum age of 0 deletes
        // every matching file.
        if (now - info.st_mtime < minimumAge.count()) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace lumetra
