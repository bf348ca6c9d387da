/*
 * Prints the open session through a single SessionPrinter that is made on first need and given the
 * timeline appendix, and opens the print setup over that same printer, so both share its font and
 * settings.
 */
#include <QFileInfo>

#include "common/qt/fs_path.h"
#include "main_window.h"
#include "print/core/print_document.h"
#include "print/ui/print_setup_frame.h"
#include "print/ui/session_printer.h"
#include "session/ui/session_commands.h"

// Printing the open session and setting up the printer's font.
namespace lumetra {

SessionPrinter* MainWindow::sessionPrinter() {
    if (sessionPrinter_) return sessionPrinter_;
    // The printer is cached from here on; buildTimelineAppendix writes to sessionPrinter_, so it
    // must run after this assignment.
    sessionPrinter_ = new SessionPrinter(boxes_, config_.printerFont, home_.path(), commands_->lastFolder, this);
    buildTimelineAppendix();
    return sessionPrinter_;
}

void MainWindow::printSession() {
    if (!session_.isOpen()) return;
    // The segment being edited prints as it stands.
    storeBuffer();
    const SessionRecords records = RecordsOf(session_);
    const QString name = FromFsPath(session_.path().filename());
    SessionPrinter* printer = sessionPrinter();
    // The PDF's default name drops only the last extension: "run.lms" gives "run.pdf", and
    // "a.b.lms" gives "a.b.pdf".
    const QString printed = printer->print(BuildPrintDocument(records, name.toStdString(), decimalSep()),
                                           QFileInfo(name).completeBaseName() + ".pdf");
    // An empty result shows nothing in the status bar.
    if (!printed.isEmpty()) showStatus(printed);
}

void MainWindow::showPrintSetup() {
    if (!printSetupFrame_) printSetupFrame_ = new PrintSetupFrame(*sessionPrinter(), this);
    printSetupFrame_->showSetup();
}

}  // namespace lumetra
