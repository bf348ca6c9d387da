// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "file_error.h"

namespace lumetra {
namespace {

// The override a ScopedFileCalls puts in place on this thread; null means the system calls are
// used.
thread_local FileCalls* tCurrentCalls = nullptr;

}  // namespace

int SystemFileCalls::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
int SystemFileCalls::close(int fd) {
    return ::close(fd);
}
ssize_t SystemFileCalls::read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}
ssize_t SystemFileCalls::pread(int fd, void* data, std::size_t size, off_t at) {
    return ::pread(fd, data, size, at);
}
ssize_t SystemFileCalls::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
ssize_t SystemFileCalls::pwrite(int fd, const void* data, std::size_t size, off_t at) {
    return ::pwrite(fd, data, size, at);
}
int SystemFileCalls::fsync(int fd) {
    return ::fsync(fd);
}

int SystemFileCalls::ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}
int SystemFileCalls::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}
int SystemFileCalls::lstat(const char* path, struct stat* info) {
    return ::lstat(path, info);
}
// F_SETFL changes only status flags such as O_NONBLOCK and O_APPEND; the system ignores
// access-mode and creation flags here.
int SystemFileCalls::setFlags(int fd, int flags) {
    return ::fcntl(fd, F_SETFL, flags);
}
int SystemFileCalls::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int SystemFileCalls::fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
// AT_EACCESS checks with the effective user and group ids rather than the real ones.
int SystemFileCalls::writable(const char* path) {
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS);
}
int SystemFileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SystemFileCalls::unlink(const char* path) {
    return ::unlink(path);
}

FileCalls& CurrentFileCalls() {
    // Built once on first use and shared by every thread that has no override.
    static SystemFileCalls system;
    return tCurrentCalls ? *tCurrentCalls : system;
}

// Saving the previous override lets scopes nest, but they must end in reverse order on the thread
// that made them.
ScopedFileCalls::ScopedFileCalls(FileCalls& calls) : previous_(tCurrentCalls) {
    tCurrentCalls = &calls;
}
ScopedFileCalls::~ScopedFileCalls() {
    tCurrentCalls = previous_;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this check a self-move would close the descriptor and then take back -1.
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

FileHandle::~FileHandle() {
    close();
}

// Gives up ownership without closing; the handle is left empty (-1).
int FileHandle::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// An empty handle counts as closed. Calling release first clears fd_ even when close fails, so the
// descriptor is never closed twice.
bool FileHandle::close() {
    if (fd_ < 0) return true;
    return CurrentFileCalls().close(release()) == 0;
}

FileHandle OpenRegularFile(const std::filesystem::path& path, int flags) {
    FileCalls& os = CurrentFileCalls();
    // O_NONBLOCK keeps the open of a FIFO or a serial device from waiting for a peer.
    FileHandle file(os.open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
    // errno is read straight after the failing call, before anything else can change it.
    if (file.get() < 0) throw FileError(SystemErrorText(errno));
    struct stat info {};
    if (os.fstat(file.get(), &info) != 0) throw FileError(SystemErrorText(errno));
    // A directory, FIFO or device is refused only after the non-blocking open has returned.
    if (!S_ISREG(info.st_mode)) throw FileError(kNotRegularFileText);
    // Resets the flags to the caller's own, which lack O_NONBLOCK, so later reads and writes block
    // normally; creation flags are dropped because they only matter at open.
    if (os.setFlags(file.get(), flags & ~(O_CREAT | O_TRUNC | O_EXCL)) != 0)
        throw FileError(SystemErrorText(errno));
    return file;
}

void RequireRewritable(const std::filesystem::path& path, const struct stat& info) {
    // Root may write anything, so the mode decides first; a file of another user whose
    // folder is writable would otherwise be replaced rather than refused.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        (CurrentFileCalls().writable(path.c_str()) != 0 && (errno == EACCES || errno == EROFS)))
        throw FileError(kReadOnlyFileText);
    // More than one link means the file has other names that rewriting by rename would leave
    // pointing at the old data.
    if (info.st_nlink > 1) throw FileError(kHardLinkedFileText);
}

}  // namespace lumetra
