// SPDX-License-Identifier: GPL-3.0-or-later
#include "upload_progress_frame.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace lumetra {

UploadProgressFrame::UploadProgressFrame(QWidget* home)
    : QGroupBox(tr("Upload in Progress"), home),
      home_(home),
      fileLabel_(new QLabel(this)),
      progressBar_(new QProgressBar(this)),
      cancelButton_(new QPushButton(tr("Cancel"), this)) {
    setObjectName("fraProgBar");
    fileLabel_->setObjectName("lblFile2Conv");
    progressBar_->setObjectName("ProgressBar1");
    cancelButton_->setObjectName("cmdCancelUpload");
    // A small window of its own over the one that runs the upload, which may be gone
    // before the frame is hidden again. While it shows, nothing else takes input: another
    // command cannot start in the middle of the upload.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel_);
    layout->addWidget(progressBar_);
    layout->addWidget(cancelButton_, 0, Qt::AlignRight);
    connect(cancelButton_, &QPushButton::clicked, this, &UploadProgressFrame::cancelRequested);
    hide();
}

void UploadProgressFrame::showProgress(const UploadProgressView& view) {
    if (view.firstShow) {
        // The window that runs the upload is the modal one in front, if any; the frame stands
        // in its middle, wide enough for its title and caption.
        const QWidget* host = QApplication::activeModalWidget();
        if (!host) host = home_;
        fileLabel_->setText(QString::fromStdString(view.caption));
        progressBar_->setRange(0, 100);
        adjustSize();
        resize(std::max(width(), fontMetrics().averageCharWidth() * 40), height());
        move(host->mapToGlobal(host->rect().center()) - rect().center());
    }
    if (!view.visible) {
        hide();
        return;
    }
    progressBar_->setValue(view.value);
    raise();
    show();
}

}  // namespace lumetra
