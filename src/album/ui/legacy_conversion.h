// SPDX-License-Identifier: GPL-3.0-or-later
// Converting old sessions: old sessions (.lmo) picked in the file manager become current sessions
// (.Lm2) beside them, and the folder's old albums (.lal) become albums (.LA2).
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

namespace lumetra {

class HomeFolder;
class MessageBoxes;

// The main window's frame fraProgBar1, which shows the conversion's progress.
struct ConversionProgressFrame {
    QWidget* frame = nullptr;
    QProgressBar* bar = nullptr;  // ProgressBar1a
    QLabel* item = nullptr;       // lblFile2Conv1
};

class LegacyConversion : public QObject {
    Q_OBJECT
public:
    LegacyConversion(MessageBoxes& boxes, const HomeFolder& home, QString& lastFolder,
                     ConversionProgressFrame progress, QWidget* window);

    // The whole command: the file manager writes the conversion list, then the batch works
    // through it. Cancelling the file manager converts nothing.
    void run();

private:
    bool chooseFolder();
    void convertList();
    // False when the user cancelled the batch.
    bool convertOne(const QString& item);

    MessageBoxes& boxes_;
    const HomeFolder& home_;
    QString& lastFolder_;
    ConversionProgressFrame progress_;
    QWidget* window_;
};

}  // namespace lumetra
