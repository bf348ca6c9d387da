// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <fstream>

#include "common/core/writer_temporaries.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Only a name of exactly ".lm-", ten lowercase letters or digits, then ".tmp" counts. Nine or
// eleven characters, capitals, a missing leading dot, a longer suffix or a slash each fail.
TEST(StaleTemporariesTest, OnlyTheWritersNamesCount) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {".lm-abcdefghij.tmp", true},   {".lm-0123456789.tmp", true},  {".lm-abcdefghi.tmp", false},
        {".lm-abcdefghijk.tmp", false}, {".lm-ABCDEFGHIJ.tmp", false}, {"lm-abcdefghij.tmp", false},
        {".lm-abcdefghij.tmpx", false}, {".lm-abc/efghij.tmp", false}, {"X.LM2", false}};
    for (const auto& c : cases) EXPECT_EQ(IsWriterTemporaryName(c.name), c.temporary) << c.name;
}

class StaleTemporaryFolder : public ::testing::Test {
protected:
    // Writes a small file and sets its modification time back by age, so the test need not wait
    // for a file to grow old.
    fs::path make(const std::string& name, std::chrono::minutes age) {
        const fs::path path = folder / name;
        std::ofstream(path) << "part of a file";
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    }
    testing::TempFolder folder;
};

// At a 10-minute limit, only the 30-minute-old regular file with a writer name goes. The young
// one, the other names, a folder and a symlink with a writer name all stay, as does the link's
// target. With a zero limit, the young temporary, the only regular one left, also goes.
TEST_F(StaleTemporaryFolder, TemporariesOlderThanTheLimitGoAndNothingElse) {
    const fs::path old = make(".lm-oldoldoldo.tmp", std::chrono::minutes(30));
    const fs::path young = make(".lm-youngyoung.tmp", std::chrono::minutes(0));
    const fs::path session = make("X.LM2", std::chrono::minutes(30));
    const fs::path oddName = make(".lm-short.tmp", std::chrono::minutes(30));
    fs::create_directory(folder / ".lm-folderfold.tmp");
    fs::create_symlink(session, folder / ".lm-linklinkli.tmp");
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), std::chrono::minutes(10)), 1);
    EXPECT_FALSE(fs::exists(old));
    for (const fs::path& kept : {young, session, oddName, folder / ".lm-folderfold.tmp"})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(folder / ".lm-linklinkli.tmp"));

    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), std::chrono::seconds(0)), 1);
    EXPECT_FALSE(fs::exists(young));
    EXPECT_TRUE(fs::exists(session));
}

TEST_F(StaleTemporaryFolder, AFolderThatIsNotThereRemovesNothing) {
    // A missing folder counts as nothing removed.
    EXPECT_EQ(RemoveStaleTemporaries(folder / "missing", std::chrono::seconds(0)), 0);
}

}  // namespace
}  // namespace lumetra
