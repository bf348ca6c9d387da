// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>

namespace lumetra {

// Any multiple of 45 from 45 up passes, and 0 or 50 bytes fail. There is no upper bound here;
// ReadSession caps the size when it reads.
bool IsValidSessionLength(std::uintmax_t bytes) {
    return bytes >= kRecordSize && bytes % kRecordSize == 0;
}

FileChangedError::FileChangedError(const std::filesystem::path& path)
    : std::runtime_error(path.string() + ": changed by another program since it was opened") {}

// CreateEmpty creates the file or truncates it to zero records. OpenExisting opens it read-write
// as it is.
RecordFile::RecordFile(const std::filesystem::path& path, Mode mode) : path_(path) {
    try {
        file_ =
            OpenRegularFile(path, mode == Mode::OpenExisting ? O_RDWR : O_RDWR | O_CREAT | O_TRUNC);
    } catch (const FileError&) {
        // A session this user may read but not write is called read-only, not "Permission denied".
        struct stat info {};
        // The path is checked with lstat, so a link is not followed. Only for a regular file does
        // RequireRewritable get the chance to throw its own error; otherwise the open error is
        // rethrown.
        if (mode == Mode::OpenExisting && CurrentFileCalls().lstat(path.c_str(), &info) == 0 &&
            S_ISREG(info.st_mode))
            RequireRewritable(path, info);
        throw;
    }
    // The check is repeated on the open handle, because that is the file the writes will reach.
    if (mode == Mode::OpenExisting) {
        struct stat info {};
        if (CurrentFileCalls().fstat(file_.get(), &info) != 0) throw FileError(SystemErrorText(errno));
        RequireRewritable(path, info);
    }
    // Recording the identity here lets the first write's ensureUnchanged compare against the file
    // as opened.
    noteWritten();
}

void RecordFile::noteWritten() { known_ = IdentityOfOpenFile(file_.get()); }

// An empty known_ counts as changed, so writes are refused until an identity has been recorded.
bool RecordFile::changedOnDisk() const { return !known_ || IdentityOfPath(path_) != known_; }

void RecordFile::ensureUnchanged() const {
    if (changedOnDisk()) throw FileChangedError(path_);
}

std::uintmax_t RecordFile::length() const {
    struct stat info {};
    if (CurrentFileCalls().fstat(file_.get(), &info) != 0) throw FileError(SystemErrorText(errno));
    return static_cast<std::uintmax_t>(info.st_size);
}

// A trailing partial record is ignored, and the count is capped at 32767. For example, 100 bytes
// count as 2 records.
int RecordFile::count() const {
    std::uintmax_t records = length() / kRecordSize;
    return records > 32767 ? 32767 : static_cast<int>(records);
}

// TransferAll repeats the call for the part not yet done, at offset at + done. pread and pwrite
// leave the handle's file position alone.
void RecordFile::readAt(std::uintmax_t at, char* data, std::size_t size) const {
    TransferAll(size, [&](std::size_t done) {
        return CurrentFileCalls().pread(file_.get(), data + done, size - done, static_cast<off_t>(at + done));
    });
}

void RecordFile::writeAt(std::uintmax_t at, const char* data, std::size_t size) {
    TransferAll(size, [&](std::size_t done) {
        return CurrentFileCalls().pwrite(file_.get(), data + done, size - done, static_cast<off_t>(at + done));
    });
}

SegmentRecord RecordFile::read(int n) const {
    if (n < 1 || n > count()) throw FileError("Bad record number");
    RecordBytes bytes;
    readAt(std::uintmax_t(n - 1) * kRecordSize, reinterpret_cast<char*>(bytes.data()), bytes.size());
    return DecodeRecord(bytes);
}

// The order of steps matters. The write needs the unchanged check first, and then noteWritten,
// because the write itself changes the identity the next write compares against. n = count() + 1
// writes at count() * 45, which appends.
void RecordFile::write(int n, const SegmentRecord& record) {
    ensureUnchanged();
    if (n < 1 || n > count() + 1) throw FileError("Bad record number");
    const RecordBytes bytes = EncodeRecord(record);
    writeAt(std::uintmax_t(n - 1) * kRecordSize, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    noteWritten();
}

std::vector<SegmentRecord> RecordFile::readAll() const {
    // Only whole records are read. An empty file gives count() 0, and DecodeSession then throws
    // the corrupt-file error.
    std::string bytes(static_cast<std::size_t>(count()) * kRecordSize, '\0');
    readAt(0, bytes.data(), bytes.size());
    return DecodeSession(bytes);
}

void RecordFile::writeSpan(int first, std::span<const SegmentRecord> records) {
    writeBytes(first, EncodeSession(records));
}

// Only first is bounded, so a span starting inside the file may run past its end. For example, 90
// bytes at first 3 write records 3 and 4.
void RecordFile::writeBytes(int first, std::string_view recordBytes) {
    ensureUnchanged();
    if (first < 1 || first > count() + 1 || recordBytes.size() % kRecordSize != 0)
        throw FileError("Bad record number");
    writeAt(std::uintmax_t(first - 1) * kRecordSize, recordBytes.data(), recordBytes.size());
    noteWritten();
}

// The scan finds the first differing record from the front and the last from the back. Unchanged
// records between them are included: if only 0-based records 1 and 3 of 5 differ, the result is
// {1, 4}. Only the shorter length is compared.
RecordSpan DifferingRecords(std::string_view before, std::string_view after) {
    const std::size_t count = std::min(before.size(), after.size()) / kRecordSize;
    const auto differs = [&](std::size_t i) {
        return before.compare(i * kRecordSize, kRecordSize, after, i * kRecordSize, kRecordSize) != 0;
    };
    std::size_t first = 0;
    while (first < count && !differs(first)) ++first;
    if (first == count) return {0, 0};
    std::size_t end = count;
    while (end > first && !differs(end - 1)) --end;
    return {first, end};
}

void RecordFile::sync() {
    if (CurrentFileCalls().fsync(file_.get()) != 0) throw FileError(SystemErrorText(errno));
}

std::vector<SegmentRecord> DecodeSession(std::string_view bytes) {
    if (!IsValidSessionLength(bytes.size())) throw FileError(kCorruptFileText);
    std::vector<SegmentRecord> records;
    records.reserve(bytes.size() / kRecordSize);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize)
        records.push_back(DecodeRecord(std::span<const std::uint8_t, kRecordSize>(data + at, kRecordSize)));
    return records;
}

std::vector<SegmentRecord> ReadSession(const std::filesystem::path& path) {
    return DecodeSession(ReadWholeFile(path, kLargestSessionFileSize));
}

// Each record fills its own 45-byte slot. An empty span gives an empty string.
std::string EncodeSession(std::span<const SegmentRecord> records) {
    std::string bytes(records.size() * kRecordSize, '\0');
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < records.size(); ++i)
        EncodeRecordInto(records[i], std::span<std::uint8_t, kRecordSize>(data + i * kRecordSize, kRecordSize));
    return bytes;
}

void WriteSession(const std::filesystem::path& path, const std::vector<SegmentRecord>& records) {
    WriteFileAtomic(path, EncodeSession(records));
}

}  // namespace lumetra
