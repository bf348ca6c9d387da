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

QLabel* SizeLabel(int index, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(Indexed("Label10", index));
    label->setMinimumWidth(60);
    return label;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

AlbumFrame::AlbumFrame(QWidget* parent)
    : QWidget(parent),
      fraAlbumMngr_(new QGroupBox(tr("Album"), this)),
      txtAlbmName_(new QLineEdit(fraAlbumMngr_)),
      names_(new QListWidget(fraAlbumMngr_)),
      paths_(new QListWidget(fraAlbumMngr_)),
      selectedSize_(SizeLabel(0, fraAlbumMngr_)),
      allSize_(SizeLabel(1, fraAlbumMngr_)),
      cmdAdd2List_(Button("cmdAdd2List", tr("Add to List"), fraAlbumMngr_)),
      cmdCut_(Button("cmdCut", tr("Cut From List"), fraAlbumMngr_)),
      cmdSaveAlbm_(Button("cmdSaveAlbm", tr("Save Album List"), fraAlbumMngr_)),
      cmdSendPrimary_(Button("cmdSendPrimary", tr("Send to Primary Area"), fraAlbumMngr_)),
      chkUseAsDefault_(new QCheckBox(tr("Use selected path to find additional sessions."), this)),
      txtFindSeshn_(new QPlainTextEdit(this)),
      fraMakeInc_(new QGroupBox(this)),
      primary_(new QRadioButton(tr("Primary"), fraMakeInc_)) {
    fraAlbumMngr_->setObjectName("fraAlbumMngr");
    txtAlbmName_->setObjectName("txtAlbmName(0)");
    names_->setObjectName("lstAlbum(0)");
    paths_->setObjectName("lstAlbum(1)");
    paths_->hide();
    chkUseAsDefault_->setObjectName("chkUseAsDefault");
    txtFindSeshn_->setObjectName("txtFindSeshn");
    txtFindSeshn_->setReadOnly(true);
    fraMakeInc_->setObjectName("fraMakeInc");
    primary_->setObjectName("optMakInc(0)");
    auto* utility = new QRadioButton(tr("Utility"), fraMakeInc_);
    utility->setObjectName("optMakInc(1)");
    primary_->setChecked(true);

    auto* grid = new QGridLayout(fraAlbumMngr_);
    grid->addWidget(new QLabel(tr("Album Name"), fraAlbumMngr_), 0, 0, 1, 2);
    grid->addWidget(txtAlbmName_, 1, 0, 1, 2);
    grid->addWidget(names_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Size of selected file"), fraAlbumMngr_), 3, 0);
    grid->addWidget(selectedSize_, 3, 1);
    grid->addWidget(new QLabel(tr("Size of all files"), fraAlbumMngr_), 4, 0);
    grid->addWidget(allSize_, 4, 1);
    grid->addWidget(cmdAdd2List_, 5, 0);
    grid->addWidget(cmdCut_, 5, 1);
    grid->addWidget(cmdSaveAlbm_, 6, 0);
    grid->addWidget(cmdSendPrimary_, 6, 1);
    auto* incLayout = new QVBoxLayout(fraMakeInc_);
    incLayout->addWidget(primary_);
    incLayout->addWidget(utility);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraMakeInc_);
    layout->addWidget(fraAlbumMngr_);
    layout->addWidget(chkUseAsDefault_);
    layout->addWidget(txtFindSeshn_);
    fraAlbumMngr_->hide();
    fraMakeInc_->hide();
    showMissingSession({});

    connect(names_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit entryClicked(names_->row(item)); });
}

int AlbumFrame::count() const { return names_->count(); }

QStringList AlbumFrame::paths() const {
    QStringList list;
    for (int i = 0; i < paths_->count(); ++i) list << paths_->item(i)->text();
    return list;
}

QString AlbumFrame::path(int index) const { return paths_->item(index)->text(); }

void AlbumFrame::clearEntries() {
    names_->clear();
    paths_->clear();
}

void AlbumFrame::addEntry(const QString& name, const QString& path) {
    names_->addItem(name);
    paths_->addItem(path);
}

void AlbumFrame::removeEntry(int index) {
    delete names_->takeItem(index);
    delete paths_->takeItem(index);
}

int AlbumFrame::selectedEntry() const { return names_->currentRow(); }

void AlbumFrame::selectEntry(int index) {
    names_->setCurrentRow(index);
    paths_->setCurrentRow(index);
}

QString AlbumFrame::albumName() const { return txtAlbmName_->text().trimmed(); }

void AlbumFrame::setAlbum(const QString& name, const QString& path) {
    txtAlbmName_->setText(name);
    albumPath_ = path;
}

void AlbumFrame::showSizes(const QString& selected, const QString& all) {
    showSelectedSize(selected);
    showAllSize(all);
}

void AlbumFrame::showSelectedSize(const QString& selected) { selectedSize_->setText(selected); }

void AlbumFrame::showAllSize(const QString& all) { allSize_->setText(all); }

void AlbumFrame::showMissingSession(const QString& text) {
    const bool asking = !text.isEmpty();
    chkUseAsDefault_->setVisible(asking);
    txtFindSeshn_->setVisible(asking);
    txtFindSeshn_->setPlainText(text);
    cmdCut_->setText(asking ? tr("Delete from Album") : tr("Cut From List"));
}

bool AlbumFrame::useSelectedPath() const { return chkUseAsDefault_->isChecked(); }

void AlbumFrame::showIncludeChoice(bool shown) {
    fraMakeInc_->setVisible(shown);
    if (shown) primary_->setChecked(true);
}

bool AlbumFrame::includePrimary() const { return primary_->isChecked(); }

}  // namespace lumetra
