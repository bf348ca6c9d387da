// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the name a user chose, in every mode: a name taken keeps its folder, ends in
// the mode's extension and is the folder's entry; a refused name never comes back with a
// path. Names are taken below a fixed folder that need not exist; checking only lists
// folders, so nothing is written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/core/file_name_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    if (size == 0) return 0;
    const std::string_view extensions[] = {".LM2", ".LA2", ".Lsd"};
    const std::string_view extension = extensions[data[0] % 3];
    const auto mode = static_cast<FileMode>(data[0] / 3 % 5);
    std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    // Relative names are refused before any lookup; the rest stay below the empty folder.
    const bool whole = !name.empty() && name.front() == '/';
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumetra-fuzz-empty";
    const std::filesystem::path chosen = whole ? folder / name.substr(1) : std::filesystem::path(name);

    const FileNameCheck check = CheckFileName(chosen, extension, mode);
    if (!whole && (check.file || check.message.empty())) std::abort();
    if (!check.file) return 0;
    const CheckedFileName& file = *check.file;
    if (!check.message.empty() || file.fullPath != file.folder / file.name ||
        file.folder != chosen.parent_path() || !EqualsIgnoringCase(file.name.substr(file.name.size() - std::min(file.name.size(), extension.size())), extension))
        std::abort();
    return 0;
}
