// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_send_frame.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "sound/core/sound_upload.h"

namespace lumetra {

SoundSendFrame::SoundSendFrame(QWidget* parent)
    : QGroupBox(tr("Sound tables to send"), parent),
      names_(new QListWidget(this)),
      paths_(new QListWidget(this)),
      add_(new QPushButton(tr("Add to list"), this)) {
    setObjectName(QStringLiteral("fraSendSoundData"));
    // The two lists stay row-aligned: row i of names_ is shown to the user, and row i of paths_
    // holds that entry's full path. add and remove change both lists at the same row.
    names_->setObjectName(QStringLiteral("lstFiles2Send(0)"));
    paths_->setObjectName(QStringLiteral("lstFiles2Send(1)"));
    // paths_ is never placed in the layout, so it only stores data.
    paths_->hide();  // the full paths travel with the names, out of sight
    add_->setObjectName(QStringLiteral("cmdAdd2List"));
    auto* cut = new QPushButton(tr("Remove from list"), this);
    cut->setObjectName(QStringLiteral("cmdCutFromList"));
    auto* clearAll = new QPushButton(tr("Clear All"), this);
    clearAll->setObjectName(QStringLiteral("cmdClearAll"));
    // With auto-default off, none of these buttons becomes the default button that Enter would
    // press.
    for (QPushButton* b : {add_, cut, clearAll}) b->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(names_, 0, 0, 1, 3);
    layout->addWidget(add_, 1, 0);
    layout->addWidget(cut, 1, 1);
    layout->addWidget(clearAll, 1, 2);

    // When no row is selected, currentRow is -1, and remove ignores it.
    connect(cut, &QPushButton::clicked, this, [this] { remove(names_->currentRow()); });
    connect(clearAll, &QPushButton::clicked, this, &SoundSendFrame::clear);
    connect(names_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { remove(names_->row(item)); });
}

void SoundSendFrame::clear() {
    names_->clear();
    paths_->clear();
}

bool SoundSendFrame::add(const QString& name, const QString& path) {
    // The list holds at most kMaxSoundTables rows. A further add changes nothing and returns
    // false, so the caller has to tell the user.
    if (names_->count() >= kMaxSoundTables) return false;
    names_->addItem(name);
    paths_->addItem(path);
    return true;
}

QStringList SoundSendFrame::paths() const {
    QStringList list;
    // The paths are returned in row order.
    for (int i = 0; i < paths_->count(); ++i) list << paths_->item(i)->text();
    return list;
}

void SoundSendFrame::remove(int row) {
    // An out-of-range row, including -1, is ignored.
    if (row < 0 || row >= names_->count()) return;
    // takeItem removes the item and hands its ownership to the caller, so it is deleted here.
    // Taking the same row from both lists keeps them aligned.
    delete names_->takeItem(row);
    delete paths_->takeItem(row);
}

}  // namespace lumetra
