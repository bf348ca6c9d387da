// SPDX-License-Identifier: GPL-3.0-or-later
#include "boundary_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/core/selection.h"
#include "key_codes.h"

namespace lumetra {

// The two boxes are made in the member initialisers, so the layout and the event filters below can
// use them; the panel starts hidden until open is called.
BoundaryDialog::BoundaryDialog(QWidget* parent)
    : OverlayPanel(parent), start_(new QLineEdit(this)), finish_(new QLineEdit(this)) {
    setObjectName("fraSelctSegs");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    start_->setObjectName("txtStrtSeg");
    finish_->setObjectName("txtFinSeg");
    auto* okay = new QPushButton(QStringLiteral("Okay"), this);
    okay->setObjectName("cmdOkSB");
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("cmdCancelSB");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Segment Boundaries"), this), 0, 0, 1, 2);
    auto* startCaption = new QLabel(QStringLiteral("Start Segment"), this);
    auto* finishCaption = new QLabel(QStringLiteral("End Segment"), this);
    startCaption->setBuddy(start_);  // the captions name their fields for screen readers
    finishCaption->setBuddy(finish_);
    layout->addWidget(startCaption, 1, 0);
    layout->addWidget(start_, 1, 1);
    layout->addWidget(finishCaption, 2, 0);
    layout->addWidget(finish_, 2, 1);
    layout->addWidget(okay, 3, 0);
    layout->addWidget(cancel, 3, 1);

    // Key presses in either box pass through eventFilter before the box itself sees them.
    start_->installEventFilter(this);
    finish_->installEventFilter(this);
    connect(okay, &QPushButton::clicked, this, &BoundaryDialog::pressOkay);
    // Cancel only hides the panel; no signal is sent, so nothing changes in the table.
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

// Clearing first drops whatever was typed the last time the panel was open.
void BoundaryDialog::open(QPoint at) {
    start_->clear();
    finish_->clear();
    showOver(at);
    start_->setFocus();
}

// Passes both raw texts on unparsed and leaves the panel visible.
void BoundaryDialog::pressOkay() {
    emit okayPressed(start_->text(), finish_->text());
}

// Tab is taken here, before the boxes' own focus chain would move it elsewhere.
bool BoundaryDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the two boxes are handled here; every other event goes on to
    // OverlayPanel.
    if (event->type() != QEvent::KeyPress || (watched != start_ && watched != finish_))
        return OverlayPanel::eventFilter(watched, event);
    const BoundaryBox box = watched == start_ ? BoundaryBox::Start : BoundaryBox::Finish;
    // BoundaryKey picks an action from the box and the key code; returning true swallows the key,
    // while None returns false so that ordinary typing still reaches the box.
    switch (BoundaryKey(box, KeyCode(*static_cast<QKeyEvent*>(event)))) {
        case BoundaryKeyAction::None:
            return false;
        case BoundaryKeyAction::FocusStart:
            start_->setFocus();
            return true;
        case BoundaryKeyAction::FocusFinish:
            finish_->setFocus();
            return true;
        case BoundaryKeyAction::PressOkay:
            pressOkay();
            return true;
    }
    return false;
}

}  // namespace lumetra
