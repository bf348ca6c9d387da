// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_recovery.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/core/file_error.h"
#include "common/core/writer_temporaries.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/ui/message_boxes.h"
#include "common/ui/program_title.h"
#include "session/core/crash_recovery.h"
#include "session/core/home_files.h"
#include "session/core/record_file.h"
#include "session/core/session_document.h"
#include "session_commands.h"

namespace lumetra {
namespace fs = std::filesystem;

namespace {

// A writer needs moments for one temporary. In a session's folder another program of ours
// may be writing now, so only older temporaries count as left by a writer that is gone.
constexpr std::chrono::minutes kStaleTemporaryAge{10};

std::optional<std::string> ReadIfThere(const fs::path& path) {
    try {
        return ReadWholeFile(path, kLargestSessionFileSize);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

QString Native(const fs::path& path) {
    return QDir::toNativeSeparators(FromFsPath(path));
}

// The folders under Recovery in the order they were made: 1, 2, ... 10.
std::vector<fs::path> WaitingFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.filename().string(), y = b.filename().string();
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return folders;
}

}  // namespace

struct SessionRecovery::Left {
    fs::path folder;  // holds the marker, the backup and an unnamed session
    bool inHome = false;

    fs::path marker() const { return folder / kRunMarkerFileName; }
    fs::path backup() const { return folder / kBackupFileName; }
    fs::path unnamed() const { return folder / kUnnamedSessionName; }
};

SessionRecovery::SessionRecovery(const HomeFolder& home, MessageBoxes& boxes,
                                 SessionCommands& commands)
    : home_(home), boxes_(boxes), commands_(commands) {}

void SessionRecovery::offerLeftSessions() {
    const fs::path home = ToFsPath(home_.path());
    // The instance lock is ours: no other copy is writing in the home folder now.
    RemoveStaleTemporaries(home, std::chrono::seconds(0));
    // Listed first: what the last run's files are put aside as now waits for the next start.
    const std::vector<fs::path> waiting = WaitingFolders(home / kRecoveryFolderName);
    // The last run's files first: until they are settled or put aside, they hold the names a
    // session waiting from an earlier run would take.
    if (fs::exists(fs::symlink_status(home / kRunMarkerFileName))) {
        offer({home, true});
    } else {
        // The last run ended properly; a backup it left serves nothing.
        std::error_code ec;
        fs::remove(home / kBackupFileName, ec);
        if (ec) report({Native(home / kBackupFileName), FromNative(ec.message())});
    }
    for (const fs::path& folder : waiting) offer({folder, false});
}

void SessionRecovery::offer(const Left& left) {
    LeftByRun files{ReadIfThere(left.marker()), ReadIfThere(left.backup()), std::nullopt};
    const std::optional<fs::path> session =
        files.marker ? ParseRunMarker(*files.marker) : std::nullopt;
    const bool unnamed = session && IsUnnamedSessionPath(*session);
    if (session) {
        files.session = ReadIfThere(unnamed ? left.unnamed() : *session);
        if (!unnamed) RemoveStaleTemporaries(session->parent_path(), kStaleTemporaryAge);
    }
    const RecoveryOffer what = DecideRecovery(files);
    if (what == RecoveryOffer::Nothing) {
        discard(left, unnamed);
        return;
    }
    const QString opening =
        tr("%1 did not end properly while this session was open:").arg(kProgramTitle);
    MessageRequest question{
        tr("Recover Session"), {}, MessageButtons::YesNoCancel, MessageIcon::Question, {}};
    switch (what) {
        case RecoveryOffer::ChangedSession:
            question.lines = {opening, Native(*session),
                              tr("The file holds changes made after it was last saved; the saved "
                                 "version was kept."),
                              tr("Keep the changes, or return to the saved version?")};
            question.captions = {tr("Keep the changes"), tr("Return to the saved version"),
                                 tr("Decide later")};
            break;
        case RecoveryOffer::LostSession:
            question.lines = {opening, Native(*session),
                              tr("The file is gone or damaged; its last saved version was kept."),
                              tr("Restore the saved version, or discard it?")};
            question.captions = {tr("Restore the saved version"), tr("Discard it"),
                                 tr("Decide later")};
            break;
        default:
            question.lines = {
                tr("%1 did not end properly while a new session was open.").arg(kProgramTitle),
                tr("It was never saved under a name; its segments were kept."),
                tr("Open it to save it under a name, or discard it?")};
            question.captions = {tr("Open it"), tr("Discard it"), tr("Decide later")};
            break;
    }
    const MessageAnswer answer = boxes_.ask(question);
    // Escape, closing the question, or anything but the two choices: decide later.
    if (answer != MessageAnswer::Yes && answer != MessageAnswer::No) {
        if (left.inHome) putAside(left, unnamed);
        return;
    }
    try {
        if (what == RecoveryOffer::UnnamedSession) {
            if (answer == MessageAnswer::No) {
                discard(left, true);
                return;
            }
            // It takes the unnamed session's place in the home folder, once the session open now
            // (kept from an earlier question) is settled.
            const fs::path target = ToFsPath(home_.path()) / kUnnamedSessionName;
            if (!commands_.closeFile()) {
                if (left.inHome) putAside(left, unnamed);
                return;
            }
            if (!left.inHome) fs::rename(left.unnamed(), target);
            discard(left, false);
            commands_.openLeftSession(target, true);
            return;
        }
        const bool restore = what == RecoveryOffer::ChangedSession ? answer == MessageAnswer::No
                                                                   : answer == MessageAnswer::Yes;
        if (restore) CopyFileAtomic(left.backup(), *session);
        discard(left, false);
        if (restore || what == RecoveryOffer::ChangedSession)
            commands_.openLeftSession(*session, false);
    } catch (const std::exception& e) {
        report({tr("The session could not be recovered:"), ErrorText(e),
                tr("Its files were kept and are offered again at the next start.")});
        if (left.inHome) putAside(left, unnamed);
    }
}

void SessionRecovery::putAside(const Left& left, bool withUnnamed) {
    const fs::path root = ToFsPath(home_.path()) / kRecoveryFolderName;
    try {
        fs::create_directories(root);
        fs::path folder;
        for (int n = 1;; ++n) {
            folder = root / std::to_string(n);
            if (fs::create_directory(folder)) break;
        }
        // Renamed, not copied: the files keep their bytes, and the names this run uses are free.
        std::vector<fs::path> files{left.marker(), left.backup()};
        if (withUnnamed) files.push_back(left.unnamed());
        for (const fs::path& file : files)
            if (fs::exists(fs::symlink_status(file))) fs::rename(file, folder / file.filename());
    } catch (const std::exception& e) {
        report({tr("The files of the session to recover could not be kept aside in %1:")
                    .arg(Native(root)),
                ErrorText(e)});
    }
}

void SessionRecovery::discard(const Left& left, bool withUnnamed) {
    std::error_code ec;
    fs::remove(left.backup(), ec);
    if (withUnnamed) fs::remove(left.unnamed(), ec);
    fs::remove(left.marker(), ec);
    // The folders go only when nothing else is in them.
    if (!left.inHome && fs::remove(left.folder, ec)) fs::remove(left.folder.parent_path(), ec);
}

QString SessionRecovery::sessionOpened(const fs::path& session) {
    RemoveStaleTemporaries(session.parent_path(), kStaleTemporaryAge);
    const fs::path marker = ToFsPath(home_.path()) / kRunMarkerFileName;
    try {
        WriteFileAtomic(marker, RunMarkerText(fs::absolute(session)));
    } catch (const FileError& e) {
        return tr("After a crash this session cannot be recovered: %1 cannot be written (%2).")
            .arg(Native(marker), ErrorText(e));
    }
    return {};
}

void SessionRecovery::sessionClosed() {
    std::error_code ec;
    fs::remove(ToFsPath(home_.path()) / kRunMarkerFileName, ec);
}

void SessionRecovery::report(const QStringList& lines) {
    boxes_.ask({tr("Recover Session"), lines, MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra
