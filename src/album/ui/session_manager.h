// SPDX-License-Identifier: GPL-3.0-or-later
// The session manager: albums of sessions in the file manager window, uploaded into the
// device's session memory or written as an assembler include file.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "album/core/session_image.h"
#include "common/ui/message_boxes.h"
#include "devicelink/core/device_message.h"
#include "devicelink/ui/uploader.h"

namespace lumetra {

class AlbumFrame;
class FileManager;
struct FileChoice;

class SessionManager : public Uploader {
    Q_OBJECT
public:
    explicit SessionManager(const UploadContext& context);
    ~SessionManager() override;

    // Runs the window until the user closes it; `includeFile` writes an include file
    // instead of uploading. The port is open at the upload speed while it runs.
    void run(bool includeFile);

private:
    // The action button: its caption names the step the window is in.
    bool act(const FileChoice& choice);
    void openAlbum(const FileChoice& choice);
    // The album's lists and the buttons that send it, once it is loaded.
    void showOpenedAlbum();
    void loadAlbum();
    // Goes through the album's lines from the next one until a session is missing, which
    // the user is asked about, or the album is loaded.
    void continueLoading();
    void endLoading();
    // The window asks for the folder of the missing session, or for its deletion from the
    // album; "Set New Path" and "Delete from Album" answer.
    void askForPath(const QString& folder);
    void pathChosen();
    void skipMissingSession();
    void leaveQuestion();
    void checkAlbumSize(int index);
    void addToList();
    void cutFromList();
    void showEntry(int index);
    void saveAlbum();
    void uploadSessions(UploadTarget target);
    // Open and Open again, so the device leaves the upload state it was put in.
    void abortUpload();
    void say(const QString& title, const QStringList& lines, MessageIcon icon);

    // An album being loaded: its lines, the next one to look at and the paths found.
    struct Loading {
        std::vector<std::string> lines;
        bool unexpectedEmptyLine = false;
        std::size_t next = 0;
        std::vector<std::string> found;
        QString missingName;  // the session the user is asked about, if any
        QString stepBeforeQuestion;
    };

    AlbumFrame* frame_;
    bool includeFile_ = false;
    bool tooLarge_ = false;
    std::optional<Loading> loading_;
};

}  // namespace lumetra
