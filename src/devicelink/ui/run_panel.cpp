/*
 * Run controls: three run buttons and a Cancel button in a row, with a boxed status area below
 * holding a file label, a 0 to 100 bar and a text label. Every control starts hidden. showButtons
 * picks which buttons appear from the view and from whether a session is shown. showStatus shows
 * or hides the box, sets the bar and text, and enables or disables the three run buttons together.
 * A press is sent on as runRequested, carrying the button's index cast to RunCommand, or as
 * cancelRequested.
 */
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
      cmdCancel_(new QPushButton(tr("Cancel"), this)),
      fraProgBar1_(new QFrame(this)),
      progressBar1a_(new QProgressBar(fraProgBar1_)),
      label3a_(new QLabel(fraProgBar1_)) {
    setObjectName("fraRunControls");
    auto* buttons = new QHBoxLayout;
    // The caption at index k goes on the button whose press sends RunCommand k. QT_TR_NOOP only
    // marks the text for translation, and tr() translates it when the button is made.
    const char* captions[] = {QT_TR_NOOP("Run Segment"), QT_TR_NOOP("Run Session"),
                              QT_TR_NOOP("Run Segments")};
    for (int k = 0; k < 3; ++k) {
        cmdRT_[k] = new QPushButton(tr(captions[k]), this);
        cmdRT_[k]->setObjectName(Indexed("cmdRT", k));
        cmdRT_[k]->hide();
        buttons->addWidget(cmdRT_[k]);
        connect(cmdRT_[k], &QPushButton::clicked, this,
                [this, k] { emit runRequested(static_cast<RunCommand>(k)); });
    }
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->hide();
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    connect(cmdCancel_, &QPushButton::clicked, this, &RunPanel::cancelRequested);

    fraProgBar1_->setObjectName("fraProgBar1");
    fraProgBar1_->setFrameShape(QFrame::Box);
    // The height is fixed from kRunStatusHeightTwips, so the box does not grow or shrink with its
    // contents.
    fraProgBar1_->setFixedHeight(Px(kRunStatusHeightTwips));
    progressBar1a_->setObjectName("ProgressBar1a");
    progressBar1a_->setRange(0, 100);
    auto* file = new QLabel(fraProgBar1_);
    file->setObjectName("lblFile2Conv1");
    label3a_->setObjectName("Label3a");
    auto* status = new QVBoxLayout(fraProgBar1_);
    status->addWidget(file);
    status->addWidget(progressBar1a_);
    status->addWidget(label3a_);
    fraProgBar1_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(fraProgBar1_);
}

// Run Segment and Cancel need only the realtime view, while Run Session and Run Segments also need
// a shown session. For example, realtimeView true and sessionShown false leaves only cmdRT0 and
// Cancel visible.
void RunPanel::showButtons(bool realtimeView, bool sessionShown) {
    cmdRT_[0]->setVisible(realtimeView);
    cmdRT_[1]->setVisible(realtimeView && sessionShown);
    cmdRT_[2]->setVisible(realtimeView && sessionShown);
    cmdCancel_->setVisible(realtimeView);
}

// The enabled state is set on all three run buttons, hidden ones included, so it still holds when
// showButtons later shows them. Cancel is never disabled here.
void RunPanel::showStatus(const RunStatus& status) {
    fraProgBar1_->setVisible(status.visible);
    progressBar1a_->setValue(status.progress);
    label3a_->setText(QString::fromStdString(status.label));
    for (QPushButton* button : cmdRT_) button->setEnabled(status.runButtonsEnabled);
}

}  // namespace lumetra
