// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own file window (frmFileManager). A caller names the mode (the caption of
// the action button), the file pattern and the extension, and hands in the action to run
// on the checked name; the window lists drives, folders and files and runs it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;

namespace lumetra {

class MessageBoxes;
struct FileChoice;

struct FileManagerMode {
    QString caption;           // the window's caption
    // The action button's caption: "Open", "Save As", "Rename File", "Delete File".
    QString action;
    QString pattern;           // "*.LM2" or several joined by ";"
    QString defaultExtension;  // ".LM2"
    QString initialName;       // put into txtFM
    bool rename = false;       // shows the "Rename As" frame
    // A frame of the caller's (album lists, upload choices) shown right of the lists while
    // the window runs; it goes back to its own parent, hidden, when the window closes.
    QWidget* frame = nullptr;
    bool lockName = false;     // txtFM only shows the clicked file
    int width = 0;             // in twips; 0 keeps the window's own width
    // Double-clicking a file runs this instead of the action when set (a send list adds it).
    std::function<void(const FileChoice&)> activate = nullptr;
};

// What the user chose when pressing the action button: the folder shown, the text of
// txtFM and the text of txtRename.
struct FileChoice {
    QString folder;
    QString name;
    QString renameTo;
    QString extension;  // the mode's extension; a double-clicked file sets its own

    QString path() const;
};

// What the caller does with a choice; true when the window's work is done.
using FileAction = std::function<bool(const FileChoice& choice)>;

class FileManager : public QDialog {
    Q_OBJECT
public:
    // `lastFolder` is the folder last used, kept by the caller between windows.
    // The drive list holds the places a user keeps files: the user's home, `homeFolder`,
    // mounted media and the folder last used.
    FileManager(MessageBoxes& boxes, const QString& homeFolder, QString& lastFolder,
                QWidget* parent = nullptr);

    // Shows the window modally in `mode`. False when the user cancelled.
    bool run(const FileManagerMode& mode, FileAction action);

    QString folder() const { return folder_; }
    // Lists the folder's files again, after the action changed them.
    void refreshFiles();
    // Empties the name boxes, after the action used them.
    void clearNames();
    // Puts the focus back into a name box, after the action refused its text.
    void focusName(bool renameBox);
    // The choice as it stands now, for the buttons of the caller's frame.
    FileChoice currentChoice() const;
    // A caller's work moves the window to another step: the action button's caption, the
    // files listed, the folder shown.
    void setAction(const QString& caption);
    QString action() const { return mode_.action; }
    void setPattern(const QString& pattern);
    void showFolder(const QString& folder) { setFolder(folder); }
    // The action button, for a caller that places a button of its own beside it.
    QPushButton* actionButton() const { return actionButton_; }
    // Says in the window's status line what the work it ran has done; it stays until the
    // next report.
    void showStatus(const QString& text);

signals:
    // A file of the list was clicked (its name is in txtFM now).
    void fileClicked(const FileChoice& choice);

private:
    void setFolder(const QString& folder);
    // Fills the drive list with the places a user keeps files, the folder last used among them.
    void listPlaces();
    void onDriveChosen(int index);
    void onFolderActivated(QListWidgetItem* item);
    void onFileClicked(QListWidgetItem* item);
    void onFileActivated(QListWidgetItem* item);
    void perform();
    void say(const QStringList& lines);

    MessageBoxes& boxes_;
    QString& lastFolder_;
    FileManagerMode mode_;
    FileAction action_;
    QString folder_;
    QString homeFolder_;
    QComboBox* driveBox_;
    QLineEdit* folderField_;  // the current folder's whole path; a typed one is entered
    QListWidget* folderList_;
    QListWidget* fileList_;
    QLabel* nameLabel_;  // names what txtFM holds: a session, an album, a PDF file ...
    QLineEdit* fileNameField_;
    QGroupBox* renameFrame_;
    QLineEdit* renameField_;
    QPushButton* actionButton_;
    QPushButton* cancelButton_;
    QStatusBar* status_;
    QHBoxLayout* frameSlot_ = nullptr;
};

}  // namespace lumetra
