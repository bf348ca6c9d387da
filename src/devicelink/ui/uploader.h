// What the uploaders (albums, firmware, sound tables) share: the things they work with and
// the one way their window starts and ends.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace lumetra {

class DeviceLink;
class FileManager;
class HomeFolder;
class MessageBoxes;

// The message boxes, the program's folder, the link to the device, the folder the file
// manager showed last (kept for the next time) and the window the uploader opens over.
struct UploadContext {
    MessageBoxes& boxes;
    const HomeFolder& home;
    DeviceLink& link;
    QString& lastFolder;
    QWidget* window;
};

class Uploader : public QObject {
protected:
    explicit Uploader(const UploadContext& context);

    // Opens the port at the upload speed, runs `work` with the file manager window over the
    // program's window, and once that window is gone closes the port again and forgets a
    // cancelled wait. Without `openLink` (only a file is made) the port is left as it is.
    void runWindow(const std::function<void(FileManager&)>& work, bool openLink = true);

    MessageBoxes& boxes_;
    const HomeFolder& home_;
    DeviceLink& link_;
    QString& lastFolder_;
    QWidget* window_;
};

}  // namespace lumetra
