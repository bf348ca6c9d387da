// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that create, open, save, close, rename and delete sessions, with every
// question they ask. The main window calls them and redraws on their signals.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "common/qt/home_folder.h"
#include "session/core/session_document.h"

class QWidget;

namespace lumetra {

class MessageBoxes;
struct FileChoice;
class FileManager;

class SessionCommands : public QObject {
    Q_OBJECT
public:
    // `storeBuffer` writes the segment being edited into the session file before the
    // whole session is saved or copied.
    SessionCommands(SessionDocument& session, const HomeFolder& home, MessageBoxes& boxes,
                    QWidget* window, std::function<void()> storeBuffer);

    // "New File": the unnamed session with the number of segments typed in `countText`.
    bool newSession(const QString& countText);
    // The unnamed session holding `records`, made as New File makes one after the open
    // session was closed through its save question; it counts as changed, so closing it asks
    // to save. False when the user cancelled or the session could not be written.
    bool newSessionWith(const std::vector<SegmentRecord>& records, const QString& title);
    // Opens a session chosen in the file manager in mode "Open".
    void openFile();
    // Opens a session by its whole path, as choosing it in the file manager does.
    bool openPath(const QString& path);
    // A session the last run left after a crash, opened as it is (an unnamed one is not made
    // anew from the template); `unsaved` marks it changed, so closing it asks to save.
    bool openLeftSession(const std::filesystem::path& path, bool unsaved);
    void saveFile();
    bool saveAs();
    // Closes the session, asking to save a changed one. False when the user cancelled.
    bool closeFile();
    void renameFile();
    void deleteFile();

    // The exit path: Yes/No without Cancel. False when the user cancelled naming the unnamed
    // session or the declined changes could not be undone: the program then stays, and so
    // does the session.
    bool closeForExit();

    // A file failure that no command caught (the session file truncated by another program
    // and read while the window paints): the open session closes as it stands, without
    // questions, and the user is told.
    void closeAfterFailure(const QString& what);

    // A write found the session file replaced or changed by another program: the user
    // chooses between loading the file as it is now and writing the session over it.
    void resolveChangedFile();

    QString lastFolder;

signals:
    void sessionOpened();
    void sessionClosed();
    // The open session was saved: by Save File, or by Save As (which then opens it under
    // its new name, without it counting as another session).
    void sessionSaved();

private:
    enum class Prompt { YesNo, YesNoCancel };
    // The save question before the session goes away; false when the user cancelled.
    bool settleChanges(const QString& title, Prompt prompt);
    bool openChosen(const FileChoice& choice, FileManager& window);
    bool saveAsChosen(const FileChoice& choice, FileManager& window);
    bool renameChosen(const FileChoice& choice, FileManager& window);
    bool deleteChosen(const FileChoice& choice, FileManager& window);
    bool reopen(const std::filesystem::path& path);
    void report(const QString& title, const QStringList& lines);
    // The backup's path, as messages show it.
    QString backupName() const;
    void closeSession();
    std::filesystem::path homeFile(const char* name) const;

    SessionDocument& session_;
    HomeFolder home_;
    MessageBoxes& boxes_;
    QWidget* window_;
    std::function<void()> storeBuffer_;
};

}  // namespace lumetra
