// SPDX-License-Identifier: GPL-3.0-or-later
#include "new_session_panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumetra {

// The field and the OK button are members because the lambda below reads the field; Cancel only
// hides the panel, so a local pointer is enough.
NewSessionPanel::NewSessionPanel(QWidget* parent)
    : QFrame(parent), segmentCountField_(new QLineEdit(this)), createButton_(new QPushButton(tr("OK"), this)) {
    setObjectName("fraOpenNew");
    setFrameShape(QFrame::StyledPanel);
    segmentCountField_->setObjectName("txtNumNewSegs");
    createButton_->setObjectName("cmdNewSegs");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cmdCancelNew");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(tr("Number of segments in the new session:"), this));
    layout->addWidget(segmentCountField_);
    layout->addWidget(createButton_);
    layout->addWidget(cancel);
    // The text goes out unchecked and the panel stays shown; checking the count and hiding the
    // panel are left to the receiver.
    auto choose = [this] { emit countChosen(segmentCountField_->text()); };
    connect(createButton_, &QPushButton::clicked, this, choose);
    connect(segmentCountField_, &QLineEdit::returnPressed, this, choose);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

// Resetting to "2" on each call drops an earlier entry, and selecting it lets the first keystroke
// replace it.
void NewSessionPanel::ask() {
    segmentCountField_->setText(QStringLiteral("2"));
    show();
    raise();
    segmentCountField_->setFocus();
    segmentCountField_->selectAll();
}

// Escape does what Cancel does; every other key goes on to QFrame.
void NewSessionPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QFrame::keyPressEvent(event);
}

}  // namespace lumetra
