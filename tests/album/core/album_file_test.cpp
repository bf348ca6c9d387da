// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "album/core/album_file.h"
#include "common/core/file_error.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// Every path, the last included, is followed by CR LF, and parsing the encoded text gives the same
// list back with no empty-line flag.
TEST(AlbumFile, LinesAreFullPathsEndedByCrLf) {
    const std::vector<std::string> paths{"/music/Calm.LM2", "C:\\Lumetra\\Deep Sleep.LM2"};
    EXPECT_EQ(EncodeAlbum(paths), "/music/Calm.LM2\r\nC:\\Lumetra\\Deep Sleep.LM2\r\n");
    const AlbumLines read = ParseAlbum(EncodeAlbum(paths));
    EXPECT_EQ(read.paths, paths);
    EXPECT_FALSE(read.unexpectedEmptyLine);
}

// Bare LF line ends are accepted, and so is a missing final break. An empty line ends the album
// and sets the flag, dropping what follows it.
TEST(AlbumFile, ReadingCases) {
    const struct {
        const char* text;
        std::vector<std::string> paths;
        bool emptyLine;
    } cases[] = {
        {"", {}, false},
        {"a.LM2", {"a.LM2"}, false},          // no line break after the last line
        {"a.LM2\nb.LM2\n", {"a.LM2", "b.LM2"}, false},
        {"a.LM2\r\n\r\nb.LM2\r\n", {"a.LM2"}, true},  // an empty line stops the album
        {"\r\n", {}, true},
    };
    for (const auto& c : cases) {
        const AlbumLines read = ParseAlbum(c.text);
        EXPECT_EQ(read.paths, c.paths) << c.text;
        EXPECT_EQ(read.unexpectedEmptyLine, c.emptyLine) << c.text;
    }
}

// One hundred entries are the limit: a 101st is refused both when parsing and when encoding.
TEST(AlbumFile, AtMostOneHundredSessions) {
    std::vector<std::string> paths(100, "/s/A.LM2");
    std::string text = EncodeAlbum(paths);
    EXPECT_EQ(ParseAlbum(text).paths.size(), 100u);
    EXPECT_THROW(ParseAlbum(text + "/s/B.LM2\r\n"), FileError);
    paths.push_back("/s/B.LM2");
    EXPECT_THROW(EncodeAlbum(paths), FileError);
}

// Refused: a line longer than kMaxAlbumLine, a NUL byte, a lone CR, a path holding a line break,
// and an empty path.
TEST(AlbumFile, RefusesWhatNoAlbumHolds) {
    EXPECT_THROW(ParseAlbum(std::string(kMaxAlbumLine + 1, 'x')), FileError);
    // The explicit length of 5 keeps the embedded NUL, which a plain C string would cut off.
    EXPECT_THROW(ParseAlbum(std::string("a\0b\r\n", 5)), FileError);
    EXPECT_THROW(ParseAlbum("a\rb\r\n"), FileError);
    EXPECT_THROW(EncodeAlbum({"two\nlines"}), FileError);
    EXPECT_THROW(EncodeAlbum({""}), FileError);
}

// A round trip through a real file; a file that does not exist gives FileError.
TEST(AlbumFile, WrittenAndReadBack) {
    testing::TempFolder folder;
    const std::vector<std::string> paths{(folder / "One.LM2").string(), (folder / "Two.LM2").string()};
    WriteAlbum(folder / "Mine.LA2", paths);
    EXPECT_EQ(ReadAlbum(folder / "Mine.LA2").paths, paths);
    EXPECT_THROW(ReadAlbum(folder / "Missing.LA2"), FileError);
}

TEST(AlbumFile, ReservedNameAndLineParts) {
    // The reserved-name check ignores case, so "new.la2" and "New.LA2" both match while "News.LA2"
    // does not.
    EXPECT_TRUE(IsReservedAlbumName("new.la2"));
    EXPECT_TRUE(IsReservedAlbumName("New.LA2"));
    EXPECT_FALSE(IsReservedAlbumName("News.LA2"));
    const struct {
        const char* line;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Lumetra\\Calm.Lm2", "C:\\Lumetra\\", "Calm.Lm2"},
        {"/home/u/Calm.LM2", "/home/u/", "Calm.LM2"},
        {"Calm.Lm2", "", "Calm.Lm2"},
    };
    // The split falls after the last backslash or slash, and that separator stays in the folder
    // part; with no separator the folder is empty.
    for (const auto& c : cases) {
        const AlbumLineParts parts = SplitAlbumLine(c.line);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
    }
}

}  // namespace
}  // namespace lumetra
