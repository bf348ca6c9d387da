// SPDX-License-Identifier: GPL-3.0-or-later
// fraProgBar ("Upload in Progress"): the bar of a memory upload. It stands in the middle of
// whichever window runs the upload (the file manager, as a rule), over its controls, and
// keeps the other windows from input while it shows; its Cancel stops the upload.
#pragma once

#include <QGroupBox>

#include "devicelink/core/upload_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace lumetra {

class UploadProgressFrame : public QGroupBox {
    Q_OBJECT
public:
    // `home` is the window the frame stands over when no other window runs an upload.
    explicit UploadProgressFrame(QWidget* home);

    // The timer's upload progress duty.
    void showProgress(const UploadProgressView& view);

signals:
    void cancelRequested();

private:
    QWidget* home_;
    QLabel* fileLabel_;
    QProgressBar* progressBar_;
    QPushButton* cancelButton_;
};

}  // namespace lumetra
