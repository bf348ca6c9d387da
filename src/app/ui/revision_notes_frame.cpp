#include "revision_notes_frame.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumetra {

RevisionNotesFrame::RevisionNotesFrame(QWidget* parent)
    : QFrame(parent), txtRevDocs_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("fraRevDocs"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    txtRevDocs_->setObjectName(QStringLiteral("txtRevDocs"));
    txtRevDocs_->setReadOnly(true);
    // Long notes scroll sideways rather than break in the middle of a line.
    txtRevDocs_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* cmdCloseRevDocs = new QPushButton(QStringLiteral("Close"), this);
    cmdCloseRevDocs->setObjectName(QStringLiteral("cmdCloseRevDocs"));
    connect(cmdCloseRevDocs, &QPushButton::clicked, this, &QWidget::hide);

    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(cmdCloseRevDocs);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtRevDocs_, 1);
    layout->addLayout(footer);

    hide();
}

void RevisionNotesFrame::showNotes(RevisionNotes which) {
    txtRevDocs_->setPlainText(QString::fromStdString(RevisionNotesText(which)));
    show();
    raise();
    txtRevDocs_->setFocus();
}

void RevisionNotesFrame::keyPressEvent(QKeyEvent* event) {
    // The read-only text box passes Escape on to the frame.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace lumetra
