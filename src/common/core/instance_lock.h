// SPDX-License-Identifier: GPL-3.0-or-later
// A folder's single-copy lock: an exclusive flock on its lock file, held while the program
// runs. The system drops the lock when the process ends, however it ends, so a copy that
// crashed leaves no lock behind, and taking it never waits for the disk.
#pragma once

#include <filesystem>

namespace lumetra {

class InstanceLock {
public:
    enum class Outcome { Taken, HeldByAnotherCopy, FolderReadOnly, FolderUnwritable };

    // Takes the lock on the file at `path` and writes this process's id into it.
    explicit InstanceLock(std::filesystem::path path);
    // Removes the file and releases the lock.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome outcome() const { return outcome_; }

private:
    void release();

    std::filesystem::path path_;
    int fd_ = -1;
    Outcome outcome_ = Outcome::FolderUnwritable;
};

}  // namespace lumetra
