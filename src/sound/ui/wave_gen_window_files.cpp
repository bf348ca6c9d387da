// SPDX-License-Identifier: GPL-3.0-or-later
// The wave table generator's files: .snd files through the file manager's "Open Table"
// and "Save Table As" modes, and the include files in the home folder.
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>

#include "common/core/file_error.h"
#include "common/core/file_name_check.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "devicelink/qt/device_link.h"
#include "sound/core/sound_table_text.h"
#include "wave_gen_window.h"

namespace lumetra {
namespace {

const QString kSoundPattern = QStringLiteral("*.snd");

// The checked path of a chosen name with the .snd extension; empty after a message.
QString CheckedSoundPath(const FileChoice& choice, MessageBoxes& boxes, const QString& title) {
    // An empty name returns an empty path without a message, so callers just return false.
    if (choice.name.isEmpty()) return {};
    const FileNameCheck check =
        CheckFileName(ToFsPath(choice.path()), kSoundFileExtension, FileMode::Other);
    if (!check.file) {
        // A check that fails with no message text shows nothing.
        if (!check.message.empty())
            boxes.ask({title, FromNative(check.message), MessageButtons::Ok, MessageIcon::Exclamation});
        return {};
    }
    return FromFsPath(check.file->fullPath);
}

}  // namespace

void WaveGenWindow::openSoundFile() {
    FileManager window(boxes_, home_.path(), soundFolder_, this);
    FileManagerMode mode;
    mode.caption = tr("Open sound table file");
    mode.action = tr("Open Table");
    mode.pattern = kSoundPattern;
    mode.defaultExtension = QString::fromLatin1(kSoundFileExtension);
    // A failed load returns false; as in the send mode, a false result keeps the file manager
    // open.
    window.run(mode, [this](const FileChoice& choice) { return loadSoundFile(choice); });
}

bool WaveGenWindow::loadSoundFile(const FileChoice& choice) {
    const QString path = CheckedSoundPath(choice, boxes_, tr("Open Table"));
    if (path.isEmpty()) return false;
    try {
        record_ = ReadSoundFile(ToFsPath(path));
    } catch (const FileError& e) {
        say({ErrorText(e)});
        return false;
    }
    // The rows are set without synthesis, then one synthesis fills the views from the loaded rows.
    setRows(File2SoundTable(record_));
    soundFile_ = path;
    soundFileLabel_->setText(QFileInfo(path).fileName());
    synthesizeTable();
    return true;
}

void WaveGenWindow::saveSoundFile() {
    // With no current file, Save behaves as Save As.
    if (soundFile_.isEmpty()) {
        saveSoundFileAs();
        return;
    }
    writeRecord(soundFile_);
}

void WaveGenWindow::saveSoundFileAs() {
    FileManager window(boxes_, home_.path(), soundFolder_, this);
    FileManagerMode mode;
    mode.caption = tr("Save sound file as ...");
    mode.action = tr("Save Table As");
    mode.pattern = kSoundPattern;
    mode.defaultExtension = QString::fromLatin1(kSoundFileExtension);
    window.run(mode, [this](const FileChoice& choice) { return saveTableAs(choice); });
}

bool WaveGenWindow::saveTableAs(const FileChoice& choice) {
    const QString path = CheckedSoundPath(choice, boxes_, tr("Save Table As"));
    if (path.isEmpty()) return false;
    // If the user declines to replace an existing file, the manager stays open and nothing is
    // written.
    if (!MayReplaceFile(boxes_, ToFsPath(path), tr("Save Table As"))) return false;
    if (!writeRecord(path)) return false;
    soundFile_ = path;
    soundFileLabel_->setText(QFileInfo(path).fileName());
    synthesizeTable();
    return true;
}

bool WaveGenWindow::writeRecord(const QString& path) {
    // The new record starts from record_, so whatever the rows and samples do not supply comes
    // from the last file read or saved.
    const SoundRecord record = SoundTable2File(record_, settings().rows, samples_);
    try {
        WriteSoundFile(ToFsPath(path), record);
    } catch (const FileError& e) {
        boxes_.ask({windowTitle(), {ErrorText(e)}, MessageButtons::OkCancel,
                    MessageIcon::Information});
        return false;
    }
    // record_ changes only after a successful write, so a failed save keeps the earlier record.
    record_ = record;
    return true;
}

void WaveGenWindow::writeIncludeFile(int table) {
    // The table index counts from 0 and the file name counts from 1, so option 0 writes the first
    // table's name.
    const QString name = QString::fromStdString(SoundIncludeFileName(table + 1));
    try {
        WriteFileAtomic(home_.fsPath(name), SoundIncludeFileText(samples_));
    } catch (const FileError& e) {
        say({name, ErrorText(e)});
    }
    // The frame is hidden whether the write succeeded or not.
    includeFileFrame_->hide();
}

}  // namespace lumetra
