// SPDX-License-Identifier: GPL-3.0-or-later
// Album files: the session files of an album, one full path per line, in album order.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

inline constexpr int kMaxAlbumSessions = 100;
// Stands for a new, empty album; never written.
inline constexpr const char* kNewAlbumName = "New.LA2";
inline constexpr const char* kAlbumExtension = ".LA2";
inline constexpr const char* kUnexpectedSessionName = "Unexpected Session Name";

bool IsReservedAlbumName(std::string_view fileName);

struct AlbumLines {
    std::vector<std::string> paths;
    // An empty line stopped the reading; the paths before it were read.
    bool unexpectedEmptyLine = false;
};

// Lines end with CR LF or LF; the end of the text after the last line break is no line.
// Throws FileError beyond 100 sessions, for a line of more than kMaxAlbumLine characters and
// for a NUL byte or a carriage return inside a line, none of which an album of ours holds.
inline constexpr std::size_t kMaxAlbumLine = 4096;
AlbumLines ParseAlbum(std::string_view text);
AlbumLines ReadAlbum(const std::filesystem::path& path);

// Throws FileError beyond 100 sessions or for a path that cannot stand on one line.
std::string EncodeAlbum(const std::vector<std::string>& paths);
// Replaces the file atomically.
void WriteAlbum(const std::filesystem::path& path, const std::vector<std::string>& paths);

// An album line split at its last path separator ("\" or "/"): the folder keeps its
// trailing separator and is empty for a bare name.
struct AlbumLineParts {
    std::string folder;
    std::string name;
};
AlbumLineParts SplitAlbumLine(std::string_view line);

}  // namespace lumetra
