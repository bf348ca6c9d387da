// SPDX-License-Identifier: GPL-3.0-or-later
// Uploading firmware: a device image (.lqs) chosen in the file manager sent into the device's
// program memory at the upload speed, with fraSendData choosing the code, the default
// user preferences or both.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "firmware/core/firmware_upload_plan.h"
#include "devicelink/ui/uploader.h"

namespace lumetra {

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
    // Uploads the chosen device image; what it sent is reported in the window's status line.
    void upload(const FileChoice& choice);
    // The stages from `next` on, one upload after the other; `blocks` were sent before.
    // `report` says what was sent once all are, given the number of blocks.
    void sendStages(std::vector<FirmwareUploadStage> stages, std::size_t next, std::size_t blocks,
                    const QString& report);
    void say(const QString& title, const QString& line);

    FirmwareUploadFrame* frame_;
};

}  // namespace lumetra
