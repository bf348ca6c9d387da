// fraProgBar ("Upload in Progress"): the bar of a memory upload. It stands in the middle of
// whichever window runs the upload (the file manager, as a rule), over its controls.
#pragma once

#include <QGroupBox>

#include "devicelink/core/upload_progress.h"

class QLabel;
class QProgressBar;

namespace lumetra {

class UploadProgressFrame : public QGroupBox {
    Q_OBJECT
public:
    // `home` is the window the frame stands over when no other window runs an upload.
    explicit UploadProgressFrame(QWidget* home);

    // The timer's upload progress duty.
    void showProgress(const UploadProgressView& view);

private:
    QWidget* home_;
    QLabel* fileLabel_;
    QProgressBar* ProgressBar1_;
};

}  // namespace lumetra
