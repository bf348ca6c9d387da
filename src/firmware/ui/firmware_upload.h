// mnuUpLoadData: a device image (.lqs) chosen in the file manager sent into the device's
// program memory at the upload speed, with fraSendData choosing the code, the default
// user preferences or both.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace lumetra {

class DeviceLink;
class FileManager;
class FirmwareUploadFrame;
class HomeFolder;
class MessageBoxes;
struct FileChoice;

class FirmwareUploader : public QObject {
    Q_OBJECT
public:
    FirmwareUploader(MessageBoxes& boxes, const HomeFolder& home, DeviceLink& link,
                     QString& lastFolder, QWidget* window);
    ~FirmwareUploader() override;

    // Opens the port, runs the window until the user closes it, closes the port again.
    void run();

private:
    // UploadDeviceCode; what it sent is reported in `window`'s status line.
    void upload(const FileChoice& choice, FileManager& window);
    void say(const QString& title, const QString& line);

    MessageBoxes& boxes_;
    const HomeFolder& home_;
    DeviceLink& link_;
    QString& lastFolder_;
    QWidget* window_;
    FirmwareUploadFrame* frame_;
};

}  // namespace lumetra
