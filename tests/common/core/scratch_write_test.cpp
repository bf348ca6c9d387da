// SPDX-License-Identifier: GPL-3.0-or-later
// Working copies the program keeps while it runs: its own earlier copy written over, never
// a name planted as a link or a second name of another file, and nothing left behind when
// the write fails.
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
    // A new copy and one written over its old copy alike.
    for (const bool oldCopy : {false, true}) {
        testing::TempFolder folder;
        if (oldCopy) WriteScratchFile(folder / "Backup.bak", "old");
        testing::RecordingFileCalls full;
        full.failing = "write";
        full.failWith = ENOSPC;
        {
            ScopedFileCalls seam(full);
            EXPECT_THROW(WriteScratchFile(folder / "Backup.bak", "bytes"), FileError) << oldCopy;
        }
        EXPECT_FALSE(fs::exists(folder / "Backup.bak")) << oldCopy;
    }
}

}  // namespace
}  // namespace lumetra
