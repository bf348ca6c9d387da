// SPDX-License-Identifier: GPL-3.0-or-later
#include "instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lumetra {
namespace {

InstanceLock::Outcome OpenFailure(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? InstanceLock::Outcome::FolderReadOnly
                                                               : InstanceLock::Outcome::FolderUnwritable;
}

// True while `fd` is still the file the path names: a copy that was leaving may have removed
// it between our open and our lock, and a lock on a removed file guards nothing.
bool StillNamed(int fd, const char* path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

InstanceLock::InstanceLock(std::filesystem::path path) : path_(std::move(path)) {
    for (;;) {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            outcome_ = OpenFailure(errno);
            return;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            outcome_ = errno == EWOULDBLOCK ? Outcome::HeldByAnotherCopy : Outcome::FolderUnwritable;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (StillNamed(fd_, path_.c_str())) break;
        ::close(fd_);
    }
    // The id tells whose lock it is; a folder too full to take it is no place to work in.
    const std::string id = std::to_string(::getpid()) + '\n';
    if (::ftruncate(fd_, 0) != 0 || ::write(fd_, id.data(), id.size()) != static_cast<ssize_t>(id.size())) {
        release();
        return;
    }
    outcome_ = Outcome::Taken;
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release() {
    if (fd_ < 0) return;
    // Removed while still held, so a copy starting now finds either this file locked or none.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace lumetra
