// SPDX-License-Identifier: GPL-3.0-or-later
// File failures carry the system's own description of what went wrong.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace lumetra {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A failure of the writer, which knows the file it could not write: a caller that read
    // one file to write another can name the right one.
    FileError(const std::string& what, const std::filesystem::path& file)
        : std::runtime_error(what), file_(std::make_shared<const std::filesystem::path>(file)) {}

    // The file written when the writer failed, else empty.
    std::filesystem::path file() const { return file_ ? *file_ : std::filesystem::path(); }

private:
    std::shared_ptr<const std::filesystem::path>
        file_;  // shared: copying an exception may not throw
};

// Message of the current errno, as the system words it ("No such file or directory").
std::string SystemErrorText(int errorNumber);

// Writes the bytes to a new file of a unique name beside `target`, syncs it, renames it over
// `target` and syncs the folder, so a crash, a power loss, a full disk or a second writer
// leaves either the old file or a whole new one. A symbolic link is written through (the
// file it names is replaced, the link stays); the old file's mode and owner are kept; a
// read-only file, a file with other hard links and anything but a regular file are refused,
// and so is a link another user planted in a sticky world-writable folder. Throws FileError
// naming `target` as its file().
void WriteFileAtomic(const std::filesystem::path& target, const std::string& bytes);

// Writes the bytes as the file at `path` without waiting for the disk: for working copies
// that serve only while the program runs and are removed by it. A copy an earlier call left
// (a regular file with no other name) is written over; anything else standing at the name,
// such as a link or a second name of another file, is removed and never written through. A
// write that fails removes the file. Throws FileError.
void WriteScratchFile(const std::filesystem::path& path, const std::string& bytes);
// Copies a file over another the same way: the target is the old file or the whole copy.
void CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads a whole file, refusing files larger than maxBytes and anything but a regular file
// (without waiting on a FIFO). Throws FileError.
std::string ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Reads the first `bytes` bytes of a file, or all of a shorter one, under the same rules.
std::string ReadFileStart(const std::filesystem::path& path, std::size_t bytes);

}  // namespace lumetra
