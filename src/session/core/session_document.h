// SPDX-License-Identifier: GPL-3.0-or-later
// The session being edited: its records are held here, read once at opening, and every
// edit goes into them and into the session file at once with one write, so the file
// always equals what the window shows. A copy taken at opening and at every save restores
// the file when the user declines to keep the changes.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "record_file.h"
#include "session_change.h"

namespace lumetra {

// The backup of the session could not be written (a full home folder); the message is the
// system's. The session file itself is as the failed call left it (see the calls below).
class BackupError : public FileError {
public:
    using FileError::FileError;
};

class SessionDocument {
public:
    explicit SessionDocument(std::filesystem::path backupPath);

    // Reads the file once, checks its length (FileError with kCorruptFileText), copies it to
    // the backup and re-codes every record; the records the re-coding changed go back into
    // the file with one write. Throws FileError (BackupError when the copy could not be
    // written, before the file is touched); nothing is open then.
    void open(const std::filesystem::path& path);
    bool isOpen() const { return file_.has_value(); }
    // The unnamed session "New.LM2" that "New File" makes.
    bool isUnnamed() const;
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& backupPath() const { return backupPath_; }
    // The session's records, record n at index n - 1.
    const std::vector<SegmentRecord>& records() const { return records_; }
    // Record n, 1 to totalRecords(); throws FileError outside.
    const SegmentRecord& record(int n) const;
    int totalRecords() const { return file_ ? static_cast<int>(records_.size()) : 0; }
    // The device's playing time of records 1 through n (0 to totalRecords()), in tenths
    // of a second.
    long long tenthsThrough(int n) const;
    // True when another program replaced or changed the open file since it was opened or
    // last written.
    bool fileChangedOnDisk() const { return file_ && file_->changedOnDisk(); }

    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool changed) { dataChanged_ = changed; }

    // An edit in place: each record takes the place of the session's record of its number
    // (1 to totalRecords()). The span from the first to the last edited record goes to the
    // file with one write call, then into the records held here. When the edit changes the
    // session, the session is marked changed before the write, so an edit whose write fails
    // is still one the user may keep or drop; the records held here then stay as they were.
    // Throws FileError (and FileChangedError). `action` names the edit for the history.
    void writeRecords(const std::vector<RecordEdit>& edits, bool changesSession, std::string_view action = {});
    // A range edit: `edited` is the whole session as the edit left it and `changed` the
    // numbers of the records it changed, ascending; every other record is as held here.
    // Written and held as writeRecords does, the session marked changed when any record is.
    void writeChanged(const std::vector<SegmentRecord>& edited, const std::vector<int>& changed,
                      std::string_view action = {});

    // Save: every record re-coded, the records that changed written back with one write,
    // the file synced, then the backup taken anew, so that declining to save later returns
    // to this state. Throws FileError; BackupError when the session is saved but the backup
    // could not be taken anew, so it still holds the state before.
    void save();
    // Save As: the session as edited goes to `target`, the old file returns to its last
    // saved state, and `target` becomes the open session. On failure the open session and
    // both files stay as they were. Throws FileError.
    void saveAs(const std::filesystem::path& target);

    // A structure edit: the session becomes `records`, written beside the file and renamed
    // over it, and is marked changed. On failure the file and the open session stay as they
    // were. Throws FileError. `action` names the edit for the history.
    void replaceRecords(const std::vector<SegmentRecord>& records, std::string_view action = {});

    // Told of every edit that changed records (writeRecords, replaceRecords), after it is
    // in the file; not of opening, saving, re-coding or of the changes below. `stepEnded`
    // is told where a step of the history ends: after a change made outside any step, and
    // when the outermost open step closes.
    void setChangeListener(std::function<void(SessionChange)> listener, std::function<void()> stepEnded = {}) {
        listener_ = std::move(listener);
        stepEnded_ = std::move(stepEnded);
    }
    // A user action opens a step of the history and closes it again (HistoryStep does both):
    // every change in between is part of that one step, however many turns of the event
    // loop the action takes. Steps nest, and only the outermost one counts.
    void beginStep() { ++openSteps_; }
    void endStep();
    bool stepOpen() const { return openSteps_ > 0; }
    // Told whenever the records held here change for any reason: opening, an edit, taking
    // one back, the re-coding of a save, closing. Every watcher is called, in the order added;
    // they must outlive the document or the session they read.
    void watchRecords(std::function<void()> watcher) { watchers_.push_back(std::move(watcher)); }
    // Takes a change back (`forward` false) or makes it again, through the file as any
    // edit. Throws FileError; the session then stays as it was.
    void applyChange(const SessionChange& change, bool forward);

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
    // Re-codes `records`, the session whose file holds the bytes `stored`; the span from the
    // first to the last record whose bytes the re-coding changed goes into the file with one
    // write. False when no record changed.
    bool writeRecoded(std::vector<SegmentRecord>& records, std::string_view stored);
    // Every record held re-coded, in the file as writeRecoded writes it.
    void recodeInPlace();
    // Runs `write` with the file closed; if it throws, the session is open again as it was.
    void writeWithFileClosed(const std::function<void()>& write);
    // Opens the file at `path`, which holds records_, for the edits to come.
    void reopen(const std::filesystem::path& path);
    // records_ replaced; the running times summed anew.
    void hold(std::vector<SegmentRecord> records);
    void tellWatchers() const;
    // Tells the listener of `change`, and of the end of its step when none is open.
    void report(SessionChange change);
    // Records first, first + 1, ... become `span`: in the file with one write call, then
    // here, with the running times from `first` on.
    // The records that differ are reported as one change named `action`.
    void writeSpan(int first, std::span<const SegmentRecord> span, std::string_view action);

    std::filesystem::path backupPath_;
    std::filesystem::path path_;
    std::optional<RecordFile> file_;
    std::vector<SegmentRecord> records_;
    // tenthsThrough_[n]: the playing time of records 1 through n; [0] is 0.
    std::vector<long long> tenthsThrough_{0};
    bool dataChanged_ = false;
    std::function<void(SessionChange)> listener_;
    std::function<void()> stepEnded_;
    int openSteps_ = 0;
    std::vector<std::function<void()>> watchers_;
};

// The step of one user action, open for as long as this lives: every change made to
// `session` meanwhile is one step of the history, taken back and made again as one.
class HistoryStep {
public:
    explicit HistoryStep(SessionDocument& session) : session_(session) { session_.beginStep(); }
    ~HistoryStep() { session_.endStep(); }
    HistoryStep(const HistoryStep&) = delete;
    HistoryStep& operator=(const HistoryStep&) = delete;

private:
    SessionDocument& session_;
};

// "New File": `count` copies of record 1 of the template, numbered from 1, written as a
// new file at `target`. Throws FileError.
void CreateSessionFromTemplate(const std::filesystem::path& templatePath,
                               const std::filesystem::path& target, int count);

// True for the unnamed session's file name "New.LM2", in any letter case. (A session
// named, say, "Renew.LM2" is an ordinary named session.)
bool IsUnnamedSessionPath(const std::filesystem::path& path);

}  // namespace lumetra
