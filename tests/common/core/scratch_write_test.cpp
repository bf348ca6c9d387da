// Working copies the program keeps while it runs: always a new file, never written through
// a name planted as a link, and nothing left behind when the write fails.
#include <filesystem>
#include <gtest/gtest.h>

#include "common/core/file_calls.h"
#include "common/core/file_error.h"
#include "support/recording_file_calls.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) { return ReadWholeFile(path, 1 << 20); }

TEST(WriteScratchFile, WritesANewFileAndNeverOneThatIsTakenOrALink) {
    testing::TempFolder folder;
    WriteScratchFile(folder / "Backup.bak", "bytes");
    EXPECT_EQ(Bytes(folder / "Backup.bak"), "bytes");
    EXPECT_THROW(WriteScratchFile(folder / "Backup.bak", "other"), FileError);
    EXPECT_EQ(Bytes(folder / "Backup.bak"), "bytes");

    fs::create_symlink(folder / "Elsewhere", folder / "Planted.bak");
    EXPECT_THROW(WriteScratchFile(folder / "Planted.bak", "bytes"), FileError);
    EXPECT_FALSE(fs::exists(folder / "Elsewhere"));
}

TEST(WriteScratchFile, AFailedWriteLeavesNoFile) {
    testing::TempFolder folder;
    testing::RecordingFileCalls full;
    full.failing = "write";
    full.failWith = ENOSPC;
    {
        ScopedFileCalls seam(full);
        EXPECT_THROW(WriteScratchFile(folder / "Backup.bak", "bytes"), FileError);
    }
    EXPECT_FALSE(fs::exists(folder / "Backup.bak"));
}

}  // namespace
}  // namespace lumetra
