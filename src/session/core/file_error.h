// File failures carry the system's own description of what went wrong.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lumetra {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Message of the current errno, as the system words it ("No such file or directory").
std::string SystemErrorText(int errorNumber);

// Writes the bytes to a new file beside `target`, then renames it over `target`, so a
// crash or a full disk leaves either the old file or the new one. Throws FileError.
void WriteFileAtomic(const std::filesystem::path& target, const std::string& bytes);

// Copies a file over another the same way: the target is the old file or the whole copy.
void CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads a whole file, refusing files larger than maxBytes. Throws FileError.
std::string ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace lumetra
