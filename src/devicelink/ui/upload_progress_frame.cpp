#include "upload_progress_frame.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace lumetra {

UploadProgressFrame::UploadProgressFrame(QWidget* home)
    : QGroupBox(tr("Upload in Progress"), home),
      home_(home),
      fileLabel_(new QLabel(this)),
      ProgressBar1_(new QProgressBar(this)) {
    setObjectName("fraProgBar");
    fileLabel_->setObjectName("lblFile2Conv");
    ProgressBar1_->setObjectName("ProgressBar1");
    // A small window of its own over the one that runs the upload, which may be gone
    // before the frame is hidden again.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel_);
    layout->addWidget(ProgressBar1_);
    hide();
}

void UploadProgressFrame::showProgress(const UploadProgressView& view) {
    if (view.firstShow) {
        // The window that runs the upload is the modal one in front, if any; the frame stands
        // in its middle, wide enough for its title and caption.
        const QWidget* host = QApplication::activeModalWidget();
        if (!host) host = home_;
        fileLabel_->setText(QString::fromStdString(view.caption));
        ProgressBar1_->setRange(0, 100);
        adjustSize();
        resize(std::max(width(), fontMetrics().averageCharWidth() * 40), height());
        move(host->mapToGlobal(host->rect().center()) - rect().center());
    }
    if (!view.visible) {
        hide();
        return;
    }
    ProgressBar1_->setValue(view.value);
    raise();
    show();
}

}  // namespace lumetra
