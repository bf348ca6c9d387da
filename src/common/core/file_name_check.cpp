// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_name_check.h"

#include <cctype>
#include <system_error>

namespace lumetra {
namespace {

// The cast to unsigned char keeps toupper from receiving a negative value for bytes above 127.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// A refusal with no message tells the caller to say nothing to the user.
FileNameCheck Refused(std::vector<std::string> message = {}) { return {std::nullopt, std::move(message)}; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

std::string FindNameIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    // Errors are kept in ec rather than thrown. An exact match avoids listing the folder.
    if (std::filesystem::exists(folder / name, ec)) return name;
    // Listing stops at the first error; when several entries differ only in case, the first in
    // directory order wins.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (EqualsIgnoringCase(candidate, name)) return candidate;
    }
    return name;
}

FileNameCheck CheckFileName(const std::filesystem::path& chosen, std::string_view defaultExtension,
                            FileMode mode) {
    // A relative path is refused with a two-line message that quotes it.
    if (!chosen.is_absolute()) {
        std::string which(1, '"');
        which += chosen.string();
        which += "\" is not one.";
        return Refused({"The file needs its whole path, from the top of the drive or file system:", which});
    }
    const std::filesystem::path folder = chosen.parent_path();
    const std::string given = chosen.filename().string();
    // An empty name or one starting with a point is refused silently.
    if (given.empty() || given.front() == '.') return Refused();
    // Everything from the first point on is dropped, so "Calm.v2.txt" with ".LM2" becomes
    // "Calm.LM2".
    const std::string base = given.substr(0, given.find('.'));
    const std::string name = base + std::string(defaultExtension);

    // The whole name is compared, so "new.txt" saved as ".LM2" gives "new.LM2" and is refused.
    if (mode == FileMode::SaveAs && EqualsIgnoringCase(name, "NEW.LM2"))
        return Refused({"Cannot Save As 'New.LM2'", "Use another name"});
    if (mode == FileMode::RenameFile && EqualsIgnoringCase(base, "NEW") &&
        EqualsIgnoringCase(defaultExtension, ".LM2"))
        return Refused({"Cannot use 'New.LM2' as the source or",
                        "destination when renaming a session", "Select another session name."});

    // Other modes get the name as spelled on disk, or as built when no entry matches.
    const std::string onDisk = FindNameIgnoringCase(folder, name);
    return {CheckedFileName{folder, onDisk, folder / onDisk}, {}};
}

}  // namespace lumetra
