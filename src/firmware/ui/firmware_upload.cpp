// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware_upload.h"

#include "common/core/file_error.h"
#include "common/core/file_name_check.h"
#include "common/qt/core_text.h"
#include "common/qt/count_text.h"
#include "common/qt/fs_path.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "devicelink/qt/device_link.h"
#include "firmware/core/srecord_files.h"
#include "firmware_upload_frame.h"

namespace lumetra {
namespace {

const QString kImageExtension = QStringLiteral(".lqs");
constexpr int kWindowWidthTwips = 4850;

}  // namespace

FirmwareUploader::FirmwareUploader(const UploadContext& context)
    : Uploader(context), frame_(new FirmwareUploadFrame) {}

// The frame is made without a parent in the constructor, so it is deleted here.
FirmwareUploader::~FirmwareUploader() { delete frame_; }

void FirmwareUploader::say(const QString& title, const QString& line) {
    boxes_.ask({title, {line}, MessageButtons::Ok, MessageIcon::Exclamation});
}

void FirmwareUploader::run() {
    // Resets the frame, so each window opens with both boxes ticked whatever the last run chose.
    frame_->reset();
    runWindow([this](FileManager& window) {
        FileManagerMode mode;
        mode.caption = tr("UpLoad Data to Lumetra Unit");
        mode.action = tr("UpLoad Code");
        mode.pattern = QStringLiteral("*.lqs");
        mode.defaultExtension = kImageExtension;
        mode.frame = frame_;
        mode.lockName = true;
        mode.width = kWindowWidthTwips;
        window.run(mode, [this](const FileChoice& choice) {
            upload(choice);
            // Returning false also keeps the window after a failed or refused upload.
            return false;  // the window stays for another upload until the user closes it
        });
    });
}

void FirmwareUploader::upload(const FileChoice& choice) {
    // A choice without a name, or one made while an upload runs, is ignored without a message.
    if (choice.name.isEmpty() || uploading()) return;
    const FileNameCheck check =
        CheckFileName(ToFsPath(choice.path()), kImageExtension.toStdString(), FileMode::Other);
    if (!check.file) {
        // No box appears when the check refused the name without a message.
        if (!check.message.empty())
            boxes_.ask({tr("UpLoad Code"), FromNative(check.message), MessageButtons::Ok,
                        MessageIcon::Exclamation});
        return;
    }
    // The port is checked before the image is read, so a closed port reads nothing.
    if (!link_.isOpen()) {
        say(tr("UPLOAD TERMINATED!"), tr("The serial port could not be opened."));
        return;
    }
    std::vector<ImageRecord> image;
    try {
        image = ReadDeviceImage(check.file->fullPath);
    } catch (const FileError& e) {
        // Half an image would leave the device with broken code: nothing is sent.
        say(tr("UPLOAD TERMINATED!"), ErrorText(e));
        return;
    }
    // The ticks are read at each upload, so changes between uploads take effect.
    const FirmwareChoice chosen = frame_->choice();
    std::vector<FirmwareUploadStage> stages = PlanFirmwareUpload(image, chosen);
    // With both boxes unticked the plan is empty and no message is sent.
    if (stages.empty()) {
        showStatus(tr("Nothing was sent: tick \"Send New Code\", \"Send Default User Preferences\" or both"));
        return;
    }
    const QString what = chosen.newCode && chosen.defaultPreferences ? tr("Code and default user preferences")
                         : chosen.newCode                           ? tr("Code")
                                                                    : tr("Default user preferences");
    // %1 and %2 are filled now. The %3 left over takes the block count once every stage has gone.
    sendStages(std::move(stages), 0, 0, tr("%1 sent from %2: %3").arg(what, choice.name));
}

void FirmwareUploader::sendStages(std::vector<FirmwareUploadStage> stages, std::size_t next, std::size_t blocks,
                                  const QString& report) {
    // All stages sent: the last blocks count fills the report's remaining placeholder.
    if (next == stages.size()) {
        showStatus(report.arg(CountText(qint64(blocks), tr("block"), tr("blocks"))));
        return;
    }
    // Messages, caption and the new total are taken out first because the lambda below moves
    // `stages` away. After that move, stages[next] is no longer usable.
    std::vector<MessageBytes> messages = std::move(stages[next].messages);
    const QString caption = FromCore(stages[next].caption);
    // This total counts only if the stage completes. A stopped stage reports `blocks`, those of
    // the stages before it.
    const std::size_t sent = blocks + stages[next].blocks;
    startUpload(std::move(messages), caption,
                [this, stages = std::move(stages), next, blocks, sent, report](bool complete) mutable {
        // After a stopped stage the later stages are not sent.
        if (!complete) {
            showStatus(tr("Firmware upload stopped before its end: %1 sent")
                           .arg(CountText(qint64(blocks), tr("block"), tr("blocks"))));
            return;
        }
        // Each completed stage starts the next from its callback, so stages go strictly one after
        // another.
        sendStages(std::move(stages), next + 1, sent, report);
    });
}

}  // namespace lumetra
