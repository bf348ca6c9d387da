// SPDX-License-Identifier: GPL-3.0-or-later
// What the uploaders (albums, firmware, sound tables) share: the things they work with, the
// one way their window starts and ends, and the upload jobs they start from it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "devicelink/core/device_message.h"

class QWidget;

namespace lumetra {

class DeviceLink;
class FileManager;
class HomeFolder;
class MessageBoxes;
class UploadJob;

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
    // program's window, and once that window is closed stops its upload, if one runs, and
    // closes the port again. Without `openLink` (only a file is made) the port is left as it
    // is.
    void runWindow(const std::function<void(FileManager&)>& work, bool openLink = true);

    // Starts an upload of `messages`, its bar captioned with `itemName`, and returns at once;
    // `finished` is told once whether all of it left on the line. While an upload runs no
    // other starts: false, and `finished` is never called.
    bool startUpload(std::vector<MessageBytes> messages, const QString& itemName,
                     std::function<void(bool complete)> finished = nullptr);
    bool uploading() const { return !job_.isNull(); }
    // What the window's work has done, in its status line.
    void showStatus(const QString& text);

    MessageBoxes& boxes_;
    const HomeFolder& home_;
    DeviceLink& link_;
    QString& lastFolder_;
    QWidget* window_;
    FileManager* fileManager_ = nullptr;  // while the window runs

private:
    QPointer<UploadJob> job_;
};

}  // namespace lumetra
