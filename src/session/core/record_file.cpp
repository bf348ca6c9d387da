#include "record_file.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace lumetra {

bool IsValidSessionLength(std::uintmax_t bytes) {
    return bytes >= kRecordSize && bytes % kRecordSize == 0;
}

FileChangedError::FileChangedError(const std::filesystem::path& path)
    : std::runtime_error(path.string() + ": changed by another program since it was opened") {}

RecordFile::RecordFile(const std::filesystem::path& path, Mode mode) : path_(path) {
    const char* how = mode == Mode::OpenExisting ? "r+b" : "w+b";
    file_.reset(std::fopen(path.string().c_str(), how));
    if (!file_) throw FileError(SystemErrorText(errno));
    noteWritten();
}

void RecordFile::noteWritten() { known_ = IdentityOfOpenFile(fileno(file_.get())); }

bool RecordFile::changedOnDisk() const { return !known_ || IdentityOfPath(path_) != known_; }

void RecordFile::ensureUnchanged() const {
    if (changedOnDisk()) throw FileChangedError(path_);
}

std::uintmax_t RecordFile::length() const {
    if (std::fseek(file_.get(), 0, SEEK_END) != 0) throw FileError(SystemErrorText(errno));
    long end = std::ftell(file_.get());
    if (end < 0) throw FileError(SystemErrorText(errno));
    return static_cast<std::uintmax_t>(end);
}

int RecordFile::count() const {
    std::uintmax_t records = length() / kRecordSize;
    return records > 32767 ? 32767 : static_cast<int>(records);
}

SegmentRecord RecordFile::read(int n) const {
    if (n < 1 || n > count()) throw FileError("Bad record number");
    RecordBytes bytes;
    if (std::fseek(file_.get(), long{n - 1} * kRecordSize, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
        throw FileError(SystemErrorText(errno ? errno : EIO));
    return DecodeRecord(bytes);
}

void RecordFile::write(int n, const SegmentRecord& record) {
    ensureUnchanged();
    if (n < 1 || n > count() + 1) throw FileError("Bad record number");
    RecordBytes bytes = EncodeRecord(record);
    if (std::fseek(file_.get(), long{n - 1} * kRecordSize, SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() ||
        std::fflush(file_.get()) != 0)
        throw FileError(SystemErrorText(errno ? errno : EIO));
    noteWritten();
}

std::vector<SegmentRecord> RecordFile::readAll() const {
    std::string bytes(static_cast<std::size_t>(count()) * kRecordSize, '\0');
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
        throw FileError(SystemErrorText(errno ? errno : EIO));
    return DecodeSession(bytes);
}

void RecordFile::writeAll(const std::vector<SegmentRecord>& records) {
    ensureUnchanged();
    std::string bytes = EncodeSession(records);
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() ||
        std::fflush(file_.get()) != 0)
        throw FileError(SystemErrorText(errno ? errno : EIO));
    noteWritten();
}

std::vector<SegmentRecord> DecodeSession(std::string_view bytes) {
    if (!IsValidSessionLength(bytes.size())) throw FileError(kCorruptFileText);
    std::vector<SegmentRecord> records;
    records.reserve(bytes.size() / kRecordSize);
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize) {
        RecordBytes one;
        std::memcpy(one.data(), bytes.data() + at, kRecordSize);
        records.push_back(DecodeRecord(one));
    }
    return records;
}

std::vector<SegmentRecord> ReadSession(const std::filesystem::path& path) {
    return DecodeSession(ReadWholeFile(path, kLargestSessionFileSize));
}

std::string EncodeSession(const std::vector<SegmentRecord>& records) {
    std::string bytes(records.size() * kRecordSize, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(bytes.data() + i * kRecordSize, EncodeRecord(records[i]).data(), kRecordSize);
    return bytes;
}

void WriteSession(const std::filesystem::path& path, const std::vector<SegmentRecord>& records) {
    WriteFileAtomic(path, EncodeSession(records));
}

}  // namespace lumetra
