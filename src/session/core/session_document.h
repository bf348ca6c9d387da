// The session being edited: its file stays open and every edit is written into it at
// once; a copy taken at opening and at every save restores it when the user declines
// to keep the changes.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "record_file.h"

namespace lumetra {

// A record to write over the session's record of the same number (from 1).
struct RecordEdit {
    int number;
    SegmentRecord record;
};

// The edits writing `records[n - 1]` for each listed number n.
std::vector<RecordEdit> EditsOf(const std::vector<SegmentRecord>& records, const std::vector<int>& numbers);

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

    // An edit in place: each record is written over the file's record of its number. When
    // the edit changes the session, the session is marked changed before the first write,
    // so an edit that fails half way is still one the user may keep or drop. Throws
    // FileError (and FileChangedError).
    void writeRecords(const std::vector<RecordEdit>& edits, bool changesSession);

    // Save: every record re-coded and written back, then the backup taken anew, so that
    // declining to save later returns to this state. Throws FileError.
    void save();
    // Save As: the session as edited goes to `target`, the old file returns to its last
    // saved state, and `target` becomes the open session. On failure the open session and
    // both files stay as they were. Throws FileError.
    void saveAs(const std::filesystem::path& target);

    // A structure edit: the session becomes `records`, written beside the file and renamed
    // over it, and is marked changed. On failure the file and the open session stay as they
    // were. Throws FileError.
    void replaceRecords(const std::vector<SegmentRecord>& records);

    // Another program replaced or changed the file since it was opened or last written
    // (edits, save, save as and structure edits throw FileChangedError then): the session
    // as this program holds it is written over the file at the path. Throws FileError; the
    // session then stays as it was.
    void overwriteChangedFile();

    // Closes the file as it stands.
    void close();
    // Puts the backup back over the file and closes it. Throws FileError; the session is
    // then still open and changed as it was.
    void closeAndRestoreBackup();

private:
    void recodeInPlace();
    // Runs `write` with the file closed; if it throws, the session is open again as it was.
    void writeWithFileClosed(const std::function<void()>& write);
    void reopen(const std::filesystem::path& path);

    std::filesystem::path backupPath_;
    std::filesystem::path path_;
    std::optional<RecordFile> file_;
    bool dataChanged_ = false;
};

// "New File": `count` copies of record 1 of the template, numbered from 1, written as a
// new file at `target`. Throws FileError.
void CreateSessionFromTemplate(const std::filesystem::path& templatePath,
                               const std::filesystem::path& target, int count);

// True for the unnamed session's file name "New.LM2", in any letter case. (A session
// named, say, "Renew.LM2" is an ordinary named session.)
bool IsUnnamedSessionPath(const std::filesystem::path& path);

}  // namespace lumetra
