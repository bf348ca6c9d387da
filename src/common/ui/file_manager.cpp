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
#include <QStatusBar>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "message_boxes.h"
#include "twips.h"
#include "common/core/file_name_label.h"
#include "common/core/file_places.h"

namespace lumetra {

QString FileChoice::path() const { return QDir(folder).filePath(name); }

FileManager::FileManager(MessageBoxes& boxes, const QString& homeFolder, QString& lastFolder,
                         bool& cancelWaits, QWidget* parent)
    : QDialog(parent),
      boxes_(boxes),
      lastFolder_(lastFolder),
      cancelWaits_(cancelWaits),
      homeFolder_(QDir(homeFolder).absolutePath()),
      drvFM_(new QComboBox(this)),
      txtFolder_(new QLineEdit(this)),
      dirFM_(new QListWidget(this)),
      filFM_(new QListWidget(this)),
      lblName_(new QLabel(this)),
      txtFM_(new QLineEdit(this)),
      frmRename_(new QGroupBox(tr("Rename As"), this)),
      txtRename_(new QLineEdit(frmRename_)),
      cmdFileOption_(new QPushButton(this)),
      cmdCancel_(new QPushButton(tr("Cancel"), this)),
      status_(new QStatusBar(this)) {
    setObjectName("frmFileManager");
    setWindowTitle(tr("File Manager"));
    setModal(true);
    drvFM_->setObjectName("drvFM");
    txtFolder_->setObjectName("txtFolder");
    txtFolder_->setToolTip(tr("The folder shown; type another and press Enter to go there"));
    dirFM_->setObjectName("dirFM");
    filFM_->setObjectName("filFM");
    lblName_->setObjectName("lblName");
    lblName_->setBuddy(txtFM_);
    txtFM_->setObjectName("txtFM");
    frmRename_->setObjectName("frmRename");
    txtRename_->setObjectName("txtRename");
    cmdFileOption_->setObjectName("cmdFileOption");
    cmdCancel_->setObjectName("cmdCancel");
    status_->setObjectName("sbrStatus");
    status_->setSizeGripEnabled(false);

    auto* lists = new QHBoxLayout;
    auto* folders = new QVBoxLayout;
    folders->addWidget(drvFM_);
    folders->addWidget(txtFolder_);
    folders->addWidget(dirFM_);
    lists->addLayout(folders);
    auto* files = new QVBoxLayout;
    files->addWidget(filFM_);
    files->addWidget(lblName_);
    files->addWidget(txtFM_);
    lists->addLayout(files);
    frameSlot_ = lists;
    auto* renameLayout = new QVBoxLayout(frmRename_);
    renameLayout->addWidget(txtRename_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFileOption_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(frmRename_);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    connect(drvFM_, &QComboBox::activated, this, &FileManager::onDriveChosen);
    connect(txtFolder_, &QLineEdit::returnPressed, this, [this] { setFolder(txtFolder_->text().trimmed()); });
    connect(dirFM_, &QListWidget::itemActivated, this, &FileManager::onFolderActivated);
    connect(filFM_, &QListWidget::itemClicked, this, &FileManager::onFileClicked);
    connect(filFM_, &QListWidget::itemActivated, this, &FileManager::onFileActivated);
    connect(txtFM_, &QLineEdit::returnPressed, this, &FileManager::perform);
    connect(txtRename_, &QLineEdit::returnPressed, this, &FileManager::perform);
    connect(cmdFileOption_, &QPushButton::clicked, this, &FileManager::perform);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    cmdFileOption_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
}

bool FileManager::run(const FileManagerMode& mode, FileAction action) {
    mode_ = mode;
    action_ = std::move(action);
    cancelWaits_ = false;
    setWindowTitle(mode.caption);
    cmdFileOption_->setText(mode.action);
    lblName_->setText(tr(FileNameLabel(mode.pattern.toStdString()).c_str()));
    frmRename_->setVisible(mode.rename);
    txtFM_->setText(mode.initialName);
    txtFM_->setReadOnly(mode.lockName);
    txtRename_->clear();
    status_->clearMessage();
    listPlaces();
    QString start = lastFolder_;
    if (start.isEmpty() || !QDir(start).exists()) start = homeFolder_;
    setFolder(start);
    QWidget* frameParent = mode.frame ? mode.frame->parentWidget() : nullptr;
    if (mode.frame) {
        frameSlot_->addWidget(mode.frame);
        mode.frame->show();
    }
    if (mode.width > 0) resize(Px(mode.width), height());
    if (parentWidget()) move(parentWidget()->pos());
    txtFM_->setFocus();
    const bool accepted = exec() == QDialog::Accepted;
    if (mode.frame) {
        frameSlot_->removeWidget(mode.frame);
        mode.frame->hide();
        mode.frame->setParent(frameParent);
    }
    return accepted;
}

void FileManager::setAction(const QString& caption) {
    mode_.action = caption;
    cmdFileOption_->setText(caption);
}

void FileManager::setPattern(const QString& pattern) {
    mode_.pattern = pattern;
    lblName_->setText(tr(FileNameLabel(pattern.toStdString()).c_str()));
    refreshFiles();
}

FileChoice FileManager::currentChoice() const {
    return {folder_, txtFM_->text().trimmed(), txtRename_->text().trimmed(),
            mode_.defaultExtension};
}

void FileManager::showStatus(const QString& text) { status_->showMessage(text); }

void FileManager::done(int result) {
    // Whatever waited on this window's work stops waiting once it is gone.
    cancelWaits_ = true;
    QDialog::done(result);
}

void FileManager::say(const QStringList& lines) {
    boxes_.ask({windowTitle(), lines, MessageButtons::Ok, MessageIcon::Exclamation});
}

void FileManager::setFolder(const QString& folder) {
    QDir dir(QDir::fromNativeSeparators(folder));
    if (!dir.exists() || !dir.isReadable()) {
        say({tr("Cannot read the folder \"%1\".").arg(QDir::toNativeSeparators(folder))});
        txtFolder_->setText(QDir::toNativeSeparators(folder_));
        return;
    }
    folder_ = dir.absolutePath();
    lastFolder_ = folder_;
    txtFolder_->setText(QDir::toNativeSeparators(folder_));
    std::vector<std::string> places;
    for (int i = 0; i < drvFM_->count(); ++i) places.push_back(drvFM_->itemData(i).toString().toStdString());
    drvFM_->setCurrentIndex(PlaceOf(places, folder_.toStdString()));
    dirFM_->clear();
    if (!dir.isRoot()) dirFM_->addItem(QStringLiteral(".."));
    dirFM_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    refreshFiles();
}

void FileManager::refreshFiles() {
    QDir dir(folder_);
    const QStringList patterns = mode_.pattern.split(';', Qt::SkipEmptyParts);
    filFM_->clear();
    // Without QDir::CaseSensitive the patterns match names in any letter case.
    filFM_->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void FileManager::clearNames() {
    txtFM_->clear();
    txtRename_->clear();
}

void FileManager::focusName(bool renameBox) { (renameBox ? txtRename_ : txtFM_)->setFocus(); }

void FileManager::listPlaces() {
    std::vector<std::string> mounted;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) mounted.push_back(volume.rootPath().toStdString());
    const bool inUse = !lastFolder_.isEmpty() && QDir(lastFolder_).exists();
    drvFM_->clear();
    for (const std::string& place :
         UserPlaces(QDir::homePath().toStdString(), homeFolder_.toStdString(), mounted,
                    inUse ? QDir(lastFolder_).absolutePath().toStdString() : std::string())) {
        const QString path = QString::fromStdString(place);
        drvFM_->addItem(QDir::toNativeSeparators(path), path);
    }
}

void FileManager::onDriveChosen(int index) { setFolder(drvFM_->itemData(index).toString()); }

void FileManager::onFolderActivated(QListWidgetItem* item) {
    setFolder(QDir(folder_).absoluteFilePath(item->text()));
}

void FileManager::onFileClicked(QListWidgetItem* item) {
    txtFM_->setText(item->text());
    emit fileClicked(currentChoice());
}

void FileManager::onFileActivated(QListWidgetItem* item) {
    txtFM_->setText(item->text());
    const QString name = item->text();
    if (name.size() >= 4) mode_.defaultExtension = name.right(4);
    if (mode_.activate)
        mode_.activate(currentChoice());
    else
        perform();
}

void FileManager::perform() {
    if (!action_) return;
    if (action_(currentChoice())) accept();
}

}  // namespace lumetra
