// SPDX-License-Identifier: GPL-3.0-or-later
#include "album_file.h"

#include <algorithm>
#include <cctype>

#include "common/core/file_error.h"

namespace lumetra {
namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps bytes above 0x7f from reaching toupper as negative values,
    // which toupper does not accept.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void CheckLine(std::string_view line) {
    if (line.size() > kMaxAlbumLine) throw FileError("Album line too long");
    // The view is given its length of 2 so that it holds the NUL; the bare literal would end
    // before it. A CR at the end of a line was already stripped by ParseAlbum, so only a CR inside
    // the line is refused.
    if (line.find_first_of(std::string_view("\0\r", 2)) != std::string_view::npos)
        throw FileError("Album line holds a control character");
}

void CheckCount(std::size_t count) {
    if (count > static_cast<std::size_t>(kMaxAlbumSessions))
        throw FileError("An album holds at most 100 sessions");
}

}  // namespace

// The comparison ignores case, so "new.la2" is reserved as well.
bool IsReservedAlbumName(std::string_view fileName) { return Upper(fileName) == Upper(kNewAlbumName); }

// For example, "a\r\nb" reads a and b, and "a\n" reads just a with no flag. For "a\n\nb", the
// empty line sets unexpectedEmptyLine, and b is never read.
AlbumLines ParseAlbum(std::string_view text) {
    AlbumLines album;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (line.empty()) {
            album.unexpectedEmptyLine = true;
            break;
        }
        CheckLine(line);
        album.paths.emplace_back(line);
        // The count is checked after each append, so the 101st line throws.
        CheckCount(album.paths.size());
    }
    return album;
}

AlbumLines ReadAlbum(const std::filesystem::path& path) {
    // Room for 100 of the longest lines; anything larger is no album of ours.
    constexpr std::uintmax_t kLargestAlbum = (kMaxAlbumLine + 2) * (kMaxAlbumSessions + 1);
    return ParseAlbum(ReadWholeFile(path, kLargestAlbum));
}

std::string EncodeAlbum(const std::vector<std::string>& paths) {
    CheckCount(paths.size());
    std::string out;
    for (const std::string& path : paths) {
        CheckLine(path);
        // CheckLine refuses NUL and CR, and this also refuses empty paths and LF. A written path
        // therefore always reads back through ParseAlbum as one line, whereas an empty path would
        // stop the reading.
        if (path.empty() || path.find('\n') != std::string::npos)
            throw FileError("Album entry is not a single path: " + path);
        out += path;
        out += "\r\n";
    }
    return out;
}

void WriteAlbum(const std::filesystem::path& path, const std::vector<std::string>& paths) {
    WriteFileAtomic(path, EncodeAlbum(paths));
}

AlbumLineParts SplitAlbumLine(std::string_view line) {
    // For example, "C:\A/s.ls" splits into "C:\A/" and "s.ls", and "s.ls" splits into "" and
    // "s.ls".
    const std::size_t cut = line.find_last_of("\\/");
    if (cut == std::string_view::npos) return {"", std::string(line)};
    return {std::string(line.substr(0, cut + 1)), std::string(line.substr(cut + 1))};
}

}  // namespace lumetra
