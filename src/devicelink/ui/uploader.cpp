// SPDX-License-Identifier: GPL-3.0-or-later
#include "uploader.h"

#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "devicelink/core/upload_messages.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/upload_job.h"

namespace lumetra {

// The window becomes the QObject parent, so the uploader is deleted with it. The context's
// references are stored as they are, so the objects behind them must outlive the uploader.
Uploader::Uploader(const UploadContext& context)
    : QObject(context.window),
      boxes_(context.boxes),
      home_(context.home),
      link_(context.link),
      lastFolder_(context.lastFolder),
      window_(context.window) {}

// The port opens before the window is made and closes only after it is destroyed. fileManager_
// points at the stack window only while `work` runs and the job is cancelled.
void Uploader::runWindow(const std::function<void(FileManager&)>& work, bool openLink) {
    if (openLink) {
        link_.setLinkSpeed(QString::number(CurrentUploadSettings().linkSpeed));
        link_.openPort();
    }
    {
        FileManager window(boxes_, home_.path(), lastFolder_, window_);
        fileManager_ = &window;
        work(window);
        // Nothing more is sent for a window that is gone.
        if (job_) job_->cancel();
        fileManager_ = nullptr;
    }
    if (openLink) link_.closePort();
}

bool Uploader::startUpload(std::vector<MessageBytes> messages, const QString& itemName,
                           std::function<void(bool complete)> finished) {
    // Only one job at a time: nothing is created and `finished` is not called.
    if (job_) return false;
    auto* job = new UploadJob(link_, std::move(messages), itemName, this);
    job_ = job;
    // job_ is cleared before `finished` runs, so `finished` may start the next upload. deleteLater
    // is used because this runs inside the job's own signal.
    const auto end = [this, job, finished](bool complete) {
        job_ = nullptr;
        job->deleteLater();
        if (finished) finished(complete);
    };
    connect(job, &UploadJob::done, this, [end] { end(true); });
    connect(job, &UploadJob::failed, this, [end] { end(false); });
    job->start();
    return true;
}

void Uploader::showStatus(const QString& text) {
    if (fileManager_) fileManager_->showStatus(text);
}

}  // namespace lumetra
