// SPDX-License-Identifier: GPL-3.0-or-later
// Old albums (.lal) to album files (.LA2), and the list of old sessions a conversion
// batch works through.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

inline constexpr const char* kConversionListName = "List2Conv.CLT";
inline constexpr const char* kConversionListEnd = "End of List";

// The items of an old album until its end or an empty item, each with its extension
// (from the first point of its file name) made ".Lm2". Throws FileError beyond 100 items.
std::vector<std::string> ConvertOldAlbum(std::string_view text);

// One quoted path per line, then "End of List".
std::string ConversionListText(const std::vector<std::filesystem::path>& oldSessions);
// The items before "End of List" (or the end of the text).
std::vector<std::string> ReadConversionList(std::string_view text);

struct OldAlbumsConverted {
    std::vector<std::filesystem::path> albums;       // the .LA2 files written
    std::vector<std::filesystem::path> oldSessions;  // listed for conversion, in name order
};

// Converts every .lal of `folder` into a .LA2 beside it and writes the conversion list of
// the folder's .lmo sessions into `homeFolder`. Extensions match in any case. Throws FileError.
OldAlbumsConverted ConvertOldAlbums(const std::filesystem::path& folder, const std::filesystem::path& homeFolder);

// `path` when it exists, else the file of its folder whose name matches it in any case.
std::optional<std::filesystem::path> FindFileAnyCase(const std::filesystem::path& path);

}  // namespace lumetra
