// SPDX-License-Identifier: GPL-3.0-or-later
// Segment files: records of 45 bytes back to back, numbered from 1.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/core/file_calls.h"
#include "common/core/file_error.h"
#include "common/core/file_identity.h"
#include "segment_record.h"

namespace lumetra {

inline constexpr const char* kCorruptFileText = "Improper file structure or file corrupt.";
// One record more than the session limit would already be refused by the editor;
// readers accept any whole number of records up to what 16-bit counts can name.
inline constexpr std::uintmax_t kLargestSessionFileSize = std::uintmax_t{32767} * kRecordSize;

// A session file is at least one record long and a whole number of records.
bool IsValidSessionLength(std::uintmax_t bytes);

// The file at a session's path is not the one this program opened or last wrote: another
// program replaced, truncated or rewrote it. Deliberately no FileError: the handlers that
// report a failed write and go on must not swallow it, since only the user can say which
// version wins.
class FileChangedError : public std::runtime_error {
public:
    explicit FileChangedError(const std::filesystem::path& path);
};

// A segment file opened for reading and writing single records by number.
// Every write reaches the file at once, so an edit survives a crash of the program; sync()
// puts it on the disk, so it survives a power loss too. Before each write the file at the
// path must still be the one open, as last written (throws FileChangedError), so an edit
// never goes to a file another program replaced.
class RecordFile {
public:
    enum class Mode { OpenExisting, CreateEmpty };
    // Throws FileError; OpenExisting refuses what WriteFileAtomic would refuse to rewrite
    // (read-only, other hard links, not a regular file).
    RecordFile(const std::filesystem::path& path, Mode mode);

    const std::filesystem::path& path() const { return path_; }
    // Whole records in the file.
    int count() const;
    std::uintmax_t length() const;
    // n runs from 1 to count(); throws FileError outside.
    SegmentRecord read(int n) const;
    // n runs from 1 to count() + 1 (the latter appends).
    void write(int n, const SegmentRecord& record);
    // Every whole record of the file, in one read.
    std::vector<SegmentRecord> readAll() const;
    // Writes the records as records first to first + size() - 1 with one write call, so a
    // range edit reaches the file whole or, when that one call fails, as it was.
    // first + size() - 1 runs up to count() + 1 (a record past the end appends).
    void writeSpan(int first, std::span<const SegmentRecord> records);
    // writeSpan for records already encoded: whole records' bytes, back to back.
    void writeBytes(int first, std::string_view recordBytes);
    // writeSpan(1, records).
    void writeAll(const std::vector<SegmentRecord>& records) { writeSpan(1, records); }
    // Waits until every write so far is on the disk.
    void sync();
    // True when the file at the path is no longer the open one as this program left it.
    bool changedOnDisk() const;
    // Throws FileChangedError when changedOnDisk().
    void ensureUnchanged() const;

private:
    void readAt(std::uintmax_t at, char* data, std::size_t size) const;
    void writeAt(std::uintmax_t at, const char* data, std::size_t size);
    void noteWritten();

    std::filesystem::path path_;
    FileHandle file_;
    std::optional<FileIdentity> known_;  // the open file as opened or last written
};

std::string EncodeSession(std::span<const SegmentRecord> records);
inline std::string EncodeSession(const std::vector<SegmentRecord>& records) {
    return EncodeSession(std::span<const SegmentRecord>(records));
}
// The records [first, end) (counted from 0) whose bytes differ between two encodings of a
// session of the same length; {0, 0} when none does.
struct RecordSpan {
    std::size_t first;
    std::size_t end;
};
RecordSpan DifferingRecords(std::string_view before, std::string_view after);

// The records of a session file's bytes; throws FileError with kCorruptFileText for a bad length.
std::vector<SegmentRecord> DecodeSession(std::string_view bytes);

// The whole session in memory; throws FileError with kCorruptFileText for a bad length.
std::vector<SegmentRecord> ReadSession(const std::filesystem::path& path);
// Replaces the file atomically with the records.
void WriteSession(const std::filesystem::path& path, const std::vector<SegmentRecord>& records);

}  // namespace lumetra
