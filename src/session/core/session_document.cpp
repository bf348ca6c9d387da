// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_document.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "segment_coding.h"

namespace lumetra {
// Only the file name counts, not the folder; each byte is upper-cased, so letter case is ignored
// for ASCII letters.
bool IsUnnamedSessionPath(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "NEW.LM2";
}

SessionDocument::SessionDocument(std::filesystem::path backupPath)
    : backupPath_(std::move(backupPath)) {}

bool SessionDocument::isUnnamed() const { return isOpen() && IsUnnamedSessionPath(path_); }

void SessionDocument::open(const std::filesystem::path& path) {
    // Closing first means a throw anywhere below leaves nothing open.
    close();
    // One read serves the length check, the backup and the re-coding.
    const std::string bytes = ReadWholeFile(path, kLargestSessionFileSize);
    std::vector<SegmentRecord> records = DecodeSession(bytes);  // refuses a wrong length before anything is touched
    // A working copy that serves this run only, written over the one of the session opened
    // before; leaving removes it.
    try {
        // The backup is written before the session file is opened for writing, so a BackupError
        // leaves that file untouched.
        WriteScratchFile(backupPath_, bytes);
    } catch (const FileError& e) {
        throw BackupError(e.what());
    }
    // Opened before re-coding because writeRecoded writes through file_; if that write throws,
    // close() undoes the opening.
    reopen(path);
    try {
        writeRecoded(records, bytes);
    } catch (...) {
        close();
        throw;
    }
    hold(std::move(records));
}

void SessionDocument::reopen(const std::filesystem::path& path) {
    file_.emplace(path, RecordFile::Mode::OpenExisting);
    path_ = path;
    // A freshly opened file counts as unchanged; callers that must keep the mark put it back
    // afterwards.
    dataChanged_ = false;
}

void SessionDocument::hold(std::vector<SegmentRecord> records) {
    records_ = std::move(records);
    SumDeviceTenths(records_, 1, tenthsThrough_);
    tellWatchers();
}

void SessionDocument::tellWatchers() const {
    for (const auto& watcher : watchers_) watcher();
}

const SegmentRecord& SessionDocument::record(int n) const {
    if (n < 1 || n > totalRecords()) throw FileError("Bad record number");
    return records_[static_cast<std::size_t>(n - 1)];
}

long long SessionDocument::tenthsThrough(int n) const {
    // Clamping makes n below 0 read 0 and n past the end read the whole session's time, given
    // tenthsThrough_ holds totalRecords() + 1 entries.
    return tenthsThrough_[static_cast<std::size_t>(std::clamp(n, 0, totalRecords()))];
}

bool SessionDocument::writeRecoded(std::vector<SegmentRecord>& records, std::string_view stored) {
    RecodeSession(records);
    const std::string recoded = EncodeSession(records);
    // The records are re-coded in place, so the caller keeps them. The span is zero-based and
    // half-open: if indices 2 to 4 differ, {2, 5} writes the 135 bytes from byte 90 as record 3
    // onward.
    const RecordSpan changed = DifferingRecords(stored, recoded);
    if (changed.first == changed.end) return false;
    file_->writeBytes(static_cast<int>(changed.first) + 1,
                      std::string_view(recoded).substr(changed.first * kRecordSize,
                                                       (changed.end - changed.first) * kRecordSize));
    return true;
}

void SessionDocument::recodeInPlace() {
    // A copy is re-coded so records_ stays as held if the write throws; records_ encoded stands
    // for the file's bytes, since the file equals them.
    std::vector<SegmentRecord> records = records_;
    if (writeRecoded(records, EncodeSession(records_))) hold(std::move(records));
}

void SessionDocument::save() {
    file_->ensureUnchanged();
    recodeInPlace();
    // Synced before the copy so the backup is taken from the file as written; the mark clears only
    // after it, so a BackupError leaves the session marked changed.
    file_->sync();
    try {
        CopyFileAtomic(path_, backupPath_);
    } catch (const FileError& e) {
        throw BackupError(e.what());
    }
    dataChanged_ = false;
}

void SessionDocument::writeWithFileClosed(const std::function<void()>& write) {
    const std::filesystem::path path = path_;
    // reopen clears dataChanged_, so the flag is kept here and put back if the write fails.
    const bool changed = dataChanged_;
    file_.reset();
    try {
        write();
    } catch (const FileError&) {
        reopen(path);
        dataChanged_ = changed;
        throw;
    }
}

void SessionDocument::saveAs(const std::filesystem::path& target) {
    file_->ensureUnchanged();
    recodeInPlace();
    const std::filesystem::path old = path_;
    writeWithFileClosed([&] { CopyFileAtomic(old, target); });
    // The old file goes back to what it was when opened or last saved.
    CopyFileAtomic(backupPath_, old);
    // open() takes a new backup of target and re-codes it, making target the open session.
    open(target);
}

void SessionDocument::writeRecords(const std::vector<RecordEdit>& edits, bool changesSession,
                                   std::string_view action) {
    if (changesSession) dataChanged_ = true;
    if (edits.empty()) return;
    const auto byNumber = [](const RecordEdit& a, const RecordEdit& b) {
        return a.number < b.number;
    };
    // Edits may come in any order: numbers 7 and 3 make a span of records 3 to 7, with 4 to 6
    // copied unchanged from those held.
    const auto [low, high] = std::minmax_element(edits.begin(), edits.end(), byNumber);
    const int first = low->number;
    const int last = high->number;
    if (first < 1 || last > totalRecords()) throw FileError("Bad record number");
    // The records between the edited ones go along unchanged, so the span is one write.
    std::vector<SegmentRecord> span(records_.begin() + (first - 1), records_.begin() + last);
    // Applied in list order, so of two edits with the same number the later one wins.
    for (const RecordEdit& edit : edits)
        span[static_cast<std::size_t>(edit.number - first)] = edit.record;
    writeSpan(first, span, action);
}

void SessionDocument::writeChanged(const std::vector<SegmentRecord>& edited, const std::vector<int>& changed,
                                   std::string_view action) {
    // Unlike writeRecords, an empty list leaves the mark as it is; only the front and back of
    // changed are used, so it must ascend.
    if (changed.empty()) return;
    dataChanged_ = true;
    const int first = changed.front();
    const int last = changed.back();
    if (edited.size() != records_.size() || first < 1 || last > totalRecords() || first > last)
        throw FileError("Bad record number");
    writeSpan(first, std::span(edited).subspan(static_cast<std::size_t>(first - 1),
                                               static_cast<std::size_t>(last - first + 1)),
              action);
}

void SessionDocument::writeSpan(int first, std::span<const SegmentRecord> span, std::string_view action) {
    file_->writeSpan(first, span);
    SessionChange change{std::string(action), {}, {}, false, {}, {}};
    const int last = first + static_cast<int>(span.size()) - 1;
    for (int n = first; n <= last; ++n) {
        const SegmentRecord& now = span[static_cast<std::size_t>(n - first)];
        SegmentRecord& held = records_[static_cast<std::size_t>(n - 1)];
        if (held == now) continue;
        // Unchanged records are skipped, and before and after are filled only with a listener, so
        // without one nothing is reported.
        if (listener_) {
            change.before.push_back({n, held});
            change.after.push_back({n, now});
        }
        held = now;
    }
    // Running times before first do not change, so the sums are redone from first on.
    SumDeviceTenths(records_, first, tenthsThrough_);
    tellWatchers();
    if (!change.before.empty()) report(std::move(change));
}

void SessionDocument::replaceRecords(const std::vector<SegmentRecord>& records, std::string_view action) {
    file_->ensureUnchanged();
    const std::filesystem::path path = path_;
    writeWithFileClosed([&] { WriteSession(path, records); });
    reopen(path);
    // exchange leaves records_ empty and keeps the old session for the change; hold then takes the
    // new one and tells watchers.
    std::vector<SegmentRecord> before = std::exchange(records_, {});
    hold(records);
    dataChanged_ = true;
    // A replacement equal to what was held is not reported.
    if (listener_ && before != records_) report({std::string(action), {}, {}, true, std::move(before), records_});
}

void SessionDocument::report(SessionChange change) {
    if (!listener_) return;
    listener_(std::move(change));
    // With no step open the change forms a history step by itself.
    if (openSteps_ == 0 && stepEnded_) stepEnded_();
}

void SessionDocument::endStep() {
    // Only the call that brings the count to 0 ends the step; a call with none open does nothing.
    if (openSteps_ > 0 && --openSteps_ == 0 && stepEnded_) stepEnded_();
}

void SessionDocument::applyChange(const SessionChange& change, bool forward) {
    // The listener is detached while the change is applied, so taking back or redoing an edit
    // records no new change; it is restored on both paths.
    auto listener = std::exchange(listener_, nullptr);
    try {
        if (change.structural) replaceRecords(forward ? change.wholeAfter : change.wholeBefore);
        else writeRecords(forward ? change.after : change.before, true);
    } catch (...) {
        listener_ = std::move(listener);
        throw;
    }
    listener_ = std::move(listener);
}

void SessionDocument::overwriteChangedFile() {
    WriteSession(path_, records_);
    const bool changed = dataChanged_;
    reopen(path_);
    dataChanged_ = changed;
}

void SessionDocument::close() {
    file_.reset();
    hold({});
    dataChanged_ = false;
}

void SessionDocument::closeAndRestoreBackup() {
    // The copy comes first: if it fails, the session stays open with its edits and the
    // backup stays for another try.
    CopyFileAtomic(backupPath_, path_);
    close();
}

void CreateSessionFromTemplate(const std::filesystem::path& templatePath,
                               const std::filesystem::path& target, int count) {
    const SegmentRecord model = RecordFile(templatePath, RecordFile::Mode::OpenExisting).read(1);
    std::vector<SegmentRecord> records(static_cast<std::size_t>(count), model);
    for (int n = 1; n <= count; ++n) records[static_cast<std::size_t>(n - 1)].SegNum = static_cast<std::int16_t>(n);
    // Written as opening re-codes it, so the new file equals the backup its opening takes
    // until the user edits it.
    RecodeSession(records);
    WriteSession(target, records);
}

}  // namespace lumetra
