// The progress bar of an upload follows the messages that have left the transmit queue,
// not the ones pushed into it, so it ends when the device has everything.
#pragma once

#include <string>

namespace lumetra {

struct UploadProgress {
    bool UploadActive = false;
    bool UploadFirstShow = false;
    int UploadTotal = 0;   // expected number of messages
    int UploadPushed = 0;  // messages pushed so far
    int UploadLastPercent = 0;
    std::string UploadItemName;

    // An upload of about `total` messages begins; the bar appears at the next tick.
    void start(int total, std::string itemName);
    // One more message pushed; the total grows when the estimate was too low.
    void notePushed();
};

// What the tick does to the frame fraProgBar and its bar ProgressBar1.
struct UploadProgressView {
    bool firstShow = false;  // place the frame, bar range 0 to 100, caption
    std::string caption;     // "Uploading <item> Data.", with firstShow
    bool visible = false;
    int value = 0;           // the bar's value while visible
};

// The upload progress duty of one tick, with QueueCount messages still waiting.
UploadProgressView AdvanceUploadProgress(UploadProgress& progress, int queueCount);

}  // namespace lumetra
