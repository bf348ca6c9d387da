/*
 * Printing the open session and setting up the printer. Both share one SessionPrinter, made on
 * first use. A print stores the buffer first and then builds the document from every record.
 */
#include "seg_edit_window.h"

#include <QFileInfo>

#include "print/core/print_document.h"
#include "print/ui/print_setup_frame.h"
#include "print/ui/session_printer.h"
#include "common/qt/fs_path.h"
#include "session/ui/session_commands.h"

// Printing the open session and setting up the printer's font.
namespace lumetra {

SessionPrinter& SegEditWindow::sessionPrinter() {
    // The printer is created once and reused, so the setup frame and the prints share its font and
    // folders.
    if (!sessionPrinter_)
        sessionPrinter_ = new SessionPrinter(boxes_, config_.PrinterFont, home_.path(), commands_->lastFolder,
                                             commands_->cancelWaits, this);
    return *sessionPrinter_;
}

void SegEditWindow::printSession() {
    if (!session_.isOpen()) return;
    // The segment being edited prints as it stands.
    storeBuffer();
    const SessionRecords records{session_.totalRecords(), [this](int n) { return session_.records().read(n); }};
    const QString name = FromFsPath(session_.path().filename());
    const QString printed = sessionPrinter().print(BuildPrintDocument(records, name.toStdString(), decimalSep()),
                                                   QFileInfo(name).completeBaseName() + ".pdf");
    // An empty result shows nothing in the status line.
    if (!printed.isEmpty()) showStatus(printed);
}

void SegEditWindow::showPrintSetup() {
    if (!fraPrintSetup_) fraPrintSetup_ = new PrintSetupFrame(sessionPrinter(), this);
    fraPrintSetup_->move(0, 0);
    fraPrintSetup_->showSetup();
}

}  // namespace lumetra
