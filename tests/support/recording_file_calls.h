// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer's system calls, passed through to the system and written down one line
// each ("open-excl", "write", "fsync", "rename", ...), with a way to make one call fail.
#pragma once

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <vector>

#include "common/core/file_calls.h"

namespace lumetra::testing {

class RecordingFileCalls : public SystemFileCalls {
public:
    std::vector<std::string> calls;
    // The call of this name fails with `failWith` instead of reaching the system.
    std::string failing;
    int failWith = 0;

    int open(const char* path, int flags, mode_t mode) override {
        const bool exclusive = (flags & O_CREAT) && (flags & O_EXCL) && (flags & O_NOFOLLOW);
        const char* name = exclusive ? "open-excl" : (flags & O_DIRECTORY) ? "open-folder" : "open";
        if (note(name)) return -1;
        const int fd = SystemFileCalls::open(path, flags, mode);
        if (fd >= 0 && (flags & O_DIRECTORY)) folders_.push_back(fd);
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return note("write") ? -1 : SystemFileCalls::write(fd, data, size);
    }
    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t at) override {
        return note("pwrite") ? -1 : SystemFileCalls::pwrite(fd, data, size, at);
    }
    int fsync(int fd) override {
        bool folder = false;
        for (int f : folders_) folder = folder || f == fd;
        return note(folder ? "fsync-folder" : "fsync") ? -1 : SystemFileCalls::fsync(fd);
    }
    int fchmod(int fd, mode_t mode) override {
        return note("fchmod") ? -1 : SystemFileCalls::fchmod(fd, mode);
    }
    int fchown(int fd, uid_t owner, gid_t group) override {
        return note("fchown") ? -1 : SystemFileCalls::fchown(fd, owner, group);
    }
    int rename(const char* from, const char* to) override {
        return note("rename") ? -1 : SystemFileCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        return note("unlink") ? -1 : SystemFileCalls::unlink(path);
    }
    int close(int fd) override {
        std::erase(folders_, fd);
        return SystemFileCalls::close(fd);
    }

    // The calls that matter for a rewrite, in order: creation, writing, syncing, renaming.
    std::vector<std::string> rewriteSteps() const {
        std::vector<std::string> steps;
        for (const std::string& c : calls)
            if (c != "open" && c != "fchmod" && c != "fchown" && c != "unlink" && c != "pwrite")
                if (steps.empty() || steps.back() != c || c != "write") steps.push_back(c);
        return steps;
    }

private:
    bool note(const char* name) {
        calls.push_back(name);
        if (failing != name) return false;
        errno = failWith;
        return true;
    }
    std::vector<int> folders_;
};

}  // namespace lumetra::testing
