// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system calls of the file layer (the atomic writer, the whole-file reader
// and the record file), behind one interface so a test can record or fail them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <cerrno>
#include <filesystem>

#include "file_error.h"

namespace lumetra {

class FileCalls {
public:
    virtual ~FileCalls() = default;
    // Each returns what the system call of the same name returns and sets errno the same way.
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual int close(int fd) = 0;
    virtual ssize_t read(int fd, void* data, std::size_t size) = 0;
    virtual ssize_t pread(int fd, void* data, std::size_t size, off_t at) = 0;
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    virtual ssize_t pwrite(int fd, const void* data, std::size_t size, off_t at) = 0;
    virtual int fsync(int fd) = 0;
    virtual int ftruncate(int fd, off_t length) = 0;
    virtual int fstat(int fd, struct stat* info) = 0;
    virtual int lstat(const char* path, struct stat* info) = 0;
    virtual int setFlags(int fd, int flags) = 0;  // fcntl F_SETFL
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
    virtual int writable(const char* path) = 0;  // faccessat W_OK for the effective user
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
};

// The real calls.
class SystemFileCalls : public FileCalls {
public:
    int open(const char* path, int flags, mode_t mode) override;
    int close(int fd) override;
    ssize_t read(int fd, void* data, std::size_t size) override;
    ssize_t pread(int fd, void* data, std::size_t size, off_t at) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    ssize_t pwrite(int fd, const void* data, std::size_t size, off_t at) override;
    int fsync(int fd) override;
    int ftruncate(int fd, off_t length) override;
    int fstat(int fd, struct stat* info) override;
    int lstat(const char* path, struct stat* info) override;
    int setFlags(int fd, int flags) override;
    int fchmod(int fd, mode_t mode) override;
    int fchown(int fd, uid_t owner, gid_t group) override;
    int writable(const char* path) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
};

// The calls the file layer makes on this thread: the system's, unless a ScopedFileCalls
// has put others in place.
FileCalls& CurrentFileCalls();

// Puts `calls` in place for the current thread while it lives (for tests).
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls* previous_;
};

// An open file descriptor, closed when the handle goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    int get() const { return fd_; }
    int release();
    // Closes now; false (errno set) when the system reports a failure, which after writing
    // can be the first sign of a full disk.
    bool close();

private:
    int fd_ = -1;
};

// Repeats `call(done)` (a read or write of the bytes from `done` on, returning what the
// system call returns) until all `size` bytes are through. Retries after a signal; a
// failure, or no progress (a file cut short), throws FileError.
template <typename Call>
void TransferAll(std::size_t size, Call call);

inline constexpr const char* kNotRegularFileText = "Not a regular file";
inline constexpr const char* kReadOnlyFileText = "The file is read-only";
inline constexpr const char* kHardLinkedFileText =
    "The file has other hard links; rewriting it would split them";
inline constexpr const char* kPlantedLinkText =
    "The file is a link another user placed in a shared folder; it is not followed";

// Opens an existing file for reading (O_RDONLY) or reading and writing (O_RDWR, which also
// creates it with O_CREAT). Never waits: a FIFO or device is refused with
// kNotRegularFileText without blocking. Throws FileError with the system's reason.
FileHandle OpenRegularFile(const std::filesystem::path& path, int flags);

// Throws FileError(kReadOnlyFileText) when the file `info` describes may not be written by
// this user, FileError(kHardLinkedFileText) when it has other names.
void RequireRewritable(const std::filesystem::path& path, const struct stat& info);

template <typename Call>
void TransferAll(std::size_t size, Call call) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t moved = call(done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) throw FileError(SystemErrorText(moved < 0 ? errno : EIO));
        done += static_cast<std::size_t>(moved);
    }
}

}  // namespace lumetra
