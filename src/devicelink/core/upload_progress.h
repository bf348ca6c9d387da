// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar of an upload follows the messages that have left the transmit queue,
// not the ones pushed into it, so it ends when the device has everything.
#pragma once

#include <string>

namespace lumetra {

struct UploadProgress {
    bool active = false;
    bool firstShow = false;  // the bar appears at the next tick
    int total = 0;           // expected number of messages
    int pushed = 0;          // messages pushed so far
    int lastPercent = 0;
    std::string itemName;

    // An upload of about `expected` messages begins; the bar appears at the next tick.
    void start(int expected, std::string item);
    // One more message pushed; the total grows when the estimate was too low.
    void notePushed();
};

// What the tick does to the upload progress frame and its bar.
struct UploadProgressView {
    bool firstShow = false;  // place the frame, bar range 0 to 100, caption
    std::string caption;     // "Uploading <item> Data.", with firstShow
    bool visible = false;
    int value = 0;           // the bar's value while visible
};

// The upload progress duty of one tick, with `queueCount` messages still waiting.
UploadProgressView AdvanceUploadProgress(UploadProgress& progress, int queueCount);

}  // namespace lumetra
