// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of whole files: a new file with a unique name beside the target, created
// exclusively (a name planted as a link is never followed), written, synced, renamed over
// the target, then the folder synced, so a crash, a power loss or a second writer leaves
// the old file or a whole new one.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <random>
#include <string>

#include "file_calls.h"
#include "file_error.h"
#include "writer_temporaries.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

std::string TemporaryName(std::mt19937_64& random) {
    std::string name(kWriterTemporaryStart);
    for (std::size_t i = 0; i < kWriterTemporaryLength; ++i)
        name += kWriterTemporaryLetters[random() % kWriterTemporaryLetters.size()];
    return name.append(kWriterTemporaryEnd);
}

// The kernel's protected-symlinks rule, which the writer has to apply itself since it
// resolves links rather than opening through them: a link in a sticky world-writable folder
// (such as /tmp) is followed only when it is the user's own or its owner owns the folder, so
// another user cannot steer a write to a file of their choosing.
void RequireFollowable(FileCalls& os, const fs::path& link, const struct stat& linkInfo) {
    if (linkInfo.st_uid == ::geteuid()) return;
    // "folder/." is the folder itself even where the folder's own name is a link.
    const fs::path folder = (link.has_parent_path() ? link.parent_path() : fs::path(".")) / ".";
    struct stat info {};
    if (os.lstat(folder.c_str(), &info) != 0) throw FileError(SystemErrorText(errno));
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    if (shared && info.st_uid != linkInfo.st_uid) throw FileError(kPlantedLinkText);
}

// The file a path names once its symbolic links are followed; the links stay as they are.
fs::path FollowLinks(fs::path path) {
    FileCalls& os = CurrentFileCalls();
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (os.lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        if (hops == 40) throw FileError(SystemErrorText(ELOOP));
        RequireFollowable(os, path, info);
        std::error_code ec;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) throw FileError(ec.message());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

// Gives the new file the old one's owner and permissions.
void KeepOwnerAndMode(FileCalls& os, int fd, const struct stat& old) {
    struct stat now {};
    if (os.fstat(fd, &now) != 0) throw FileError(SystemErrorText(errno));
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        os.fchown(fd, old.st_uid, old.st_gid) != 0)
        throw FileError("The file's owner cannot be kept: " + SystemErrorText(errno));
    if (os.fchmod(fd, old.st_mode & 07777) != 0) throw FileError(SystemErrorText(errno));
}

void SyncFolder(FileCalls& os, const fs::path& folder) {
    FileHandle dir(os.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    // Some file systems cannot sync a folder (EINVAL); the rename stands all the same.
    if (dir.get() < 0 || (os.fsync(dir.get()) != 0 && errno != EINVAL))
        throw FileError(SystemErrorText(errno));
}

void WriteFile(const fs::path& target, const std::string& bytes) {
    FileCalls& os = CurrentFileCalls();
    const fs::path real = FollowLinks(target);
    struct stat old {};
    const bool exists = os.lstat(real.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) throw FileError(SystemErrorText(errno));
    if (exists) {
        if (!S_ISREG(old.st_mode)) throw FileError(kNotRegularFileText);
        RequireRewritable(real, old);
    }
    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");

    std::mt19937_64 random(std::random_device{}());
    fs::path temp;
    FileHandle file;
    for (int attempt = 0; file.get() < 0; ++attempt) {
        temp = folder / TemporaryName(random);
        file = FileHandle(
            os.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0 && (errno != EEXIST || attempt == 100))
            throw FileError(SystemErrorText(errno));
    }
    try {
        if (exists) KeepOwnerAndMode(os, file.get(), old);
        TransferAll(bytes.size(), [&](std::size_t done) {
            return os.write(file.get(), bytes.data() + done, bytes.size() - done);
        });
        if (os.fsync(file.get()) != 0 || !file.close()) throw FileError(SystemErrorText(errno));
        if (os.rename(temp.c_str(), real.c_str()) != 0) throw FileError(SystemErrorText(errno));
    } catch (const FileError&) {
        file.close();
        os.unlink(temp.c_str());
        throw;
    }
    SyncFolder(os, folder);
}

}  // namespace

void WriteFileAtomic(const fs::path& target, const std::string& bytes) {
    try {
        WriteFile(target, bytes);
    } catch (const FileError& e) {
        throw FileError(e.what(), target);
    }
}

}  // namespace lumetra
