// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_controller.h"

#include <QDir>
#include <QMainWindow>
#include <QStatusBar>
#include <utility>

#include "common/core/file_error.h"
#include "common/core/file_name_check.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "exchange/core/exchange_file.h"
#include "exchange/qt/session_json_reader.h"
#include "session/core/session_document.h"
#include "session/ui/session_commands.h"

namespace lumetra {
namespace {

// The file window shows both exchange extensions together.
const QString kExchangePattern = QStringLiteral("*.csv;*.json");

// The chosen name with the extension of its format; CSV unless the name ends in ".json".
std::optional<CheckedFileName> CheckedExchangeName(const FileChoice& choice, FileMode mode,
                                                   MessageBoxes& boxes, const QString& title) {
    // The expected extension follows the chosen name: ".json" only if the name ends in it,
    // otherwise ".csv".
    const std::filesystem::path chosen = ToFsPath(choice.path());
    const bool json = FormatOfName(chosen) == ExchangeFormat::Json;
    const FileNameCheck check = CheckFileName(chosen, json ? ".json" : ".csv", mode);
    // A rejected name with an empty message shows no box; nullopt still keeps the file window
    // open.
    if (!check.file && !check.message.empty())
        boxes.ask({title, FromNative(check.message), MessageButtons::Ok, MessageIcon::Exclamation});
    return check.file;
}

}  // namespace

ExchangeController::ExchangeController(const HomeFolder& home, SessionDocument& session,
                                       SessionCommands& commands, MessageBoxes& boxes,
                                       std::function<void()> storeBuffer,
                                       std::function<char()> decimalSep, QMainWindow* window)
    : QObject(window),
      home_(home),
      session_(session),
      commands_(commands),
      boxes_(boxes),
      storeBuffer_(std::move(storeBuffer)),
      decimalSep_(std::move(decimalSep)),
      window_(window) {}

void ExchangeController::exportSession() {
    // With no open session the command does nothing.
    if (!session_.isOpen()) return;
    // The segment being edited is stored first so the export includes it.
    storeBuffer_();
    // The suggested name is the session's stem with ".csv"; an unnamed session gets no suggestion.
    const QString name =
        session_.isUnnamed() ? QString() : FromFsPath(session_.path().stem()) + ".csv";
    FileManager files(boxes_, home_.path(), commands_.lastFolder, window_);
    files.run({tr("Export session as CSV or JSON"), tr("Export"), kExchangePattern,
               QStringLiteral(".csv"), name},
              [&](const FileChoice& choice) { return exportTo(choice, files.windowTitle()); });
}

bool ExchangeController::exportTo(const FileChoice& choice, const QString& title) {
    const std::optional<CheckedFileName> file =
        CheckedExchangeName(choice, FileMode::SaveAs, boxes_, title);
    if (!file) return false;
    // False here, such as declining to replace, returns to the file window instead of closing it.
    if (!MayReplaceFile(boxes_, file->fullPath, title)) return false;
    try {
        // A name whose format FormatOfName cannot tell is written as CSV, matching the ".csv"
        // extension CheckedExchangeName expects.
        const ExchangeFormat format = FormatOfName(file->fullPath).value_or(ExchangeFormat::Csv);
        WriteFileAtomic(file->fullPath, ExportText(session_.records(), format));
    } catch (const std::exception& e) {
        // Any exception from building or writing the text is shown, and the window stays open for
        // another choice.
        boxes_.ask({title,
                    {tr("The session was not exported:"), ErrorText(e)},
                    MessageButtons::Ok,
                    MessageIcon::Exclamation});
        return false;
    }
    // The status bar message appears only once the write has succeeded.
    window_->statusBar()->showMessage(
        tr("Session exported to %1").arg(QDir::toNativeSeparators(FromFsPath(file->fullPath))));
    return true;
}

void ExchangeController::importSession() {
    // Import needs no open session and suggests no file name.
    FileManager files(boxes_, home_.path(), commands_.lastFolder, window_);
    files.run({tr("Import session from CSV or JSON"),
               tr("Import"),
               kExchangePattern,
               QStringLiteral(".csv"),
               {}},
              [&](const FileChoice& choice) { return importFrom(choice, files.windowTitle()); });
}

bool ExchangeController::importFrom(const FileChoice& choice, const QString& title) {
    const std::optional<CheckedFileName> file =
        CheckedExchangeName(choice, FileMode::Open, boxes_, title);
    if (!file) return false;
    std::vector<SegmentRecord> records;
    try {
        const ExchangeFormat format = FormatOfName(file->fullPath).value_or(ExchangeFormat::Csv);
        // decimalSep_ is asked at import time, so the current separator setting is used.
        records = ImportText(ReadExchangeFile(file->fullPath), format, decimalSep_());
    } catch (const std::exception& e) {
        // The file window stays open for another choice; nothing was written.
        boxes_.ask({title,
                    {tr("The session was not imported:"), ErrorText(e)},
                    MessageButtons::Ok,
                    MessageIcon::Exclamation});
        return false;
    }
    // A new session is made only after the whole file has been read without error.
    commands_.newSessionWith(records, title);
    return true;
}

}  // namespace lumetra
