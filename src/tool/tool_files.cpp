// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_files.h"

#include "session/core/record_file.h"

namespace lumetra {

std::string NamedFileError(const std::string& path, const FileError& error) {
    // A non-empty file() on the error names the file the writer failed on, and it is used in place
    // of `path`.
    const std::filesystem::path written = error.file();
    return (written.empty() ? path : written.string()) + ": " + error.what();
}

std::vector<SegmentRecord> ReadSessionFile(const std::string& path) {
    // Each wrapper goes through NamingFile, so a FileError comes out as "PATH: reason"; other
    // exceptions pass through unchanged.
    return NamingFile(path, [&] { return ReadSession(path); });
}

void WriteSessionFile(const std::string& path, const std::vector<SegmentRecord>& records) {
    NamingFile(path, [&] { WriteSession(path, records); });
}

void WriteOutputFile(const std::string& path, const std::string& bytes) {
    NamingFile(path, [&] { WriteFileAtomic(path, bytes); });
}

}  // namespace lumetra
