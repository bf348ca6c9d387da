// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the name a user chose in the file manager into the folder, name and
// full path the operation works on, with the mode's own extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

enum class FileMode { Open, SaveAs, RenameFile, DeleteFile, Other };

struct CheckedFileName {
    std::filesystem::path folder;
    std::string name;  // with the mode's extension
    std::filesystem::path fullPath;
};

struct FileNameCheck {
    std::optional<CheckedFileName> file;  // empty when the name is refused
    std::vector<std::string> message;     // what to tell the user, if anything
};

// `chosen` must be a whole path; its extension is replaced by `defaultExtension` (".LM2").
// A name that does not exist with its exact spelling is looked up in its folder without
// regard to letter case.
FileNameCheck CheckFileName(const std::filesystem::path& chosen, std::string_view defaultExtension,
                            FileMode mode);

// The entry of `folder` whose name equals `name` ignoring letter case; `name` itself when
// it exists as spelled or when nothing matches.
std::string FindNameIgnoringCase(const std::filesystem::path& folder, const std::string& name);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lumetra
