// SPDX-License-Identifier: GPL-3.0-or-later
#include "legacy_album.h"

#include <algorithm>
#include <cctype>

#include "album_file.h"
#include "common/core/file_error.h"
#include "common/core/sequential_text.h"
#include "session/core/legacy_session.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Lowers each byte on its own. The unsigned char cast keeps bytes above 127 valid for tolower.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// extension() includes the point, so the caller passes values such as ".lal".
bool HasExtension(const fs::path& path, std::string_view lowerExtension) {
    return Lower(path.extension().string()) == lowerExtension;
}

// The folder's regular files with the extension, sorted by name.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, std::string_view lowerExtension) {
    // Only regular files count, and their extension is compared in lower case.
    std::vector<fs::path> found;
    std::error_code ec;
    // The loop stops at the first error. That error is thrown after the loop, so a folder that
    // cannot be fully listed yields no list at all.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && HasExtension(it->path(), lowerExtension)) found.push_back(it->path());
    if (ec) throw FileError(ec.message());
    // Sorted by path, so the conversion list and the album order follow the file names.
    std::sort(found.begin(), found.end());
    return found;
}

// Cuts the item at the first point after its last slash or backslash, so points in folder names
// are kept: "C:\a.b\Song.x.lmo" becomes "C:\a.b\Song" plus the new session extension. An item with
// no point keeps its whole text.
std::string NewAlbumEntry(std::string_view item) {
    const std::size_t nameStart = item.find_last_of("\\/") == std::string_view::npos ? 0 : item.find_last_of("\\/") + 1;
    const std::size_t point = item.find('.', nameStart);
    return std::string(item.substr(0, point)) + kNewSessionExtension;
}

// Old albums are a few names; a megabyte is far beyond any of them.
constexpr std::uintmax_t kLargestListFile = 1 << 20;

}  // namespace

// Stops at the first empty item, even if more items follow it.
std::vector<std::string> ConvertOldAlbum(std::string_view text) {
    std::vector<std::string> entries;
    SequentialReader reader(text);
    while (std::optional<SequentialItem> item = reader.next()) {
        if (item->text.empty()) break;
        // The check runs before each push, so an album may fill all kMaxAlbumSessions places and
        // only one more item throws.
        if (entries.size() == static_cast<std::size_t>(kMaxAlbumSessions))
            throw FileError("An album holds at most 100 sessions");
        entries.push_back(NewAlbumEntry(item->text));
    }
    return entries;
}

// One path per line through SequentialWriter, then the end marker on its own CR LF line.
std::string ConversionListText(const std::vector<fs::path>& oldSessions) {
    SequentialWriter out;
    for (const fs::path& session : oldSessions) out.text(session.string()).endLine();
    return out.str() + kConversionListEnd + "\r\n";
}

// Items after the marker are ignored. Text with no marker yields every item.
std::vector<std::string> ReadConversionList(std::string_view text) {
    std::vector<std::string> items;
    SequentialReader reader(text);
    while (std::optional<SequentialItem> item = reader.next()) {
        if (item->text == kConversionListEnd) break;
        items.push_back(item->text);
    }
    return items;
}

// Albums are converted one by one. A FileError from any of them leaves the earlier .LA2 files in
// place and ends the run before the list is written.
OldAlbumsConverted ConvertOldAlbums(const fs::path& folder, const fs::path& homeFolder) {
    OldAlbumsConverted done;
    for (const fs::path& old : FilesWithExtension(folder, ".lal")) {
        fs::path album = old;
        album.replace_extension(kAlbumExtension);
        // The old album is read with a size cap, so an oversized file fails instead of being
        // loaded.
        WriteAlbum(album, ConvertOldAlbum(ReadWholeFile(old, kLargestListFile)));
        done.albums.push_back(album);
    }
    done.oldSessions = FilesWithExtension(folder, ".lmo");
    // The list is written only after every album has been converted, and is replaced as a whole.
    WriteFileAtomic(homeFolder / kConversionListName, ConversionListText(done.oldSessions));
    return done;
}

// An exact match is returned first. Otherwise the parent folder is scanned, or "." when the path
// has no folder, and the first name equal to it in any case is returned in directory order. A
// folder that cannot be read gives nullopt.
std::optional<fs::path> FindFileAnyCase(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string wanted = Lower(path.filename().string());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (Lower(it->path().filename().string()) == wanted) return it->path();
    return std::nullopt;
}

}  // namespace lumetra
