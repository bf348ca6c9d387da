// The session being edited: its file stays open and every edit is written into it at
// once; a copy taken at opening and at every save restores it when the user declines
// to keep the changes.
#pragma once

#include <filesystem>
#include <optional>

#include "record_file.h"

namespace lumetra {

class SessionDocument {
public:
    explicit SessionDocument(std::filesystem::path backupPath);

    // Copies the file to the backup, checks its length (FileError with kCorruptFileText)
    // and re-codes every record in place. Throws FileError; nothing is open then.
    void open(const std::filesystem::path& path);
    bool isOpen() const { return file_.has_value(); }
    // The unnamed session "New.LM2" that "New File" makes.
    bool isUnnamed() const;
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& backupPath() const { return backupPath_; }
    RecordFile& records() { return *file_; }
    int totalRecords() const { return file_ ? file_->count() : 0; }

    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool changed) { dataChanged_ = changed; }

    // Closes the file as it stands.
    void close();
    // Closes the file and puts the backup back over it. Throws FileError.
    void closeAndRestoreBackup();

private:
    std::filesystem::path backupPath_;
    std::filesystem::path path_;
    std::optional<RecordFile> file_;
    bool dataChanged_ = false;
};

// True when the last seven characters of the path, upper-cased, are "NEW.LM2".
bool IsUnnamedSessionPath(const std::filesystem::path& path);

}  // namespace lumetra
