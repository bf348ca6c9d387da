// SPDX-License-Identifier: GPL-3.0-or-later
#include "revision_notes_frame.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumetra {

RevisionNotesFrame::RevisionNotesFrame(QWidget* parent)
    : OverlayPanel(parent), notesText_(new QPlainTextEdit(this)) {
    // Object names give the frame and its parts stable names for lookups by name.
    setObjectName(QStringLiteral("fraRevDocs"));
    setFrameShape(QFrame::StyledPanel);

    notesText_->setObjectName(QStringLiteral("txtRevDocs"));
    notesText_->setReadOnly(true);
    notesText_->setAccessibleName(QStringLiteral("Revision notes"));
    // Long notes scroll sideways rather than break in the middle of a line.
    notesText_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("cmdCloseRevDocs"));
    // Close only hides the frame; the text stays until the next showNotes replaces it.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notesText_, 1);
    layout->addLayout(footer);

    // The frame starts hidden and only appears through showNotes.
    hide();
}

void RevisionNotesFrame::showNotes(RevisionNotes which) {
    notesText_->setPlainText(QString::fromStdString(RevisionNotesText(which)));
    showFilling();
    // Focus goes to the text, so Escape typed there reaches keyPressEvent.
    notesText_->setFocus();
}

void RevisionNotesFrame::keyPressEvent(QKeyEvent* event) {
    // The read-only text box passes Escape on to the frame.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    // Any other key goes to the base panel's handling.
    OverlayPanel::keyPressEvent(event);
}

}  // namespace lumetra
