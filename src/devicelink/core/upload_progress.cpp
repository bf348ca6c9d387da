#include "upload_progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumetra {

void UploadProgress::start(int total, std::string itemName) {
    UploadTotal = total;
    UploadPushed = 0;
    UploadItemName = std::move(itemName);
    UploadActive = true;
    UploadFirstShow = true;
}

void UploadProgress::notePushed() {
    ++UploadPushed;
    UploadTotal = std::max(UploadTotal, UploadPushed);
}

UploadProgressView AdvanceUploadProgress(UploadProgress& progress, int queueCount) {
    UploadProgressView view;
    if (!progress.UploadActive) return view;
    if (progress.UploadFirstShow) {
        progress.UploadFirstShow = false;
        view.firstShow = true;
        view.caption = "Uploading " + progress.UploadItemName + " Data.";
        progress.UploadLastPercent = 0;
    }
    if (progress.UploadTotal < 1) return view;
    double percent = static_cast<double>(progress.UploadPushed - queueCount) /
                     progress.UploadTotal * 100.0;
    percent = std::clamp(percent, 0.0, 100.0);
    // The bar never moves back, even when the total is raised during the upload.
    if (percent > progress.UploadLastPercent)
        progress.UploadLastPercent = static_cast<int>(std::lround(percent));
    else
        percent = progress.UploadLastPercent;
    view.visible = true;
    view.value = static_cast<int>(percent);
    return view;
}

}  // namespace lumetra
