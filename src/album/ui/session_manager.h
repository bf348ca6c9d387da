// The session manager: albums of sessions in the file manager window, uploaded into the
// device's session memory (mnuSeshnUtes) or written as an assembler include file
// (mnuSeshnIncFile).
#pragma once

#include <QString>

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
    void loadAlbum();
    // Finds the session of an album line: its folder, or a remedy; empty when skipped.
    QString locateSession(const QString& folder, const QString& name);
    bool waitForNewPath(const QString& folder, const QString& name);
    void checkAlbumSize(int index);
    void addToList();
    void cutFromList();
    void showEntry(int index);
    void saveAlbum();
    void uploadSessions(UploadTarget target);
    // Open and Open again, so the device leaves the upload state it was put in.
    void abortUpload();
    void say(const QString& title, const QStringList& lines, MessageIcon icon);

    AlbumFrame* frame_;
    FileManager* fileManager_ = nullptr;  // while the window runs
    bool includeFile_ = false;
    bool tooLarge_ = false;
    // LoadAlbum's wait for the user to resolve a missing session.
    bool waitingForPath_ = false;
    bool newPathSet_ = false;
    bool skipSession_ = false;
};

}  // namespace lumetra
