// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_manager.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/file_name_label.h"
#include "common/core/file_places.h"
#include "message_boxes.h"
#include "tab_order.h"
#include "twips.h"

namespace lumetra {
namespace {

// A list is as wide as its names, up to a long name's width; longer names scroll.
void FitToNames(QListWidget* list) {
    // The width cap is forty average characters: with 7-pixel characters, at most 280 pixels of
    // names plus both frames and the scroll bar.
    const int longName = list->fontMetrics().averageCharWidth() * 40;
    const int names = std::min(list->sizeHintForColumn(0), longName);
    // The scroll bar's width is always added, so the names are not covered once the bar appears.
    list->setMinimumWidth(names + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
}

}  // namespace

// The name is joined onto the folder; the result is not checked for existence.
QString FileChoice::path() const { return QDir(folder).filePath(name); }

// The constructor only builds and wires the widgets; mode, places, folder and lists are filled by
// run each time. lastFolder_ refers to the caller's string, which must outlive the window.
FileManager::FileManager(MessageBoxes& boxes, const QString& homeFolder, QString& lastFolder,
                         QWidget* parent)
    : QDialog(parent),
      boxes_(boxes),
      lastFolder_(lastFolder),
      homeFolder_(QDir(homeFolder).absolutePath()),
      driveBox_(new QComboBox(this)),
      folderField_(new QLineEdit(this)),
      folderList_(new QListWidget(this)),
      fileList_(new QListWidget(this)),
      nameLabel_(new QLabel(this)),
      fileNameField_(new QLineEdit(this)),
      renameFrame_(new QGroupBox(tr("Rename As"), this)),
      renameField_(new QLineEdit(renameFrame_)),
      actionButton_(new QPushButton(this)),
      cancelButton_(new QPushButton(tr("Cancel"), this)),
      status_(new QStatusBar(this)) {
    setObjectName("frmFileManager");
    setWindowTitle(tr("File Manager"));
    setModal(true);
    driveBox_->setObjectName("drvFM");
    folderField_->setObjectName("txtFolder");
    folderField_->setToolTip(tr("The folder shown; type another and press Enter to go there"));
    folderField_->setAccessibleName(tr("Folder"));
    folderList_->setObjectName("dirFM");
    folderList_->setAccessibleName(tr("Folders"));
    fileList_->setObjectName("filFM");
    fileList_->setAccessibleName(tr("Files"));
    nameLabel_->setObjectName("lblName");
    nameLabel_->setBuddy(fileNameField_);
    fileNameField_->setObjectName("txtFM");
    renameFrame_->setObjectName("frmRename");
    renameField_->setObjectName("txtRename");
    actionButton_->setObjectName("cmdFileOption");
    cancelButton_->setObjectName("cmdCancel");
    status_->setObjectName("sbrStatus");
    status_->setSizeGripEnabled(false);

    auto* lists = new QHBoxLayout;
    auto* folders = new QVBoxLayout;
    folders->addWidget(driveBox_);
    folders->addWidget(folderField_);
    folders->addWidget(folderList_);
    lists->addLayout(folders);
    auto* files = new QVBoxLayout;
    files->addWidget(fileList_);
    files->addWidget(nameLabel_);
    files->addWidget(fileNameField_);
    lists->addLayout(files);
    // Kept so that run can add a caller's frame to the right of the two columns of lists.
    frameSlot_ = lists;
    auto* renameLayout = new QVBoxLayout(renameFrame_);
    renameLayout->addWidget(renameField_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(actionButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(renameFrame_);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    connect(driveBox_, &QComboBox::activated, this, &FileManager::onDriveChosen);
    // The typed folder is trimmed; setFolder puts the shown folder back in the field when the
    // typed one cannot be read.
    connect(folderField_, &QLineEdit::returnPressed, this, [this] { setFolder(folderField_->text().trimmed()); });
    connect(folderList_, &QListWidget::itemActivated, this, &FileManager::onFolderActivated);
    connect(fileList_, &QListWidget::itemClicked, this, &FileManager::onFileClicked);
    connect(fileList_, &QListWidget::itemActivated, this, &FileManager::onFileActivated);
    connect(fileNameField_, &QLineEdit::returnPressed, this, &FileManager::perform);
    connect(renameField_, &QLineEdit::returnPressed, this, &FileManager::perform);
    connect(actionButton_, &QPushButton::clicked, this, &FileManager::perform);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // QLineEdit passes Enter on to the dialog after returnPressed, so an auto-default button would
    // be pressed as well and perform would run twice.
    actionButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
}

// Each run starts afresh: mode and action are replaced, the rename box and status are cleared, and
// the places and folder are listed again.
bool FileManager::run(const FileManagerMode& mode, FileAction action) {
    mode_ = mode;
    action_ = std::move(action);
    setWindowTitle(mode.caption);
    actionButton_->setText(mode.action);
    nameLabel_->setText(tr(FileNameLabel(mode.pattern.toStdString()).c_str()));
    renameFrame_->setVisible(mode.rename);
    fileNameField_->setText(mode.initialName);
    // A name box filled from the list alone looks read-only and is no Tab stop: typing there
    // would change nothing, and Enter would act on a name the user never chose.
    fileNameField_->setReadOnly(mode.lockName);
    fileNameField_->setFocusPolicy(mode.lockName ? Qt::NoFocus : Qt::StrongFocus);
    // Giving the locked box the window's background colour is what makes it look read-only.
    QPalette nameLook = palette();
    if (mode.lockName) nameLook.setColor(QPalette::Base, nameLook.color(QPalette::Window));
    fileNameField_->setPalette(nameLook);
    renameField_->clear();
    status_->clearMessage();
    listPlaces();
    // The last folder is used only while it still exists; otherwise the home folder.
    QString start = lastFolder_;
    if (start.isEmpty() || !QDir(start).exists()) start = homeFolder_;
    setFolder(start);
    // The frame's own parent is noted before the layout takes the frame over, so it can be handed
    // back afterwards.
    QWidget* frameParent = mode.frame ? mode.frame->parentWidget() : nullptr;
    if (mode.frame) {
        frameSlot_->addWidget(mode.frame);
        mode.frame->show();
        FollowInTabOrder(fileNameField_, mode.frame);
    }
    // The width is in twips and converted by Px; the window never gets narrower than its layout's
    // minimum, and its height is kept.
    if (mode.width > 0) resize(std::max(Px(mode.width), minimumSizeHint().width()), height());
    if (parentWidget()) move(parentWidget()->pos());
    (mode.lockName ? static_cast<QWidget*>(fileList_) : fileNameField_)->setFocus();
    // exec blocks until perform calls accept or Cancel calls reject.
    const bool accepted = exec() == QDialog::Accepted;
    // The frame is handed back whether the window was accepted or cancelled.
    if (mode.frame) {
        frameSlot_->removeWidget(mode.frame);
        mode.frame->hide();
        mode.frame->setParent(frameParent);
    }
    return accepted;
}

// Only the caption changes; perform still runs the same action_.
void FileManager::setAction(const QString& caption) {
    mode_.action = caption;
    actionButton_->setText(caption);
}

// The files of the folder shown are listed again under the new pattern; the folder list stays as
// it is.
void FileManager::setPattern(const QString& pattern) {
    mode_.pattern = pattern;
    nameLabel_->setText(tr(FileNameLabel(pattern.toStdString()).c_str()));
    refreshFiles();
}

// The extension comes from mode_, which a double-clicked file may have changed.
FileChoice FileManager::currentChoice() const {
    return {folder_, fileNameField_->text().trimmed(), renameField_->text().trimmed(),
            mode_.defaultExtension};
}

void FileManager::showStatus(const QString& text) { status_->showMessage(text); }

// The message box's answer is ignored.
void FileManager::say(const QStringList& lines) {
    boxes_.ask({windowTitle(), lines, MessageButtons::Ok, MessageIcon::Exclamation});
}

// When the folder cannot be read, folder_, lastFolder_ and the lists stay as they were, and the
// field shows the old folder again.
void FileManager::setFolder(const QString& folder) {
    QDir dir(QDir::fromNativeSeparators(folder));
    if (!dir.exists() || !dir.isReadable()) {
        say({tr("Cannot read the folder \"%1\".").arg(QDir::toNativeSeparators(folder))});
        folderField_->setText(QDir::toNativeSeparators(folder_));
        return;
    }
    folder_ = dir.absolutePath();
    // Every successful change is written through to the caller's string.
    lastFolder_ = folder_;
    folderField_->setText(QDir::toNativeSeparators(folder_));
    std::vector<std::string> places;
    // The drive box's item data holds the paths; the index PlaceOf returns for the folder is the
    // one selected.
    for (int i = 0; i < driveBox_->count(); ++i) places.push_back(driveBox_->itemData(i).toString().toStdString());
    driveBox_->setCurrentIndex(PlaceOf(places, folder_.toStdString()));
    folderList_->clear();
    // absolutePath has already removed any "..", so going up through this item leaves folder_ a
    // clean path. Without QDir::Hidden, hidden folders are not listed.
    if (!dir.isRoot()) folderList_->addItem(QStringLiteral(".."));
    folderList_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    FitToNames(folderList_);
    refreshFiles();
}

void FileManager::refreshFiles() {
    QDir dir(folder_);
    // "*.LM2;*.LM1" gives two patterns; an empty pattern gives no filters, and then every file is
    // listed.
    const QStringList patterns = mode_.pattern.split(';', Qt::SkipEmptyParts);
    fileList_->clear();
    // Without QDir::CaseSensitive the patterns match names in any letter case.
    fileList_->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    FitToNames(fileList_);
}

void FileManager::clearNames() {
    fileNameField_->clear();
    renameField_->clear();
}

void FileManager::focusName(bool renameBox) { (renameBox ? renameField_ : fileNameField_)->setFocus(); }

void FileManager::listPlaces() {
    std::vector<std::string> mounted;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) mounted.push_back(volume.rootPath().toStdString());
    // The last folder joins the places only while it exists, and is passed absolute; otherwise an
    // empty text stands in its place.
    const bool inUse = !lastFolder_.isEmpty() && QDir(lastFolder_).exists();
    driveBox_->clear();
    for (const std::string& place :
         UserPlaces(QDir::homePath().toStdString(), homeFolder_.toStdString(), mounted,
                    inUse ? QDir(lastFolder_).absolutePath().toStdString() : std::string())) {
        const QString path = QString::fromStdString(place);
        // The native form is shown, while the item data keeps the Qt-form path that setFolder and
        // PlaceOf compare.
        driveBox_->addItem(QDir::toNativeSeparators(path), path);
    }
}

void FileManager::onDriveChosen(int index) { setFolder(driveBox_->itemData(index).toString()); }

void FileManager::onFolderActivated(QListWidgetItem* item) {
    // An item's text is taken relative to the folder shown, so ".." goes up one level.
    setFolder(QDir(folder_).absoluteFilePath(item->text()));
}

// A single click only fills the name box and tells listeners; nothing is run.
void FileManager::onFileClicked(QListWidgetItem* item) {
    fileNameField_->setText(item->text());
    emit fileClicked(currentChoice());
}

void FileManager::onFileActivated(QListWidgetItem* item) {
    fileNameField_->setText(item->text());
    const QString name = item->text();
    // The last four characters become the extension: "TOUR.LM2" gives ".LM2". Names shorter than
    // four keep the mode's extension.
    if (name.size() >= 4) mode_.defaultExtension = name.right(4);
    if (mode_.activate)
        mode_.activate(currentChoice());
    else
        perform();
}

void FileManager::perform() {
    // Without an action nothing happens. When the action returns false, the window stays open so
    // the action can report and call focusName.
    if (!action_) return;
    if (action_(currentChoice())) accept();
}

}  // namespace lumetra
