// SPDX-License-Identifier: GPL-3.0-or-later
#include "album_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/qt/indexed_name.h"

namespace lumetra {
namespace {

// Size labels are named Label10 with their index and kept at least 60 pixels wide.
QLabel* SizeLabel(int index, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(Indexed("Label10", index));
    label->setMinimumWidth(60);
    return label;
}

// With autoDefault off, the button never becomes the default button on focus, so Return in another
// field does not press it.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Members are initialized in their declaration order. The group boxes are declared before the
// widgets they parent, so reordering the fields in the header would pass a not-yet-built parent.
AlbumFrame::AlbumFrame(QWidget* parent)
    : QWidget(parent),
      albumFrame_(new QGroupBox(tr("Album"), this)),
      albumNameField_(new QLineEdit(albumFrame_)),
      names_(new QListWidget(albumFrame_)),
      paths_(new QListWidget(albumFrame_)),
      selectedSize_(SizeLabel(0, albumFrame_)),
      allSize_(SizeLabel(1, albumFrame_)),
      addToListButton_(Button("cmdAdd2List", tr("Add to List"), albumFrame_)),
      cutButton_(Button("cmdCut", tr("Cut From List"), albumFrame_)),
      saveAlbumButton_(Button("cmdSaveAlbm", tr("Save Album List"), albumFrame_)),
      sendPrimaryButton_(Button("cmdSendPrimary", tr("Send to Primary Area"), albumFrame_)),
      useAsDefaultBox_(new QCheckBox(tr("Use selected path to find additional sessions."), this)),
      findSessionField_(new QPlainTextEdit(this)),
      includeFileFrame_(new QGroupBox(this)),
      primary_(new QRadioButton(tr("Primary"), includeFileFrame_)) {
    albumFrame_->setObjectName("fraAlbumMngr");
    albumNameField_->setObjectName("txtAlbmName(0)");
    names_->setObjectName("lstAlbum(0)");
    names_->setAccessibleName(tr("Sessions of the album"));
    paths_->setObjectName("lstAlbum(1)");
    // The path list stays hidden. It exists only to keep each entry's full path in the same row as
    // its name.
    paths_->hide();
    useAsDefaultBox_->setObjectName("chkUseAsDefault");
    findSessionField_->setObjectName("txtFindSeshn");
    findSessionField_->setReadOnly(true);
    includeFileFrame_->setObjectName("fraMakeInc");
    primary_->setObjectName("optMakInc(0)");
    // The utility button needs no member, because includePrimary reads only primary_. Radio
    // buttons sharing a parent are exclusive, so one of the two is always checked.
    auto* utility = new QRadioButton(tr("Utility"), includeFileFrame_);
    utility->setObjectName("optMakInc(1)");
    primary_->setChecked(true);

    auto* grid = new QGridLayout(albumFrame_);
    grid->addWidget(new QLabel(tr("Album Name"), albumFrame_), 0, 0, 1, 2);
    grid->addWidget(albumNameField_, 1, 0, 1, 2);
    grid->addWidget(names_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Size of selected file"), albumFrame_), 3, 0);
    grid->addWidget(selectedSize_, 3, 1);
    grid->addWidget(new QLabel(tr("Size of all files"), albumFrame_), 4, 0);
    grid->addWidget(allSize_, 4, 1);
    grid->addWidget(addToListButton_, 5, 0);
    grid->addWidget(cutButton_, 5, 1);
    grid->addWidget(saveAlbumButton_, 6, 0);
    grid->addWidget(sendPrimaryButton_, 6, 1);
    auto* incLayout = new QVBoxLayout(includeFileFrame_);
    incLayout->addWidget(primary_);
    incLayout->addWidget(utility);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(includeFileFrame_);
    layout->addWidget(albumFrame_);
    layout->addWidget(useAsDefaultBox_);
    layout->addWidget(findSessionField_);
    // Both frames start hidden until the session manager shows them. showMissingSession with empty
    // text hides the question widgets and sets the cut button's normal caption.
    albumFrame_->hide();
    includeFileFrame_->hide();
    showMissingSession({});

    // Clicks report the row of the names list, which is also the row of the entry's path.
    connect(names_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit entryClicked(names_->row(item)); });
}

// The names list is the count, since both lists always hold the same number of rows.
int AlbumFrame::count() const { return names_->count(); }

QStringList AlbumFrame::paths() const {
    QStringList list;
    for (int i = 0; i < paths_->count(); ++i) list << paths_->item(i)->text();
    return list;
}

// index must be a row of the list.
QString AlbumFrame::path(int index) const { return paths_->item(index)->text(); }

void AlbumFrame::clearEntries() {
    names_->clear();
    paths_->clear();
}

// Name and path are appended together, so row i of each list belongs to the same entry.
void AlbumFrame::addEntry(const QString& name, const QString& path) {
    names_->addItem(name);
    paths_->addItem(path);
}

void AlbumFrame::removeEntry(int index) {
    // takeItem hands the item over to the caller, so it is deleted here. Both lists lose the same
    // row so they stay in step.
    delete names_->takeItem(index);
    delete paths_->takeItem(index);
}

int AlbumFrame::selectedEntry() const { return names_->currentRow(); }

void AlbumFrame::selectEntry(int index) {
    // Both lists get the same current row, so the selection and the hidden path agree.
    names_->setCurrentRow(index);
    paths_->setCurrentRow(index);
}

// Leading and trailing blanks are trimmed before the name is used.
QString AlbumFrame::albumName() const { return albumNameField_->text().trimmed(); }

// The path is only stored, and nothing on screen shows it.
void AlbumFrame::setAlbum(const QString& name, const QString& path) {
    albumNameField_->setText(name);
    albumPath_ = path;
}

void AlbumFrame::showSizes(const QString& selected, const QString& all) {
    showSelectedSize(selected);
    showAllSize(all);
}

void AlbumFrame::showSelectedSize(const QString& selected) { selectedSize_->setText(selected); }

void AlbumFrame::showAllSize(const QString& all) { allSize_->setText(all); }

void AlbumFrame::showMissingSession(const QString& text) {
    // A non-empty text shows the question and switches the cut button to deleting from the album.
    // An empty text hides the question and restores the caption.
    const bool asking = !text.isEmpty();
    useAsDefaultBox_->setVisible(asking);
    findSessionField_->setVisible(asking);
    findSessionField_->setPlainText(text);
    cutButton_->setText(asking ? tr("Delete from Album") : tr("Cut From List"));
}

bool AlbumFrame::useSelectedPath() const { return useAsDefaultBox_->isChecked(); }

void AlbumFrame::showIncludeChoice(bool shown) {
    includeFileFrame_->setVisible(shown);
    // Each time the choice is shown it resets to Primary, so an earlier Utility choice does not
    // carry over.
    if (shown) primary_->setChecked(true);
}

bool AlbumFrame::includePrimary() const { return primary_->isChecked(); }

}  // namespace lumetra
