// SPDX-License-Identifier: GPL-3.0-or-later
// The single-copy lock of a home folder.
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/core/instance_lock.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;
using Outcome = InstanceLock::Outcome;

// The lock file is expected to hold only this process id and a newline.
std::string OwnId() { return std::to_string(::getpid()) + '\n'; }

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second lock on the same path is refused while the first lives, even within one process.
// Destroying the holder deletes the file, and the next attempt succeeds.
TEST(InstanceLockTest, AHeldLockRefusesTheNextCopyUntilReleasedAndGoesWithItsFile) {
    testing::TempFolder dir;
    const fs::path path = dir / "Lumetra.lock";
    auto first = std::make_unique<InstanceLock>(path);
    ASSERT_EQ(first->outcome(), Outcome::Taken);
    EXPECT_EQ(Contents(path), OwnId());
    // The temporary lock is destroyed at the end of this statement, and being refused, it must not
    // delete the holder's file.
    EXPECT_EQ(InstanceLock(path).outcome(), Outcome::HeldByAnotherCopy);
    EXPECT_TRUE(fs::exists(path));  // the refused copy leaves the holder's file alone

    first.reset();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(InstanceLock(path).outcome(), Outcome::Taken);
}

// The file is left behind by a copy that no longer runs and has extra lines. The new lock replaces
// all of it with its own id alone.
TEST(InstanceLockTest, TheFileOfACopyThatCrashedIsTakenOver) {
    testing::TempFolder dir;
    const fs::path path = dir / "Lumetra.lock";
    std::ofstream(path, std::ios::binary) << "99999999\nlumetra-editor\nhost\n";

    InstanceLock lock(path);
    EXPECT_EQ(lock.outcome(), Outcome::Taken);
    EXPECT_EQ(Contents(path), OwnId());
}

}  // namespace
}  // namespace lumetra
