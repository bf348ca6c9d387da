// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print and Printer Setup: the open session's table printed, and the printer's font
// set up. The printer is made on first use, with the appendix its owner offers.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "session_printer.h"

class QWidget;

namespace lumetra {

class MessageBoxes;
class PrintSetupFrame;
class SessionDocument;

class PrintController : public QObject {
    Q_OBJECT
public:
    // `font` is the printer font kept in the settings; `lastFolder` the folder the file window
    // last showed. `storeBuffer` hands in the segment being edited, `showStatus` says where the
    // table went, `decimalSep` is the separator numbers are printed with.
    PrintController(SessionDocument& session, MessageBoxes& boxes, PrinterFontSetting& font,
                    const QString& homeFolder, QString& lastFolder,
                    std::function<void()> storeBuffer,
                    std::function<void(const QString&)> showStatus,
                    std::function<char()> decimalSep, QWidget* window);

    // The page printed after the table when the user asks for it, given to the printer when
    // it is made.
    void setAppendix(std::function<PrintAppendix()> appendix) { appendix_ = std::move(appendix); }
    // The printer File > Print prints on, made on first use.
    SessionPrinter* printer();

public slots:
    void printSession();
    void showSetup();

private:
    SessionDocument& session_;
    MessageBoxes& boxes_;
    PrinterFontSetting& font_;
    QString homeFolder_;
    QString& lastFolder_;
    std::function<void()> storeBuffer_;
    std::function<void(const QString&)> showStatus_;
    std::function<char()> decimalSep_;
    std::function<PrintAppendix()> appendix_;
    QWidget* window_;
    SessionPrinter* printer_ = nullptr;
    PrintSetupFrame* setupFrame_ = nullptr;
};

}  // namespace lumetra
