// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>

#include "file_calls.h"

namespace lumetra {

std::string SystemErrorText(int errorNumber) {
    return std::error_code(errorNumber, std::generic_category()).message();
}

void CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Every file the program copies (sessions, albums, tables, device images) is small.
    constexpr std::uintmax_t kLargestCopy = 64u << 20;
    WriteFileAtomic(to, ReadWholeFile(from, kLargestCopy));
}

namespace {

// Appends up to `limit` bytes of the file to `out`; true when the file had more.
bool ReadUpTo(const std::filesystem::path& path, std::uintmax_t limit, std::string& out) {
    FileCalls& os = CurrentFileCalls();
    FileHandle file = OpenRegularFile(path, O_RDONLY);
    char chunk[16384];
    for (;;) {
        const ssize_t got = os.read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(SystemErrorText(errno));
        if (got == 0) return false;
        const std::size_t room = static_cast<std::size_t>(limit - out.size());
        out.append(chunk, std::min(room, static_cast<std::size_t>(got)));
        if (static_cast<std::size_t>(got) > room) return true;
    }
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::string out;
    if (ReadUpTo(path, maxBytes, out)) throw FileError("File too large");
    return out;
}

std::string ReadFileStart(const std::filesystem::path& path, std::size_t bytes) {
    std::string out;
    ReadUpTo(path, bytes, out);
    return out;
}

}  // namespace lumetra
