// Working copies the program keeps while it runs: its own earlier copy written over, never
// a name planted as a link or a second name of another file, and nothing left behind when
// the write fails.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/core/file_calls.h"
#include "common/core/file_error.h"
#include "support/recording_file_calls.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) { return ReadWholeFile(path, 1 << 20); }

TEST(WriteScratchFile, WritesOverItsOwnCopyButNeverThroughALinkOrASecondName) {
    testing::TempFolder folder;
    WriteScratchFile(folder / "Backup.bak", "longer bytes");
    EXPECT_EQ(Bytes(folder / "Backup.bak"), "longer bytes");
    WriteScratchFile(folder / "Backup.bak", "short");  // the rest of the longer copy goes
    EXPECT_EQ(Bytes(folder / "Backup.bak"), "short");

    fs::create_symlink(folder / "Elsewhere", folder / "Planted.bak");
    WriteScratchFile(folder / "Planted.bak", "bytes");
    EXPECT_FALSE(fs::exists(folder / "Elsewhere"));
    EXPECT_FALSE(fs::is_symlink(folder / "Planted.bak"));
    EXPECT_EQ(Bytes(folder / "Planted.bak"), "bytes");

    WriteScratchFile(folder / "Other", "keep");
    fs::create_hard_link(folder / "Other", folder / "Linked.bak");
    WriteScratchFile(folder / "Linked.bak", "bytes");
    EXPECT_EQ(Bytes(folder / "Other"), "keep");
    EXPECT_EQ(Bytes(folder / "Linked.bak"), "bytes");
}

TEST(WriteScratchFile, AFailedWriteLeavesNoFile) {
    // A new copy fails at its write; one written over its old copy at its pwrite.
    for (const char* failing : {"write", "pwrite"}) {
        testing::TempFolder folder;
        if (std::string(failing) == "pwrite") WriteScratchFile(folder / "Backup.bak", "old");
        testing::RecordingFileCalls full;
        full.failing = failing;
        full.failWith = ENOSPC;
        {
            ScopedFileCalls seam(full);
            EXPECT_THROW(WriteScratchFile(folder / "Backup.bak", "bytes"), FileError) << failing;
        }
        EXPECT_FALSE(fs::exists(folder / "Backup.bak")) << failing;
    }
}

}  // namespace
}  // namespace lumetra
