// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/indexed_name.h"
#include "common/ui/twips.h"

namespace lumetra {
namespace {

// fraProgBar1 is shorter while it shows a run than while it shows a conversion.
constexpr int kRunStatusHeightTwips = 1000;

}  // namespace

RunPanel::RunPanel(QWidget* parent)
    : QWidget(parent),
      cancelButton_(new QPushButton(tr("Cancel"), this)),
      progressFrame_(new QFrame(this)),
      progressBar_(new QProgressBar(progressFrame_)),
      progressItem_(new QLabel(progressFrame_)),
      segmentLabel_(new QLabel(progressFrame_)) {
    setObjectName("fraRunControls");
    auto* buttons = new QHBoxLayout;
    const char* captions[] = {QT_TR_NOOP("Run Segment"), QT_TR_NOOP("Run Session"),
                              QT_TR_NOOP("Run Segments")};
    for (int k = 0; k < 3; ++k) {
        runButtons_[k] = new QPushButton(tr(captions[k]), this);
        runButtons_[k]->setObjectName(Indexed("cmdRT", k));
        runButtons_[k]->hide();
        buttons->addWidget(runButtons_[k]);
        connect(runButtons_[k], &QPushButton::clicked, this,
                [this, k] { emit runRequested(static_cast<RunCommand>(k)); });
    }
    cancelButton_->setObjectName("cmdCancel");
    cancelButton_->hide();
    // Made first, it stands last in the row and comes last for Tab too.
    setTabOrder(runButtons_[2], cancelButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    connect(cancelButton_, &QPushButton::clicked, this, &RunPanel::cancelRequested);

    progressFrame_->setObjectName("fraProgBar1");
    progressFrame_->setFrameShape(QFrame::Box);
    progressFrame_->setFixedHeight(Px(kRunStatusHeightTwips));
    progressBar_->setObjectName("ProgressBar1a");
    progressBar_->setRange(0, 100);
    progressItem_->setObjectName("lblFile2Conv1");
    segmentLabel_->setObjectName("Label3a");
    auto* status = new QVBoxLayout(progressFrame_);
    status->addWidget(progressItem_);
    status->addWidget(progressBar_);
    status->addWidget(segmentLabel_);
    progressFrame_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(progressFrame_);
}

void RunPanel::showButtons(bool realtimeView, bool sessionShown) {
    runButtons_[0]->setVisible(realtimeView);
    runButtons_[1]->setVisible(realtimeView && sessionShown);
    runButtons_[2]->setVisible(realtimeView && sessionShown);
    cancelButton_->setVisible(realtimeView);
    settleSize();
}

void RunPanel::settleSize() {
    // Qt lays out again at once for a part shown, but only later for a part hidden; the
    // window sizes itself by this panel's size hint right away, which must be the new one.
    layout()->activate();
}

void RunPanel::showStatus(const RunStatus& status) {
    const QString label = QString::fromStdString(status.label);
    // Another segment, or the same one again, starts its bar afresh.
    const bool restarted = status.visible != statusShown() || label != segmentLabel_->text() ||
                           status.progress < progressBar_->value();
    if (status.progress != progressBar_->value() &&
        (restarted || !progressMoved_.isValid() || progressMoved_.hasExpired(kProgressRefreshMs))) {
        progressBar_->setValue(status.progress);
        progressMoved_.start();
    }
    progressFrame_->setVisible(status.visible);
    segmentLabel_->setText(label);
    for (QPushButton* button : runButtons_) button->setEnabled(status.runButtonsEnabled);
    settleSize();
}

QWidget* RunPanel::progressFrame() const { return progressFrame_; }

bool RunPanel::statusShown() const {
    return !progressFrame_->isHidden();
}

}  // namespace lumetra
