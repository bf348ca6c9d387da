// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <gtest/gtest.h>

#include "common/core/file_name_check.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// The chosen name is cut at its first dot and given the mode's extension, so "two.dots.lmo"
// becomes "two.LM2". A name with no dot, like "Relax", simply gains the extension. Folder and full
// path both come from the chosen folder.
TEST(CheckFileName, GivesTheModesExtensionInTheChosenFolder) {
    testing::TempFolder dir;
    const struct {
        std::string chosen;
        std::string name;
    } cases[] = {
        {"x.txt", "x.LM2"},
        {"Relax", "Relax.LM2"},
        {"Relax.LM2", "Relax.LM2"},
        {"two.dots.lmo", "two.LM2"},
    };
    for (const auto& c : cases) {
        // In Open mode a name is accepted even though no such file exists in the empty folder.
        FileNameCheck check = CheckFileName(dir / c.chosen, ".LM2", FileMode::Open);
        ASSERT_TRUE(check.file) << c.chosen;
        EXPECT_EQ(check.file->name, c.name);
        EXPECT_EQ(check.file->folder, dir.path());
        EXPECT_EQ(check.file->fullPath, dir / c.name);
        EXPECT_TRUE(check.message.empty());
    }
}

// Several names give no file. An empty name or a bare extension gets no message at all. The name
// "New", in any letter case or with any extension, is refused for SaveAs and RenameFile. The
// message lines depend on the mode and always spell the name 'New.LM2'.
TEST(CheckFileName, RefusesWhatCannotNameAFile) {
    testing::TempFolder dir;
    const struct {
        std::filesystem::path chosen;
        FileMode mode;
        std::vector<std::string> message;
    } cases[] = {
        {dir.path() / "", FileMode::Open, {}},
        {dir / ".LM2", FileMode::Open, {}},
        {dir / "new.lm2", FileMode::SaveAs, {"Cannot Save As 'New.LM2'", "Use another name"}},
        {dir / "New.txt", FileMode::SaveAs, {"Cannot Save As 'New.LM2'", "Use another name"}},
        {dir / "NEW.LM2", FileMode::RenameFile,
         {"Cannot use 'New.LM2' as the source or", "destination when renaming a session",
          "Select another session name."}},
    };
    for (const auto& c : cases) {
        FileNameCheck check = CheckFileName(c.chosen, ".LM2", c.mode);
        // The cases print the path in the failure message, so a failing case can be told apart.
        EXPECT_FALSE(check.file) << c.chosen;
        EXPECT_EQ(check.message, c.message) << c.chosen;
    }
    // Opening the unnamed session by name is allowed; the file manager re-creates it.
    EXPECT_TRUE(CheckFileName(dir / "New.LM2", ".LM2", FileMode::Open).file);
}

// A path with no folder part is refused. The second message line quotes the path exactly as it was
// given.
TEST(CheckFileName, ARelativePathIsRefusedWithAClearMessage) {
    FileNameCheck check = CheckFileName("Sessions/Relax.LM2", ".LM2", FileMode::Open);
    EXPECT_FALSE(check.file);
    ASSERT_EQ(check.message.size(), 2u);
    EXPECT_NE(check.message[1].find("Sessions/Relax.LM2"), std::string::npos);
}

// When no file has the exact spelling, a file differing only in letter case is found, and its
// spelling on disk is returned.
TEST(CheckFileName, FindsAFileWhoseNameDiffersOnlyInLetterCase) {
    testing::TempFolder dir;
    std::ofstream(dir / "Relax.lm2") << "x";
    FileNameCheck check = CheckFileName(dir / "relax.txt", ".LM2", FileMode::Open);
    ASSERT_TRUE(check.file);
    EXPECT_EQ(check.file->name, "Relax.lm2");
    // An exact spelling wins over a near one.
    std::ofstream(dir / "relax.LM2") << "y";
    // Once "relax.LM2" also exists, it matches the chosen stem and the extension exactly, so it is
    // preferred over "Relax.lm2".
    EXPECT_EQ(CheckFileName(dir / "relax.txt", ".LM2", FileMode::Open).file->name, "relax.LM2");
    // A new name keeps the program's spelling of the extension.
    EXPECT_EQ(CheckFileName(dir / "Focus", ".LM2", FileMode::SaveAs).file->name, "Focus.LM2");
}

}  // namespace
}  // namespace lumetra
