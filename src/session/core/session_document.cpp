#include "session_document.h"

#include <cctype>
#include <system_error>

#include "segment_coding.h"

namespace lumetra {
namespace {

void CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw FileError(ec.message());
}

}  // namespace

bool IsUnnamedSessionPath(const std::filesystem::path& path) {
    std::string text = path.string();
    if (text.size() < 7) return false;
    std::string tail = text.substr(text.size() - 7);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == "NEW.LM2";
}

SessionDocument::SessionDocument(std::filesystem::path backupPath)
    : backupPath_(std::move(backupPath)) {}

bool SessionDocument::isUnnamed() const { return isOpen() && IsUnnamedSessionPath(path_); }

void SessionDocument::open(const std::filesystem::path& path) {
    close();
    std::vector<SegmentRecord> records = ReadSession(path);
    CopyOver(path, backupPath_);
    RecordFile file(path, RecordFile::Mode::OpenExisting);
    RecodeSession(records);
    file.writeAll(records);
    file_.emplace(std::move(file));
    path_ = path;
    dataChanged_ = false;
}

void SessionDocument::close() {
    file_.reset();
    dataChanged_ = false;
}

void SessionDocument::closeAndRestoreBackup() {
    file_.reset();
    dataChanged_ = false;
    CopyOver(backupPath_, path_);
}

}  // namespace lumetra
