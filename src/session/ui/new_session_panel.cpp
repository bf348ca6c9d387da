#include "new_session_panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumetra {

NewSessionPanel::NewSessionPanel(QWidget* parent)
    : QFrame(parent), txtNumNewSegs_(new QLineEdit(this)), cmdNewSegs_(new QPushButton(tr("OK"), this)) {
    setObjectName("fraOpenNew");
    setFrameShape(QFrame::StyledPanel);
    txtNumNewSegs_->setObjectName("txtNumNewSegs");
    cmdNewSegs_->setObjectName("cmdNewSegs");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cmdCancelNew");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(tr("Number of segments in the new session:"), this));
    layout->addWidget(txtNumNewSegs_);
    layout->addWidget(cmdNewSegs_);
    layout->addWidget(cancel);
    auto choose = [this] { emit countChosen(txtNumNewSegs_->text()); };
    connect(cmdNewSegs_, &QPushButton::clicked, this, choose);
    connect(txtNumNewSegs_, &QLineEdit::returnPressed, this, choose);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void NewSessionPanel::ask() {
    txtNumNewSegs_->setText(QStringLiteral("2"));
    show();
    raise();
    txtNumNewSegs_->setFocus();
    txtNumNewSegs_->selectAll();
}

void NewSessionPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QFrame::keyPressEvent(event);
}

}  // namespace lumetra
