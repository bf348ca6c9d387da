// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/core/file_name_label.h"
#include "common/core/file_places.h"

namespace lumetra {
namespace {

// Bare roots, system mounts and "/media/" with nothing below it are not user volumes. Folders
// below /media, /run/media, /mnt or /Volumes are. Drive roots are too, whatever the case of the
// drive letter.
TEST(FilePlaces, OnlyDrivesAndMountedMediaAreUserVolumes) {
    const struct {
        const char* root;
        bool user;
    } cases[] = {
        {"/", false},
        {"/proc", false},
        {"/sys", false},
        {"/run", false},
        {"/boot/efi", false},
        {"/snap/core/1", false},
        {"/dev/shm", false},
        {"/media/", false},
        {"/media/me/USB", true},
        {"/run/media/me/SD", true},
        {"/mnt/backup", true},
        {"/Volumes/Disk", true},
        {"C:/", true},
        {"d:/", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUserVolume(c.root), c.user) << c.root;
}

// The order is the home folder, the data folder, mounted user volumes and then the folder in use.
// Trailing slashes are dropped. The mounted "/home/me" is not a user volume, so it adds no entry.
// In the second call the data folder equals home and the folder in use is empty, so only home
// remains.
TEST(FilePlaces, HomesThenMediaThenTheFolderInUseEachOnce) {
    const std::vector<std::string> mounted{"/", "/proc", "/media/me/USB/", "/sys", "/home/me"};
    EXPECT_EQ(UserPlaces("/home/me", "/home/me/.local/share/Lumetra", mounted, "/home/me/music/"),
              (std::vector<std::string>{"/home/me", "/home/me/.local/share/Lumetra",
                                        "/media/me/USB", "/home/me/music"}));
    EXPECT_EQ(UserPlaces("/home/me", "/home/me", {}, ""), std::vector<std::string>{"/home/me"});
}

// The answer is the index of the longest place that is a prefix ending at a folder boundary, or -1
// if none is. "…/Lumetra/Lumetra Programs" lies under both places 0 and 1, and 1 is longer.
TEST(FilePlaces, AFolderBelongsToTheLongestPlaceHoldingIt) {
    const std::vector<std::string> places{"/home/me", "/home/me/.local/share/Lumetra",
                                          "/media/me/USB", "C:/"};
    EXPECT_EQ(PlaceOf(places, "/home/me"), 0);
    EXPECT_EQ(PlaceOf(places, "/home/me/music"), 0);
    EXPECT_EQ(PlaceOf(places, "/home/me/.local/share/Lumetra/Lumetra Programs"), 1);
    EXPECT_EQ(PlaceOf(places, "/media/me/USB/a"), 2);
    EXPECT_EQ(PlaceOf(places, "/home/mel"), -1);  // a name that only begins alike
    EXPECT_EQ(PlaceOf(places, "/usr/share"), -1);
    // "C:/" already ends in a slash, so "C:/Lumetra" counts as lying inside it.
    EXPECT_EQ(PlaceOf(places, "C:/Lumetra"), 3);
}

// The label follows the extension in the pattern, ignoring case, so "Gone.Lm2" still names a
// session. "*.sx;*.s19" lists two S-record extensions and keeps the specific label. A mix of
// kinds, an unknown extension or an empty pattern gets the generic label.
TEST(FileNameLabel, NamesWhatThePatternHolds) {
    const struct {
        const char* pattern;
        const char* label;
    } cases[] = {
        {"*.LM2", "Selected Session"},
        {"Gone.Lm2", "Selected Session"},
        {"*.LA2", "Selected Album"},
        {"*.snd", "Selected Sound Table"},
        {"*.pdf", "PDF File"},
        {"*.lqs", "Selected Device Image"},
        {"*.sx;*.s19", "Selected S-Record File"},
        {"*.lmo", "Selected Old Session"},
        {"*.LM2;*.lmo;*.lal;*.LA2;*.lqs;*.snd", "Selected File"},
        {"*.txt", "Selected File"},
        {"", "Selected File"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameLabel(c.pattern), c.label) << c.pattern;
}

}  // namespace
}  // namespace lumetra
