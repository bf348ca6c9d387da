// SPDX-License-Identifier: GPL-3.0-or-later
#include "legacy_conversion.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include "album/core/legacy_album.h"
#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "session/core/legacy_session.h"

namespace lumetra {
namespace {

// Action caption of the file manager's mode.
const QString kConvertAction = QStringLiteral("Convert to LM2 format");

// The list names a few hundred files at most.
constexpr std::uintmax_t kLargestList = 1 << 20;

}  // namespace

// lastFolder is held by reference, so the caller's string must outlive this object and sees every
// folder the file manager updates.
LegacyConversion::LegacyConversion(MessageBoxes& boxes, const HomeFolder& home, QString& lastFolder,
                                   ConversionProgressFrame progress, QWidget* window)
    : QObject(window),
      boxes_(boxes),
      home_(home),
      lastFolder_(lastFolder),
      progress_(progress),
      window_(window) {}

// A list left from an earlier run is removed first, so only a list written in this run can be
// converted.
void LegacyConversion::run() {
    QFile::remove(home_.file(QString::fromLatin1(kConversionListName)));
    if (chooseFolder()) convertList();
}

// The choice callback returns true even after showing a conversion error. chooseFolder then
// reports the file manager's own result, not the success of the conversion.
bool LegacyConversion::chooseFolder() {
    FileManager fileManager(boxes_, home_.path(), lastFolder_, window_);
    FileManagerMode mode;
    mode.caption = tr("Convert 'Lmo' sessions to 'Lm2' format");
    mode.action = kConvertAction;
    mode.pattern = QStringLiteral("*.lmo");
    mode.defaultExtension = QStringLiteral(".lmo");
    return fileManager.run(mode, [&](const FileChoice& choice) {
        try {
            ConvertOldAlbums(ToFsPath(choice.folder), ToFsPath(home_.path()));
        } catch (const FileError& e) {
            boxes_.ask({tr("ERROR!"), {ErrorText(e)}, MessageButtons::Ok, MessageIcon::Exclamation});
        }
        return true;
    });
}

// The bar runs from 0 to the item count and is advanced before each conversion, so it shows the
// item in progress. The list file is removed at the end, whether or not a Cancel stopped the loop.
void LegacyConversion::convertList() {
    const QString listPath = home_.file(QString::fromLatin1(kConversionListName));
    std::vector<std::string> items;
    try {
        // A list that cannot be read ends the run after a message, with no progress shown.
        items = ReadConversionList(ReadWholeFile(ToFsPath(listPath), kLargestList));
    } catch (const FileError& e) {
        boxes_.ask({tr("ERROR!"), {ErrorText(e)}, MessageButtons::Ok, MessageIcon::Exclamation});
        return;
    }
    // An empty list sets a range of 0 to 0 and the loop converts nothing.
    progress_.bar->setRange(0, static_cast<int>(items.size()));
    progress_.bar->setValue(0);
    progress_.frame->show();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const QString item = FromNative(items[k]);
        progress_.item->setText(item);
        progress_.bar->setValue(static_cast<int>(k + 1));
        if (!convertOne(item)) break;
    }
    progress_.item->clear();
    progress_.frame->hide();
    QFile::remove(listPath);
}

// Returns false only when the user cancels the overwrite question; No and a failed conversion both
// let the batch go on.
bool LegacyConversion::convertOne(const QString& item) {
    const std::filesystem::path old = ToFsPath(item);
    const std::filesystem::path wanted = ConvertedSessionPath(old);
    // An existing session in any letter case is the one the user would overwrite.
    const std::optional<std::filesystem::path> existing = FindFileAnyCase(wanted);
    if (existing) {
        // The last four characters are dropped from the question's name, so "C:\x\Song.lmo" is
        // asked about as "C:\x\Song". Items shorter than four characters are kept whole.
        const QString base = item.size() >= 4 ? item.left(item.size() - 4) : item;
        const MessageBoxText question = OverwriteConvertedQuestion(base.toStdString());
        const MessageAnswer answer =
            boxes_.ask({{}, FromNative(question.lines), MessageButtons::YesNoCancel, MessageIcon::Question});
        if (answer == MessageAnswer::Cancel) return false;
        if (answer == MessageAnswer::No) return true;
    }
    try {
        // When a session exists in another letter case, that file is written, so no second copy
        // appears beside it.
        ConvertOldSessionFile(old, existing.value_or(wanted));
    } catch (const FileError& e) {
        MessageBoxText skipped = SkippedOldSessionMessage();
        // The first line of the skip message is replaced by the error's own text.
        skipped.lines.front() = e.what();  // the file's own trouble: its structure or the system's words
        // The batch continues with the next item after the message.
        AskCoreMessage(boxes_, skipped, MessageIcon::Exclamation, MessageButtons::OkCancel);
    }
    return true;
}

}  // namespace lumetra
