// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "file_calls.h"
#include "file_error.h"

namespace lumetra {

void WriteScratchFile(const std::filesystem::path& path, const std::string& bytes) {
    FileCalls& os = CurrentFileCalls();
    // The copy an earlier call left is written over in place, which spares the file system
    // freeing one file and making another. O_NONBLOCK: a FIFO planted at the name fails at
    // once instead of waiting for a reader.
    FileHandle file(os.open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
    struct stat info {};
    const bool ownCopy = file.get() >= 0 && os.fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) &&
                         info.st_nlink == 1;
    if (!ownCopy) {
        // Anything else at the name (a link, a second name of another file, a device) is
        // removed rather than written through, and the copy made anew where nothing may stand.
        file.close();
        os.unlink(path.c_str());
        file = FileHandle(os.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0) throw FileError(SystemErrorText(errno));
    }
    try {
        TransferAll(bytes.size(), [&](std::size_t done) {
            return os.write(file.get(), bytes.data() + done, bytes.size() - done);
        });
        // What an older, longer copy had beyond the new bytes goes.
        if (ownCopy && os.ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0)
            throw FileError(SystemErrorText(errno));
        if (!file.close()) throw FileError(SystemErrorText(errno));
    } catch (const FileError&) {
        file.close();
        os.unlink(path.c_str());
        throw;
    }
}

}  // namespace lumetra
