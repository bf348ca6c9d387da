// SPDX-License-Identifier: GPL-3.0-or-later
// Session file access for the commands: failures name the file they concern.
#pragma once

#include <string>
#include <vector>

#include "common/core/file_error.h"
#include "session/core/segment_record.h"

namespace lumetra {

// "PATH: reason" for a failure while working on `path`: a failure of the writer names the
// file it could not write instead, since a command that reads one file to write another
// would otherwise blame its input.
std::string NamedFileError(const std::string& path, const FileError& error);

// Runs `operation`, rethrowing its FileError as NamedFileError(path, …).
template <typename Operation>
auto NamingFile(const std::string& path, Operation operation) {
    try {
        return operation();
    } catch (const FileError& e) {
        throw FileError(NamedFileError(path, e));
    }
}

// Throw FileError("PATH: reason").
std::vector<SegmentRecord> ReadSessionFile(const std::string& path);
void WriteSessionFile(const std::string& path, const std::vector<SegmentRecord>& records);
// Writes an output file whole (WriteFileAtomic).
void WriteOutputFile(const std::string& path, const std::string& bytes);

}  // namespace lumetra
