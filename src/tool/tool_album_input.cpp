// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_album_input.h"

#include <cctype>
#include <filesystem>

#include "album/core/album_file.h"
#include "album/core/album_sessions.h"
#include "album/core/legacy_album.h"
#include "common/core/file_error.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Converted albums hold bare names, and albums travel between folders.
std::string Resolve(const std::string& entry, const fs::path& albumFolder) {
    // A path that exists as given is used unchanged. Otherwise only the entry's name part is
    // looked for in the album's folder. An entry found in neither place is returned as written, so
    // the later read reports it by that name.
    if (fs::exists(entry)) return entry;
    const std::optional<fs::path> beside = FindFileAnyCase(albumFolder / SplitAlbumLine(entry).name);
    return beside ? beside->string() : entry;
}

std::vector<std::string> SessionPaths(const std::vector<std::string>& operands) {
    if (operands.empty()) throw UsageError("missing operand");
    // Only a single operand with the album extension is read as an album. Several operands are all
    // taken as session paths, even album files.
    if (operands.size() > 1 || !IsAlbumFile(operands[0])) return operands;
    return AlbumEntryPaths(operands[0]);
}

}  // namespace

bool IsAlbumFile(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    // The extension is upper-cased before the comparison, so any letter case matches.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension == kAlbumExtension;
}

std::vector<std::string> AlbumEntryPaths(const std::string& album) {
    AlbumLines lines;
    try {
        lines = ReadAlbum(album);
    } catch (const FileError& e) {
        // Rethrown with the album's path in front, so the message says which album failed.
        throw FileError(album + ": " + e.what());
    }
    if (lines.unexpectedEmptyLine) throw FileError(album + ": " + kUnexpectedSessionName);
    const fs::path folder = fs::path(album).parent_path();
    for (std::string& entry : lines.paths) entry = Resolve(entry, folder);
    return lines.paths;
}

UploadTarget AlbumTarget(const ToolInvocation& inv) {
    return inv.hasFlag("--utility") ? UploadTarget::Utility : UploadTarget::Primary;
}

std::vector<SessionCodes> ReadAlbumInput(const ToolInvocation& inv) {
    const AlbumSessions album = ReadAlbumSessions(SessionPaths(inv.operands), SessionRewrite::ReadOnly);
    if (!album.dropped.empty()) {
        std::string text;
        // Only the first dropped entry is reported, its message lines joined by spaces into one
        // line.
        for (const std::string& line : album.dropped.front().message.lines) text += (text.empty() ? "" : " ") + line;
        throw FileError(text);
    }
    return album.sessions;
}

}  // namespace lumetra
