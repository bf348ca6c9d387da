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

FirmwareUploader::~FirmwareUploader() { delete frame_; }

void FirmwareUploader::say(const QString& title, const QString& line) {
    boxes_.ask({title, {line}, MessageButtons::Ok, MessageIcon::Exclamation});
}

void FirmwareUploader::run() {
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
        window.run(mode, [this, &window](const FileChoice& choice) {
            upload(choice, window);
            return false;  // the window stays for another upload until the user closes it
        });
    });
}

void FirmwareUploader::upload(const FileChoice& choice, FileManager& window) {
    if (choice.name.isEmpty()) return;
    const FileNameCheck check =
        CheckFileName(ToFsPath(choice.path()), kImageExtension.toStdString(), FileMode::Other);
    if (!check.file) {
        if (!check.message.empty())
            boxes_.ask({tr("UpLoad Code"), FromNative(check.message), MessageButtons::Ok,
                        MessageIcon::Exclamation});
        return;
    }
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
    const FirmwareChoice chosen = frame_->choice();
    const std::vector<FirmwareUploadStage> stages = PlanFirmwareUpload(image, chosen);
    if (stages.empty()) {
        window.showStatus(tr("Nothing was sent: tick \"Send New Code\", \"Send Default User Preferences\" or both"));
        return;
    }
    std::size_t blocks = 0;
    for (const FirmwareUploadStage& stage : stages) {
        if (!link_.upload(stage.messages, FromCore(stage.caption))) {
            window.showStatus(tr("Firmware upload stopped before its end: %1 sent")
                                  .arg(CountText(qint64(blocks), tr("block"), tr("blocks"))));
            return;
        }
        blocks += stage.blocks;
    }
    const QString what = chosen.newCode && chosen.defaultPreferences ? tr("Code and default user preferences")
                         : chosen.newCode                           ? tr("Code")
                                                                    : tr("Default user preferences");
    window.showStatus(tr("%1 sent from %2: %3")
                          .arg(what, choice.name, CountText(qint64(blocks), tr("block"), tr("blocks"))));
}

}  // namespace lumetra
