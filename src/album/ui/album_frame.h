// SPDX-License-Identifier: GPL-3.0-or-later
// The album lists of the session manager (fraAlbumMngr), shown in the file manager window,
// and the include file's choice of area (fraMakeInc). Only the widgets and the two lists'
// bookkeeping live here; SessionManager gives them their work.
#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lumetra {

class AlbumFrame : public QWidget {
    Q_OBJECT
public:
    explicit AlbumFrame(QWidget* parent = nullptr);

    // lstAlbum(0) holds the names, lstAlbum(1) the full paths; they change together.
    int count() const;
    QStringList paths() const;
    QString path(int index) const;
    void clearEntries();
    void addEntry(const QString& name, const QString& path);
    void removeEntry(int index);
    int selectedEntry() const;  // -1 when none
    void selectEntry(int index);

    // txtAlbmName(0) and txtAlbmName(1).
    QString albumName() const;
    QString albumPath() const { return albumPath_; }
    void setAlbum(const QString& name, const QString& path);

    // Label10(0) "Size of selected file" and Label10(1) "Size of all files"; empty clears.
    void showSizes(const QString& selected, const QString& all);
    void showSelectedSize(const QString& selected);
    void showAllSize(const QString& all);

    // The question an album load asks about a missing session: chkUseAsDefault,
    // txtFindSeshn and the "Delete from Album" caption of the cut button; `text` empty ends it.
    void showMissingSession(const QString& text);
    bool useSelectedPath() const;

    // The include file's choice of area; includePrimary() is true when "Primary" is chosen.
    void showIncludeChoice(bool shown);
    bool includePrimary() const;

    QGroupBox* albumManager() const { return albumFrame_; }
    QPushButton* addButton() const { return addToListButton_; }
    QPushButton* cutButton() const { return cutButton_; }
    QPushButton* saveButton() const { return saveAlbumButton_; }
    QPushButton* sendPrimaryButton() const { return sendPrimaryButton_; }

signals:
    void entryClicked(int index);

private:
    QGroupBox* albumFrame_;
    QLineEdit* albumNameField_;
    QString albumPath_;
    QListWidget* names_;  // lstAlbum(0)
    QListWidget* paths_;  // lstAlbum(1), kept hidden
    QLabel* selectedSize_;
    QLabel* allSize_;
    QPushButton* addToListButton_;
    QPushButton* cutButton_;
    QPushButton* saveAlbumButton_;
    QPushButton* sendPrimaryButton_;
    QCheckBox* useAsDefaultBox_;
    QPlainTextEdit* findSessionField_;
    QGroupBox* includeFileFrame_;
    QRadioButton* primary_;
};

}  // namespace lumetra
