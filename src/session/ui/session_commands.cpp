// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_commands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/core/file_error.h"
#include "common/core/file_name_check.h"
#include "common/core/number_text.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "session/core/home_files.h"
#include "session/core/record_file.h"

namespace lumetra {
namespace {

// Open and Save As list sessions only, while Rename and Delete also list the associated kinds,
// separated by semicolons.
constexpr const char* kSessionPattern = "*.LM2";
constexpr const char* kAssociatedPattern = "*.LM2;*.lmo;*.lal;*.LA2;*.lqs;*.snd";

}  // namespace

// The window becomes the QObject parent; the session and the message boxes are held by reference
// and must outlive this object, while the home folder is copied.
SessionCommands::SessionCommands(SessionDocument& session, const HomeFolder& home,
                                 MessageBoxes& boxes, QWidget* window,
                                 std::function<void()> storeBuffer)
    : QObject(window),
      session_(session),
      home_(home),
      boxes_(boxes),
      window_(window),
      storeBuffer_(std::move(storeBuffer)) {}

std::filesystem::path SessionCommands::homeFile(const char* name) const {
    return home_.fsPath(QString::fromLatin1(name));
}

void SessionCommands::report(const QString& title, const QStringList& lines) {
    boxes_.ask({title, lines, MessageButtons::Ok, MessageIcon::Exclamation});
}

// Each close made by these commands goes through here, so the window hears sessionClosed for each
// one.
void SessionCommands::closeSession() {
    session_.close();
    emit sessionClosed();
}

QString SessionCommands::backupName() const {
    return QDir::toNativeSeparators(FromFsPath(session_.backupPath()));
}

// On any open failure the session counts as closed and sessionClosed is sent, so the window stops
// showing the old session.
bool SessionCommands::reopen(const std::filesystem::path& path) {
    try {
        session_.open(path);
    } catch (const BackupError& e) {
        report(tr("Open File"),
               {QDir::toNativeSeparators(FromFsPath(path)),
                tr("was not opened: its backup %1 could not be written.").arg(backupName()),
                ErrorText(e)});
        emit sessionClosed();
        return false;
    } catch (const FileError& e) {
        // A corrupt file gets advice to start from New File instead of its path.
        if (ErrorText(e) == kCorruptFileText)
            boxes_.ask({tr("File read ERROR!"), {kCorruptFileText, tr("Use 'NEW FILE' as a starting file.")},
                        MessageButtons::Ok, MessageIcon::Exclamation});
        else
            report(tr("Open File"), {QDir::toNativeSeparators(FromFsPath(path)), ErrorText(e)});
        emit sessionClosed();
        return false;
    }
    emit sessionOpened();
    return true;
}

// The buffer is stored first so that edits to the current segment count toward dataChanged. Edits
// go into the session file itself and its backup holds the last saved state, so Yes keeps the file
// as it is and No restores the backup. With no open session or no changes, nothing is asked.
bool SessionCommands::settleChanges(const QString& title, Prompt prompt) {
    if (!session_.isOpen()) return true;
    if (storeBuffer_) storeBuffer_();
    if (!session_.dataChanged()) return true;
    const MessageAnswer answer =
        boxes_.ask({title, {tr("Save changes to current file?")},
                    prompt == Prompt::YesNo ? MessageButtons::YesNo : MessageButtons::YesNoCancel,
                    MessageIcon::Question});
    if (answer == MessageAnswer::Cancel) return false;
    if (session_.isUnnamed()) {
        // The unnamed session only survives under a name of its own: cancelling the name
        // cancels whatever was to replace or close it.
        if (answer == MessageAnswer::Yes) return saveAs();
        // For the unnamed session, No just drops it; the caller decides whether its working file
        // is removed.
        return true;
    }
    if (answer == MessageAnswer::No) {
        try {
            session_.closeAndRestoreBackup();
        } catch (const FileError& e) {
            report(title, {tr("The session could not be returned to its last saved state:"), ErrorText(e),
                           tr("It stays open with your changes.")});
            return false;
        }
    }
    return true;
}

bool SessionCommands::newSession(const QString& countText) {
    const double count = LeadingNumber(countText.toStdString());
    const QString title = tr("Create New Session");
    // A fractional count such as 2.7 passes both checks, and the cast below makes it 2.
    if (count < 1) {
        boxes_.ask({title, {tr("You must insert at least one segment in the sesson."),
                            tr("Please enter another value.")}});
        return false;
    }
    if (count > kMaxSegments) {
        boxes_.ask({title, {tr("The maximum number of segments allowed"),
                            tr("in a session is %1.").arg(kMaxSegments), tr("Please enter another value.")}});
        return false;
    }
    // The count is checked before the open session is closed, so a bad entry leaves that session
    // untouched.
    if (!closeFile()) return false;
    const std::filesystem::path target = homeFile(kUnnamedSessionName);
    try {
        CreateSessionFromTemplate(homeFile(kTemplateFileName), target, static_cast<int>(count));
    } catch (const FileError& e) {
        report(title, {ErrorText(e)});
        return false;
    }
    return reopen(target);
}

// The records are written as the unnamed working file, then reopened and marked changed, because
// reopen loads the session as unchanged.
bool SessionCommands::newSessionWith(const std::vector<SegmentRecord>& records, const QString& title) {
    if (!closeFile()) return false;
    const std::filesystem::path target = homeFile(kUnnamedSessionName);
    try {
        WriteSession(target, records);
    } catch (const FileError& e) {
        report(title, {ErrorText(e)});
        return false;
    }
    if (!reopen(target)) return false;
    session_.setDataChanged(true);
    return true;
}

void SessionCommands::openFile() {
    FileManager window(boxes_, home_.path(), lastFolder, window_);
    window.run({tr("Open session file"), tr("Open"), kSessionPattern, ".LM2", {}, false},
               [&](const FileChoice& choice) { return openChosen(choice, window); });
}

bool SessionCommands::openPath(const QString& path) {
    const QFileInfo info(path);
    FileManager window(boxes_, home_.path(), lastFolder, window_);
    // Only a FileChoice is built from the path; the file manager is not run, and its window serves
    // only for the message title.
    return openChosen({info.absolutePath(), info.fileName(), {}, ".LM2"}, window);
}

bool SessionCommands::openChosen(const FileChoice& choice, FileManager& window) {
    const QString title = window.windowTitle();
    // The name is checked before the open session is touched, so a mistyped name costs
    // nothing.
    const bool unnamed = EqualsIgnoringCase(choice.name.toStdString(), kUnnamedSessionName);
    std::filesystem::path target = homeFile(kUnnamedSessionName);
    // Choosing the unnamed name while the unnamed session is open is refused instead of replacing
    // it with a fresh one.
    if (unnamed && session_.isUnnamed()) {
        report(title, {tr("File already open")});
        return false;
    }
    if (!unnamed) {
        FileNameCheck check =
            CheckFileName(ToFsPath(choice.path()), choice.extension.toStdString(), FileMode::Open);
        if (!check.file) {
            report(title, check.message.empty() ? QStringList{tr("Invalid filename")}
                                                : FromNative(check.message));
            return false;
        }
        target = check.file->fullPath;
        // An existing file is required; ENOENT gives the system's own "no such file" text.
        if (!std::filesystem::exists(target)) {
            boxes_.ask({title, {FromNative(SystemErrorText(ENOENT)),
                                tr("Use 'New File' to create a new session")},
                        MessageButtons::Ok, MessageIcon::Information});
            return false;
        }
    }
    // This must be read before the session closes, because after that isUnnamed no longer tells
    // which session it was.
    const bool leavingUnnamed = session_.isUnnamed();
    if (!settleChanges(tr("Open File"), Prompt::YesNoCancel)) return false;
    closeSession();
    // As on Close File, the unnamed session's working file goes with it.
    if (leavingUnnamed) QFile::remove(FromFsPath(homeFile(kUnnamedSessionName)));
    // Choosing the unnamed name makes a fresh one-segment session from the template; any earlier
    // working file was removed just above.
    if (unnamed) {
        try {
            CreateSessionFromTemplate(homeFile(kTemplateFileName), target, 1);
        } catch (const FileError& e) {
            report(title, {ErrorText(e)});
            return false;
        }
    }
    return reopen(target);
}

// closeFile settles the open session first, and `unsaved` is applied after reopen because reopen
// loads the session as unchanged.
bool SessionCommands::openLeftSession(const std::filesystem::path& path, bool unsaved) {
    if (!closeFile()) return false;
    if (!reopen(path)) return false;
    session_.setDataChanged(unsaved);
    return true;
}

void SessionCommands::saveFile() {
    if (!session_.isOpen()) return;
    // The unnamed session has no name of its own to save under, so Save File asks for one.
    if (session_.isUnnamed()) {
        saveAs();
        return;
    }
    if (storeBuffer_) storeBuffer_();
    try {
        session_.save();
    } catch (const BackupError& e) {
        // The session is saved; only the copy that answering No to "Save changes?" restores
        // is not, so that answer would still go back to the state before this save.
        report(tr("Save File"),
               {tr("%1 was saved, but its backup %2 could not be written:")
                    .arg(QDir::toNativeSeparators(FromFsPath(session_.path())), backupName()),
                ErrorText(e),
                tr("Until a save succeeds, declining to save returns the session to its earlier "
                   "saved state.")});
        return;
    } catch (const FileError& e) {
        report(tr("Save File"), {ErrorText(e)});
        return;
    }
    emit sessionSaved();
}

bool SessionCommands::saveAs() {
    if (!session_.isOpen()) return false;
    if (storeBuffer_) storeBuffer_();
    const QString current =
        session_.isUnnamed() ? QString() : FromFsPath(session_.path().filename());
    FileManager window(boxes_, home_.path(), lastFolder, window_);
    if (!session_.isUnnamed()) lastFolder = FromFsPath(session_.path().parent_path());
    return window.run({tr("Save session file as ..."), tr("Save As"), kSessionPattern, ".LM2", current, false},
                      [&](const FileChoice& choice) { return saveAsChosen(choice, window); });
}

bool SessionCommands::saveAsChosen(const FileChoice& choice, FileManager& window) {
    const QString title = window.windowTitle();
    FileNameCheck check = CheckFileName(ToFsPath(choice.path()), ".LM2", FileMode::SaveAs);
    if (!check.file) {
        if (!check.message.empty()) report(title, FromNative(check.message));
        return false;
    }
    const std::filesystem::path target = check.file->fullPath;
    // Saving over the session's own path is refused, and MayReplaceFile has its say when the
    // target already exists.
    if (target == session_.path() || !MayReplaceFile(boxes_, target, title)) return false;
    const bool wasUnnamed = session_.isUnnamed();
    try {
        session_.saveAs(target);
    } catch (const FileError& e) {
        report(title, {ErrorText(e)});
        // A failed saveAs can leave the session closed, and the window must hear of it.
        if (!session_.isOpen()) emit sessionClosed();
        return false;
    }
    // The unnamed session's working file has served its purpose once it has a name.
    if (wasUnnamed) QFile::remove(FromFsPath(homeFile(kUnnamedSessionName)));
    // Both signals go out: the session was saved, and it is now open under its new path.
    emit sessionSaved();
    emit sessionOpened();
    return true;
}

bool SessionCommands::closeFile() {
    if (!session_.isOpen()) return true;
    if (!settleChanges(tr("Close File"), Prompt::YesNoCancel)) return false;
    // This must be read before closeSession, so that the unnamed working file can be removed after
    // it.
    const bool unnamed = session_.isUnnamed();
    closeSession();
    if (unnamed) QFile::remove(FromFsPath(homeFile(kUnnamedSessionName)));
    return true;
}

// Unlike closeFile, this leaves the unnamed working file in place.
bool SessionCommands::closeForExit() {
    if (!session_.isOpen()) return true;
    if (!settleChanges(tr("Close File"), Prompt::YesNo)) return false;
    closeSession();
    return true;
}

void SessionCommands::closeAfterFailure(const QString& what) {
    // Handlers that met the same failure before the session closed add nothing.
    if (!session_.isOpen()) return;
    // The path is taken before closing, while the session still has one.
    const QString path = QDir::toNativeSeparators(FromFsPath(session_.path()));
    closeSession();
    report(tr("File read ERROR!"), {path, what, tr("The session was closed.")});
}

void SessionCommands::resolveChangedFile() {
    // Several handlers may have met the same change; the first answer settles it.
    if (!session_.isOpen() || !session_.fileChangedOnDisk()) return;
    const std::filesystem::path path = session_.path();
    const QString title = tr("Session file changed");
    const MessageAnswer answer =
        boxes_.ask({title,
                    {QDir::toNativeSeparators(FromFsPath(path)),
                     tr("was replaced or changed by another program."),
                     tr("Load the file as it is now? (Yes: the changes made here are lost."),
                     tr("No: the session as shown here is written over the file.)")},
                    MessageButtons::YesNo, MessageIcon::Question});
    // Yes reloads the file as it is now on disk, dropping what was shown; No writes the shown
    // session over the file.
    if (answer == MessageAnswer::Yes) {
        closeSession();
        reopen(path);
        return;
    }
    try {
        session_.overwriteChangedFile();
    } catch (const FileError& e) {
        report(title, {ErrorText(e)});
    }
}

void SessionCommands::renameFile() {
    FileManager window(boxes_, home_.path(), lastFolder, window_);
    window.run({tr("Rename associated file"), tr("Rename File"), kAssociatedPattern, ".LM2", {}, true},
               [&](const FileChoice& choice) { return renameChosen(choice, window); });
}

bool SessionCommands::renameChosen(const FileChoice& choice, FileManager& window) {
    const QString title = window.windowTitle();
    if (choice.name.isEmpty()) {
        report(title, {tr("'Selected file' name does not exist")});
        return false;
    }
    const std::filesystem::path source = ToFsPath(choice.path());
    if (!std::filesystem::is_regular_file(source)) {
        report(title, {tr("'Selected Sessionfile' name does not exist")});
        window.focusName(false);
        return false;
    }
    // The new name keeps the kind of file it renames: an album stays an album.
    const std::string extension = source.extension().string();
    FileNameCheck sourceCheck = CheckFileName(source, extension, FileMode::RenameFile);
    // The new name is checked only when the source passes; otherwise the source's own failure is
    // reported.
    FileNameCheck check = sourceCheck.file
                              ? CheckFileName(ToFsPath(QDir(choice.folder).filePath(choice.renameTo)),
                                              extension, FileMode::RenameFile)
                              : sourceCheck;
    if (!check.file) {
        report(title, check.message.empty() ? QStringList{tr("'Rename As' file name not acceptable")}
                                            : FromNative(check.message));
        window.focusName(true);
        return false;
    }
    const std::filesystem::path target = check.file->fullPath;
    std::error_code ec;
    // equivalent compares the actual files, so two spellings of the same path match; the
    // error_code keeps a missing file from throwing.
    const bool sourceOpen = session_.isOpen() && std::filesystem::equivalent(source, session_.path(), ec);
    if (session_.isOpen() && target == session_.path()) {
        report(title, {tr("'Rename As' file already open")});
        return false;
    }
    // Renaming to the same name does nothing, and MayReplaceFile has its say about an existing
    // target.
    if (target == source || !MayReplaceFile(boxes_, target, title)) return false;
    // The open source gets its buffered edits stored and is closed before copying, so the copy
    // holds the latest edits and the file is no longer open.
    if (sourceOpen) {
        if (storeBuffer_) storeBuffer_();
        closeSession();
    }
    try {
        // Copying and then removing means a failed copy leaves the source where it was, and the
        // open session is reopened from it.
        CopyFileAtomic(source, target);
        std::filesystem::remove(source);
    } catch (const std::exception& e) {
        report(title, {ErrorText(e)});
        if (sourceOpen) reopen(source);
        return false;
    }
    window.clearNames();
    window.refreshFiles();
    // The session that was open is reopened under its new name.
    if (sourceOpen) reopen(target);
    return false;
}

void SessionCommands::deleteFile() {
    FileManager window(boxes_, home_.path(), lastFolder, window_);
    window.run({tr("Delete associated file"), tr("Delete File"), kAssociatedPattern, ".LM2", {}, false},
               [&](const FileChoice& choice) { return deleteChosen(choice, window); });
}

bool SessionCommands::deleteChosen(const FileChoice& choice, FileManager& window) {
    const QString title = window.windowTitle();
    if (choice.name.isEmpty()) return false;
    // The unnamed working file cannot be deleted by name.
    if (EqualsIgnoringCase(choice.name.toStdString(), kUnnamedSessionName)) {
        report(title, {tr("Cannot Delete 'New.LM2'"), tr("Select another session name.")});
        return false;
    }
    if (boxes_.ask({title, {tr("Do you really want to delete this file?")}, MessageButtons::YesNo,
                    MessageIcon::Question}) != MessageAnswer::Yes)
        return false;
    const std::filesystem::path target = ToFsPath(choice.path());
    std::error_code ec;
    // An open session is closed before its file is removed.
    if (session_.isOpen() && std::filesystem::equivalent(target, session_.path(), ec)) closeSession();
    // A file that was already gone makes remove return false with no error set, and this reports
    // nothing for it.
    if (!std::filesystem::remove(target, ec) && ec) report(title, {FromNative(ec.message())});
    window.clearNames();
    window.refreshFiles();
    return false;
}

}  // namespace lumetra
