// mnuUpLoadData: a device image (.lqs) chosen in the file manager sent into the device's
// program memory at the upload speed, with fraSendData choosing the code, the default
// user preferences or both.
#pragma once

#include <QString>

#include "devicelink/ui/uploader.h"

namespace lumetra {

class FileManager;
class FirmwareUploadFrame;
struct FileChoice;

class FirmwareUploader : public Uploader {
    Q_OBJECT
public:
    explicit FirmwareUploader(const UploadContext& context);
    ~FirmwareUploader() override;

    // Opens the port, runs the window until the user closes it, closes the port again.
    void run();

private:
    // UploadDeviceCode; what it sent is reported in `window`'s status line.
    void upload(const FileChoice& choice, FileManager& window);
    void say(const QString& title, const QString& line);

    FirmwareUploadFrame* frame_;
};

}  // namespace lumetra
