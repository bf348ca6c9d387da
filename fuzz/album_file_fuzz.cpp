// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an album (.LA2), an old album (.lal) and a conversion list: reading must
// neither crash nor hang, and whatever reads as an album must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "album/core/album_file.h"
#include "album/core/legacy_album.h"
#include "common/core/file_error.h"

namespace {

// An album that was read or converted is saved the same way and reads back unchanged.
void ExpectRoundTrip(const std::vector<std::string>& paths) {
    std::string text;
    try {
        text = lumetra::EncodeAlbum(paths);
    } catch (const lumetra::FileError&) {
        return;  // an entry no album line can hold: refused, not mangled
    }
    const lumetra::AlbumLines back = lumetra::ParseAlbum(text);
    if (back.paths != paths || back.unexpectedEmptyLine) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const lumetra::AlbumLines album = lumetra::ParseAlbum(bytes);
        if (album.paths.size() > 100) std::abort();
        ExpectRoundTrip(album.paths);
    } catch (const lumetra::FileError&) {
    }
    try {
        const std::vector<std::string> converted = lumetra::ConvertOldAlbum(bytes);
        for (const std::string& entry : converted)
            if (!entry.ends_with(".Lm2")) std::abort();
        ExpectRoundTrip(converted);
    } catch (const lumetra::FileError&) {
    }
    lumetra::ReadConversionList(bytes);
    return 0;
}
