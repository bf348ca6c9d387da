// SPDX-License-Identifier: GPL-3.0-or-later
#include "upload_progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumetra {

void UploadProgress::start(int expected, std::string item) {
    total = expected;
    pushed = 0;
    itemName = std::move(item);
    active = true;
    // lastPercent is not reset here; the first tick that sees firstShow sets it to 0.
    firstShow = true;
}

void UploadProgress::notePushed() {
    ++pushed;
    // If more messages are pushed than expected, the total follows them, so the share never passes
    // 100.
    total = std::max(total, pushed);
}

UploadProgressView AdvanceUploadProgress(UploadProgress& progress, int queueCount) {
    UploadProgressView view;
    if (!progress.active) return view;
    if (progress.firstShow) {
        progress.firstShow = false;
        view.firstShow = true;
        view.caption = "Uploading " + progress.itemName + " Data.";
        progress.lastPercent = 0;
    }
    // With no messages expected there is nothing to divide by, and the bar stays hidden.
    if (progress.total < 1) return view;
    // The share counts messages that have left the queue. For example, 40 pushed with 10 still
    // queued and a total of 60 gives 50 percent.
    double percent = static_cast<double>(progress.pushed - queueCount) /
                     progress.total * 100.0;
    percent = std::clamp(percent, 0.0, 100.0);
    // The bar never moves back, even when the total is raised during the upload.
    if (percent > progress.lastPercent)
        progress.lastPercent = static_cast<int>(std::lround(percent));
    else
        percent = progress.lastPercent;
    view.visible = true;
    // The stored lastPercent is rounded, but a rising value is truncated here: 49.6 shows as 49,
    // and the next tick shows 50.
    view.value = static_cast<int>(percent);
    return view;
}

}  // namespace lumetra
