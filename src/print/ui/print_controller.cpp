// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_controller.h"

#include <QFileInfo>
#include <utility>

#include "common/qt/fs_path.h"
#include "editor/core/table_records.h"
#include "print/core/print_document.h"
#include "print_setup_frame.h"
#include "session/core/session_document.h"

namespace lumetra {

// Every constructor argument except `homeFolder` is held by reference; `homeFolder` is copied. The
// window becomes the QObject parent.
PrintController::PrintController(SessionDocument& session, MessageBoxes& boxes,
                                 PrinterFontSetting& font, const QString& homeFolder,
                                 QString& lastFolder, std::function<void()> storeBuffer,
                                 std::function<void(const QString&)> showStatus,
                                 std::function<char()> decimalSep, QWidget* window)
    : QObject(window),
      session_(session),
      boxes_(boxes),
      font_(font),
      homeFolder_(homeFolder),
      lastFolder_(lastFolder),
      storeBuffer_(std::move(storeBuffer)),
      showStatus_(std::move(showStatus)),
      decimalSep_(std::move(decimalSep)),
      window_(window) {}

// The appendix callback runs only when the printer is first made, so a setAppendix call after that
// point does not reach it.
SessionPrinter* PrintController::printer() {
    if (printer_) return printer_;
    printer_ = new SessionPrinter(boxes_, font_, homeFolder_, lastFolder_, window_);
    if (appendix_) printer_->setAppendix(appendix_());
    return printer_;
}

// Nothing happens without an open session.
void PrintController::printSession() {
    if (!session_.isOpen()) return;
    // The segment being edited prints as it stands.
    storeBuffer_();
    // The records are read only after storeBuffer_, so the edited segment is included.
    const SessionRecords records = RecordsOf(session_);
    const QString name = FromFsPath(session_.path().filename());
    // The suggested PDF name drops the last suffix of the session file: "relax.ses" becomes
    // "relax.pdf".
    const QString printed =
        printer()->print(BuildPrintDocument(records, name.toStdString(), decimalSep_()),
                         QFileInfo(name).completeBaseName() + ".pdf");
    if (!printed.isEmpty()) showStatus_(printed);
}

void PrintController::showSetup() {
    // The frame is made once and kept for later calls.
    if (!setupFrame_) setupFrame_ = new PrintSetupFrame(*printer(), window_);
    setupFrame_->showSetup();
}

}  // namespace lumetra
