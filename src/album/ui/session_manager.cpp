// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "album/core/album_file.h"
#include "album/core/album_sessions.h"
#include "album/core/album_upload.h"
#include "album/core/include_file.h"
#include "album_frame.h"
#include "common/core/file_error.h"
#include "common/core/file_name_check.h"
#include "common/qt/core_text.h"
#include "common/qt/count_text.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "devicelink/core/upload_messages.h"
#include "devicelink/qt/device_link.h"
#include "session/core/segment_record.h"

namespace lumetra {
namespace {

// Captions of the file manager's action button. act() and the double-click handler compare
// fileManager_->action() with them to tell which step the window is in, so each must match exactly
// the text given to setAction or to mode.action.
const QString kOpenNewAlbum = QStringLiteral("Open (New) Album");
const QString kOpenAlbum = QStringLiteral("Open Album");
const QString kSendUtility = QStringLiteral("Send to Utility Area");
const QString kMakeInclude = QStringLiteral("Make .INC file");
const QString kSetNewPath = QStringLiteral("Set New Path");
// A scratch album in the program's home folder. A reloaded album is written here first and then
// copied over the real album file, so a failed write does not touch the album itself.
const QString kTempAlbumFile = QStringLiteral("TempAlbFile.Tem");
// Title of each box raised while an album is read or its sessions are looked up.
const QString kLoadError = QStringLiteral("Load Album Error #1");
const QString kReadError = QStringLiteral("Error Reading File!");

// Adds a '/' unless the folder already ends in '/' or '\\', so a file name can be appended
// straight away: "C:\\S" gives "C:\\S/", while "C:\\S\\" stays as it is.
QString WithSlash(const QString& folder) {
    return folder.endsWith('/') || folder.endsWith('\\') ? folder : folder + '/';
}

// A folder holds sessions when any file in it ends in ".Lm2", in any letter case.
bool HoldsSessions(const QString& folder) {
    // A folder that does not exist answers false before any listing is made. Only files count, so
    // a subfolder named like a session does not.
    const QDir dir(folder);
    return dir.exists() && !dir.entryList({QStringLiteral("*.lm2")}, QDir::Files).isEmpty();
}

// Qt's QFileInfo::size gives 0 for a file that does not exist, so a session that has gone from the
// disk weighs nothing in the album's total.
qint64 SessionFileLength(const QString& path) { return QFileInfo(path).size(); }

}  // namespace

// Wires the frame's buttons to this manager; frame_ is created here and deleted in the destructor.
SessionManager::SessionManager(const UploadContext& context) : Uploader(context), frame_(new AlbumFrame) {
    connect(frame_->addButton(), &QPushButton::clicked, this, &SessionManager::addToList);
    connect(frame_->cutButton(), &QPushButton::clicked, this, &SessionManager::cutFromList);
    connect(frame_->saveButton(), &QPushButton::clicked, this, &SessionManager::saveAlbum);
    // Writing the primary area asks first, because it overwrites the Primary Session Data; the
    // utility area is sent through act() without a question.
    connect(frame_->sendPrimaryButton(), &QPushButton::clicked, this, [this] {
        if (boxes_.ask({tr("Request to overwrite Primary Session Data"),
                        {tr("Do you want to overwrite the Primary Session Data?")},
                        MessageButtons::YesNo, MessageIcon::Question}) == MessageAnswer::Yes)
            uploadSessions(UploadTarget::Primary);
    });
    // A click on a list entry shows that session's size.
    connect(frame_, &AlbumFrame::entryClicked, this, &SessionManager::showEntry);
}

SessionManager::~SessionManager() { delete frame_; }

// An OK-only box; its answer is ignored.
void SessionManager::say(const QString& title, const QStringList& lines, MessageIcon icon) {
    boxes_.ask({title, lines, MessageButtons::Ok, icon});
}

// Puts the frame back to its empty first step before each window: no entries, no sizes, and the
// album manager and primary button hidden. showOpenedAlbum shows them again once an album is
// opened.
void SessionManager::run(bool includeFile) {
    includeFile_ = includeFile;
    frame_->clearEntries();
    frame_->showSizes({}, {});
    frame_->albumManager()->hide();
    frame_->sendPrimaryButton()->hide();
    frame_->showIncludeChoice(includeFile);
    frame_->showMissingSession({});
    // A load left unfinished by an earlier window must not carry into this one.
    loading_.reset();
    runWindow([this, includeFile](FileManager& window) {
        FileManagerMode mode;
        mode.caption = includeFile ? tr("Make an Include File from Session Data")
                                   : tr("UpLoad Session Data to Lumetra Unit");
        mode.action = kOpenNewAlbum;
        // The window first lists albums; showOpenedAlbum switches the pattern to sessions.
        mode.pattern = QStringLiteral("*.LA2");
        mode.defaultExtension = kAlbumExtension;
        mode.frame = frame_;
        mode.lockName = true;
        // With an album open a double click only adds the session to it, as "Add to List"
        // does: the device is written to from the upload buttons alone.
        mode.activate = [this](const FileChoice& choice) {
            const QString step = fileManager_->action();
            if (step == kSendUtility || step == kMakeInclude)
                addToList();
            else
                act(choice);
        };
        // act() always returns false, so the action button never closes the window.
        window.run(mode, [this](const FileChoice& choice) { return act(choice); });
    }, !includeFile);
    // A window closed in the middle of loading leaves the album file as it was.
    loading_.reset();
}

// One button does every step, dispatched on its current caption: the last setAction decides
// whether it opens an album, resolves a missing session or sends.
bool SessionManager::act(const FileChoice& choice) {
    // While an upload runs the window starts nothing else.
    if (uploading()) return false;
    const QString step = fileManager_->action();
    if (step == kOpenNewAlbum || step == kOpenAlbum)
        openAlbum(choice);
    else if (step == kSetNewPath)
        pathChosen();
    else if (step == kSendUtility)
        uploadSessions(UploadTarget::Utility);
    else if (step == kMakeInclude)
        uploadSessions(frame_->includePrimary() ? UploadTarget::Primary : UploadTarget::Utility);
    return false;  // the window stays until the user closes it
}

// An empty choice starts a new album named kNewAlbumName in the home folder with nothing loaded. A
// chosen album is read and its sessions are looked up.
void SessionManager::openAlbum(const FileChoice& choice) {
    frame_->clearEntries();
    if (choice.name.isEmpty()) {
        frame_->setAlbum(kNewAlbumName, home_.file(kNewAlbumName));
        showOpenedAlbum();
    } else {
        frame_->setAlbum(choice.name, choice.path());
        loadAlbum();
    }
}

// In include mode the primary button stays hidden, because the target then comes from the frame's
// include choice.
void SessionManager::showOpenedAlbum() {
    fileManager_->setPattern(QStringLiteral("*.LM2"));
    frame_->albumManager()->show();
    if (includeFile_) {
        fileManager_->setAction(kMakeInclude);
    } else {
        fileManager_->setAction(kSendUtility);
        frame_->sendPrimaryButton()->show();
    }
}

// An album that cannot be read is reported, and the album view is still shown, empty, so the user
// can build a list by hand.
void SessionManager::loadAlbum() {
    AlbumLines album;
    try {
        album = ReadAlbum(ToFsPath(frame_->albumPath()));
    } catch (const FileError& e) {
        say(kLoadError, {ErrorText(e)}, MessageIcon::Exclamation);
        showOpenedAlbum();
        return;
    }
    loading_.emplace();
    loading_->lines = std::move(album.paths);
    loading_->unexpectedEmptyLine = album.unexpectedEmptyLine;
    continueLoading();
}

// Resumes at loading.next and needs loading_ to be set. After askForPath hands control back to the
// user, pathChosen or skipMissingSession re-enter here one line further on.
void SessionManager::continueLoading() {
    Loading& loading = *loading_;
    for (; loading.next < loading.lines.size(); ++loading.next) {
        const AlbumLineParts parts = SplitAlbumLine(loading.lines[loading.next]);
        // A line without a session name stops the whole load. Entries added so far stay in the
        // frame, but the album file is not rewritten.
        if (parts.name.empty()) {
            say(kLoadError, {kUnexpectedSessionName}, MessageIcon::Exclamation);
            endLoading();
            return;
        }
        const QString name = FromNative(parts.name);
        // The stored folder, the one shown, the current one and the program's, in turn.
        QString folder;
        // The first candidate that is nonempty and holds any session file wins, even if this
        // session is not in it; the existence check below then looks for the name itself.
        for (const QString& candidate : {FromNative(parts.folder), fileManager_->folder(),
                                         QDir::currentPath(), home_.path()}) {
            // An empty candidate is skipped because QDir would read it as the current folder.
            if (!candidate.isEmpty() && HoldsSessions(candidate)) {
                folder = WithSlash(candidate);
                break;
            }
        }
        // No candidate holds sessions at all, so the load stops as it does for a bad line.
        if (folder.isEmpty()) {
            say(kLoadError, {kUnexpectedSessionName}, MessageIcon::Exclamation);
            endLoading();
            return;
        }
        // With the frame's selected-path option set, the folder shown in the file manager is tried
        // before the user is asked.
        if (!QFileInfo::exists(folder + name) && frame_->useSelectedPath())
            folder = WithSlash(fileManager_->folder());
        // The line stays at loading.next and loading_ stays set. Until the question is answered,
        // addToList ignores clicks and cutFromList acts as "Delete from Album".
        if (!QFileInfo::exists(folder + name)) {
            loading.missingName = name;
            askForPath(folder);
            return;
        }
        frame_->addEntry(name, folder + name);
        // Kept as std::string for WriteAlbum. These are the locations where the sessions were
        // found, which may differ from the stored ones.
        loading.found.push_back((folder + name).toStdString());
    }
    // Checked only after every line was resolved, so the user answers all missing-session
    // questions before hearing of it; the album is then not rewritten.
    if (loading.unexpectedEmptyLine) {
        say(kLoadError, {kUnexpectedSessionName}, MessageIcon::Exclamation);
        endLoading();
        return;
    }
    // The album keeps the paths where its sessions were found.
    try {
        // Written to the scratch file first and then copied over the album, so a failure while
        // writing leaves the album as it was.
        const auto temp = home_.fsPath(kTempAlbumFile);
        WriteAlbum(temp, loading.found);
        CopyFileAtomic(temp, ToFsPath(frame_->albumPath()));
    } catch (const FileError& e) {
        say(kLoadError, {ErrorText(e)}, MessageIcon::Exclamation);
    }
    frame_->showMissingSession({});
    // Index 2 selects the third entry, or the last one when there are fewer: with one entry,
    // std::clamp(2, 0, 0) gives 0.
    checkAlbumSize(2);
    endLoading();
}

// Clearing loading_ first turns addToList and the normal cutFromList back on.
void SessionManager::endLoading() {
    loading_.reset();
    showOpenedAlbum();
}

void SessionManager::askForPath(const QString& folder) {
    Loading& loading = *loading_;
    // The CR LF breaks lay the message over several lines of the frame's label.
    frame_->showMissingSession(QStringLiteral("< %1 >\r\nThe session file ...\r\n%2\r\nwas not found. "
                                              "Please select\r\na new path or delete the\r\n"
                                              "session from the album.")
                                   .arg(loading.missingName, QDir::toNativeSeparators(folder)));
    frame_->albumManager()->show();
    // Only the first question records the step to return to. When the user picks another wrong
    // folder, askForPath runs again; without this test, "Set New Path" would be saved as that step
    // and restored by leaveQuestion.
    if (fileManager_->action() != kSetNewPath) loading.stepBeforeQuestion = fileManager_->action();
    fileManager_->setAction(kSetNewPath);
    // Using the missing name as the pattern lists only that file in each folder the user visits.
    fileManager_->setPattern(loading.missingName);
}

void SessionManager::pathChosen() {
    // Ignored unless a session is actually being asked about.
    if (!loading_ || loading_->missingName.isEmpty()) return;
    const QString folder = WithSlash(fileManager_->folder());
    const QString name = loading_->missingName;
    if (!QFileInfo::exists(folder + name)) {
        askForPath(folder);  // not there either: asked again
        return;
    }
    leaveQuestion();
    frame_->addEntry(name, folder + name);
    loading_->found.push_back((folder + name).toStdString());
    // The resolved line is passed over, since continueLoading resumes at next.
    ++loading_->next;
    continueLoading();
}

// The line is not added to found, so the rewritten album leaves it out.
void SessionManager::skipMissingSession() {
    leaveQuestion();
    ++loading_->next;  // deleted from the album
    continueLoading();
}

// Returns the window to the step it had before the first question and to the session listing.
void SessionManager::leaveQuestion() {
    loading_->missingName.clear();
    fileManager_->setAction(loading_->stepBeforeQuestion);
    fileManager_->setPattern(QStringLiteral("*.LM2"));
    frame_->showMissingSession({});
}

// Selects an entry near index, totals the lengths of the session files and sets tooLarge_. That
// flag blocks addToList and every upload until entries are removed.
void SessionManager::checkAlbumSize(int index) {
    const int count = frame_->count();
    // An empty list is never too large.
    if (count == 0) {
        frame_->showSizes({}, {});
        tooLarge_ = false;
        return;
    }
    frame_->selectEntry(std::clamp(index, 0, count - 1));
    std::vector<std::uintmax_t> lengths;
    for (const QString& path : frame_->paths())
        lengths.push_back(std::uintmax_t(std::max<qint64>(0, SessionFileLength(path))));
    const AlbumSize size = CheckAlbumSize(lengths);
    frame_->showAllSize(QString::number(size.raw));
    tooLarge_ = size.tooLarge;
    if (tooLarge_)
        say(tr("Session Manager"),
            {tr("Session data occupies too much space!"), tr("Please remove a session from the list.")},
            MessageIcon::Exclamation);
}

void SessionManager::addToList() {
    if (loading_) return;
    // Checked first, so a list that is already too large does not grow.
    checkAlbumSize(frame_->selectedEntry());
    if (tooLarge_) return;
    const FileChoice choice = fileManager_->currentChoice();
    if (choice.name.isEmpty()) return;
    // At the session limit the entry is not added; the box is shown instead, and the size is still
    // checked again below.
    if (frame_->count() >= kMaxAlbumSessions) {
        say(tr("Session Manager"),
            {tr("A maximum of 100 sessions"), tr("can be uploaded at a time!")},
            MessageIcon::Information);
    } else {
        frame_->addEntry(choice.name, WithSlash(choice.folder) + choice.name);
    }
    // Selects the last entry, which is the new one when an entry was added.
    checkAlbumSize(frame_->count() - 1);
}

void SessionManager::cutFromList() {
    if (loading_) {
        // While a session is being asked about, this button deletes it from the album; during the
        // rest of the load it does nothing.
        if (!loading_->missingName.isEmpty()) skipMissingSession();  // "Delete from Album"
        return;
    }
    const int index = frame_->selectedEntry();
    // -1 means nothing is selected.
    if (index < 0) return;
    frame_->removeEntry(index);
    frame_->showSelectedSize({});
    // Selects the entry that moved into the removed place, or the new last one: removing index 4
    // of 5 entries selects index 3.
    checkAlbumSize(index);
}

void SessionManager::showEntry(int index) {
    const QFileInfo file(frame_->path(index));
    if (!file.exists()) {
        say(tr("Session Manager"), {tr("%1 was not found").arg(QDir::toNativeSeparators(file.filePath()))},
            MessageIcon::Exclamation);
        return;
    }
    // The length is counted in whole records, and a trailing partial record is dropped: a length
    // of 2.5 records counts as 2.
    frame_->showSelectedSize(QString::number(SessionBlockSize(std::size_t(file.size()) / kRecordSize)));
}

void SessionManager::saveAlbum() {
    const QString name = frame_->albumName();
    // Refused before any file check, so the reserved name is never written.
    if (IsReservedAlbumName(name.toStdString())) {
        say(tr("Session Manager"),
            {tr("< New.LA2 > is a reserved file name."), tr("Please select another ALBUM NAME.")},
            MessageIcon::Exclamation);
        return;
    }
    // The album name is checked within the folder shown in the file manager, against the album
    // extension.
    const FileNameCheck check =
        CheckFileName(ToFsPath(WithSlash(fileManager_->folder()) + name), kAlbumExtension, FileMode::Other);
    // No usable file name came out of the check, or no name was typed.
    if (!check.file || name.isEmpty()) {
        say(tr("Session Manager"), {tr("No file specified."), tr("Please type in ALBUM NAME.")},
            MessageIcon::Exclamation);
        return;
    }
    std::vector<std::string> paths;
    for (const QString& path : frame_->paths()) paths.push_back(path.toStdString());
    try {
        WriteAlbum(check.file->fullPath, paths);
        // The frame takes its name and path from the checked path rather than the typed text.
        frame_->setAlbum(FromFsPath(check.file->fullPath.filename()), FromFsPath(check.file->fullPath));
        // Refreshed so the saved album appears in the listing.
        fileManager_->refreshFiles();
    } catch (const FileError& e) {
        say(tr("Session Manager"), {ErrorText(e)}, MessageIcon::Exclamation);
    }
}

void SessionManager::abortUpload() {
    // The upload begins with Open; a second Open makes the device leave its upload state.
    if (!includeFile_) startUpload({UploadOpenMessage(), UploadOpenMessage()}, {});
}

void SessionManager::uploadSessions(UploadTarget target) {
    // Ignored while an upload runs.
    if (uploading()) return;
    // Re-totalled first, since session files may have changed on disk after they were added.
    checkAlbumSize(2);
    if (tooLarge_) return;
    const bool utility = target == UploadTarget::Utility;
    // An empty list can only mean erasing the utility area, and only for a real upload. An empty
    // include file or an empty primary upload does nothing.
    if (frame_->count() == 0) {
        if (includeFile_ || !utility) return;
        if (boxes_.ask({tr("No sessions selected"), {tr("Do you wish to erase the Utility Session Data")},
                        MessageButtons::YesNo, MessageIcon::Question}) != MessageAnswer::Yes)
            return;
        // The erase goes through the same upload path, using the utility area's erase image.
        startUpload(AlbumUploadMessages(UtilityEraseImage()), tr("Utility Session"), [this](bool complete) {
            showStatus(complete ? tr("Utility area erased") : tr("Erasing the utility area stopped before its end"));
        });
        return;
    }
    // The port is needed only for a device upload; an include file is written without it.
    if (!includeFile_ && !link_.isOpen()) {
        say(tr("UPLOAD TERMINATED!"), {tr("The serial port could not be opened.")}, MessageIcon::Critical);
        return;
    }
    const QString area = utility ? tr("utility") : tr("primary");
    std::vector<std::string> paths;
    for (const QString& path : frame_->paths()) paths.push_back(path.toStdString());
    // The first pass rewrites every session file with its re-derived device bytes.
    const AlbumSessions album = ReadAlbumSessions(paths, SessionRewrite::InPlace);
    // Walking backwards removes later entries first. When dropped is in ascending index order, the
    // indexes still to be removed keep their meaning: dropping 1 and 3 removes 3, then 1.
    for (auto dropped = album.dropped.rbegin(); dropped != album.dropped.rend(); ++dropped) {
        say(FromNative(dropped->message.title), FromNative(dropped->message.lines), MessageIcon::Exclamation);
        frame_->removeEntry(int(dropped->index));
    }
    // The totals are updated for the entries just removed.
    checkAlbumSize(2);
    // Every session was dropped, so nothing is sent, and abortUpload takes the device out of its
    // upload state.
    if (album.sessions.empty()) {
        abortUpload();
        return;
    }
    const QString sessions = CountText(qint64(album.sessions.size()), tr("session"), tr("sessions"));
    try {
        if (includeFile_) {
            // Written beside the sessions in the shown folder, under a name derived from the
            // album's name.
            const QString path = WithSlash(fileManager_->folder()) +
                                 FromNative(IncludeFileName(frame_->albumName().toStdString()));
            WriteFileAtomic(ToFsPath(path), IncludeFileText(album.sessions, target));
            fileManager_->refreshFiles();
            fileManager_->showStatus(tr("Include file of the %1 area written: %2, %3")
                                         .arg(area, QDir::toNativeSeparators(path), sessions));
        } else {
            const SessionImage image = BuildSessionImage(album.sessions, target);
            std::vector<MessageBytes> messages = AlbumUploadMessages(image);
            // Blocks are counted before the messages are moved into startUpload.
            const QString blocks = CountText(qint64(CountDataBlocks(messages)), tr("block"), tr("blocks"));
            startUpload(std::move(messages), utility ? tr("Utility Session") : tr("Primary Session"),
                        [this, area, sessions, blocks](bool complete) {
                showStatus(complete ? tr("Album sent to the %1 area: %2, %3").arg(area, sessions, blocks)
                                    : tr("Album upload to the %1 area stopped before its end").arg(area));
            });
        }
    } catch (const ImageTooLarge& e) {
        say(tr("UPLOAD TERMINATED!"), {ErrorText(e)}, MessageIcon::Critical);
        abortUpload();
    } catch (const FileError& e) {
        say(tr("Session Manager"), {ErrorText(e)}, MessageIcon::Exclamation);
    }
}

}  // namespace lumetra
