// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <gtest/gtest.h>

#include "album/core/album_file.h"
#include "album/core/legacy_album.h"
#include "common/core/file_error.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Binary mode writes the bytes as given, with no line-end translation.
void PutFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(OldAlbum, ItemsBecomeSessionNamesUntilAnEmptyItem) {
    const struct {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"\"Calm.lmo\",\"Deep.LMO\"\r\nOther.lmo\r\n", {"Calm.Lm2", "Deep.Lm2", "Other.Lm2"}},
        {"A.lmo,,B.lmo", {"A.Lm2"}},
        {"\"Two.Part.lmo\",NoPoint", {"Two.Lm2", "NoPoint.Lm2"}},
        {"\"C:\\Old.Dir\\Calm.lmo\"", {"C:\\Old.Dir\\Calm.Lm2"}},  // the name's point, not the folder's
        {"", {}},
    };
    // Items are split at commas and line breaks, and their quotes are removed. The extension, from
    // the file name's first point, is replaced by Lm2, or appended when there is none. An empty
    // item ends the list, so B.lmo is never read.
    for (const auto& c : cases) EXPECT_EQ(ConvertOldAlbum(c.text), c.entries) << c.text;
}

TEST(OldAlbum, AtMostOneHundredItems) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "S.lmo\r\n";
    EXPECT_EQ(ConvertOldAlbum(text).size(), 100u);
    // The 101st item makes the conversion throw instead of cutting the list short.
    EXPECT_THROW(ConvertOldAlbum(text + "T.lmo\r\n"), FileError);
}

TEST(ConversionList, QuotedPathsThenEndOfList) {
    const std::string text = ConversionListText({"/old/A.lmo", "/old/b, c.LMO"});
    EXPECT_EQ(text, "\"/old/A.lmo\"\r\n\"/old/b, c.LMO\"\r\nEnd of List\r\n");
    // Reading back strips the quotes. A comma inside a quoted path stays part of that path.
    EXPECT_EQ(ReadConversionList(text), (std::vector<std::string>{"/old/A.lmo", "/old/b, c.LMO"}));
    // "End of List" ends the list even when quoted. A list without it ends with the text.
    EXPECT_EQ(ReadConversionList("\"x.lmo\"\r\n\"End of List\"\r\n\"y.lmo\"\r\n"),
              (std::vector<std::string>{"x.lmo"}));
    EXPECT_EQ(ReadConversionList("\"x.lmo\"\r\n"), (std::vector<std::string>{"x.lmo"}));
}

TEST(ConvertOldAlbums, AlbumsBesideTheOldOnesAndTheListInTheHomeFolder) {
    testing::TempFolder folder, home;
    PutFile(folder / "Evening.lal", "\"Calm.lmo\",\"Deep.lmo\"\r\n");
    PutFile(folder / "Night.LAL", "Sleep.LMO\r\n");
    // x.lmo and Y.LMO are matched by extension in any case. z.LM2 is already new and sub.lmo is a
    // folder, so neither is listed.
    PutFile(folder / "x.lmo", "");
    PutFile(folder / "Y.LMO", "");
    PutFile(folder / "z.LM2", "");
    fs::create_directory(folder / "sub.lmo");  // a folder is no session

    const OldAlbumsConverted done = ConvertOldAlbums(folder.path(), home.path());
    EXPECT_EQ(done.albums, (std::vector<fs::path>{folder / "Evening.LA2", folder / "Night.LA2"}));
    EXPECT_EQ(ReadAlbum(folder / "Evening.LA2").paths, (std::vector<std::string>{"Calm.Lm2", "Deep.Lm2"}));
    EXPECT_EQ(ReadAlbum(folder / "Night.LA2").paths, (std::vector<std::string>{"Sleep.Lm2"}));
    // The expected order puts Y.LMO before x.lmo, as byte order does.
    EXPECT_EQ(done.oldSessions, (std::vector<fs::path>{folder / "Y.LMO", folder / "x.lmo"}));
    // The list holds the full paths of the old sessions and goes to the home folder, not beside
    // them.
    EXPECT_EQ(ReadWholeFile(home / "List2Conv.CLT", 4096),
              "\"" + (folder / "Y.LMO").string() + "\"\r\n\"" + (folder / "x.lmo").string() + "\"\r\nEnd of List\r\n");
}

TEST(FindFileAnyCase, ExactSpellingFirstThenAnyCase) {
    testing::TempFolder folder;
    PutFile(folder / "Calm.LM2", "");
    EXPECT_EQ(FindFileAnyCase(folder / "Calm.LM2"), folder / "Calm.LM2");
    // A differently cased spelling still finds the file, and the result is the spelling on disk.
    EXPECT_EQ(FindFileAnyCase(folder / "calm.Lm2"), folder / "Calm.LM2");
    EXPECT_FALSE(FindFileAnyCase(folder / "Deep.Lm2"));
    // A folder that does not exist gives no result, not an error.
    EXPECT_FALSE(FindFileAnyCase(folder / "gone" / "Calm.LM2"));
}

}  // namespace
}  // namespace lumetra
