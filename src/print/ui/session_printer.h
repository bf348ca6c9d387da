// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print and the printer whose font Printer Setup sets. The table goes to the system's
// default printer through the print dialog; with no printer installed, to a PDF file the user
// names in the file manager.
#pragma once

#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QPrinter>
#include <functional>
#include <optional>

#include "print/core/print_document.h"
#include "print/qt/session_page_painter.h"
#include "print/core/printer_font.h"

class QWidget;

namespace lumetra {

class MessageBoxes;

// A page printed after the table when the user asks for it in Print Setup.
struct PrintAppendix {
    QString caption;   // of its check box: "Print the timeline after the table"
    bool printed = false;
    PagePainter paint;
    std::function<void(bool)> chosen;  // told when the user checks or clears the box
};

class SessionPrinter : public QObject {
    Q_OBJECT
public:
    // `font` is the printer font kept in the settings. The file manager gets the home folder
    // and the folder last used.
    SessionPrinter(MessageBoxes& boxes, PrinterFontSetting& font, const QString& homeFolder, QString& lastFolder,
                   QWidget* window);

    // The printer's font as the settings hold it, read back as it will print.
    QFont font() const;
    // Keeps `font` and its position in the font list as the printer's font.
    void setFont(const QFont& font, int listPosition);

    // Fits `font` (with its family replaced by `fontName` unless that is empty)
    // at the largest size, 3 to 24 points, at which the table fits across the page. When
    // none does the user is told and false is returned, `font` unchanged.
    bool fitPrinterFont(const QString& fontName, QFont& font);
    // The table's width in `font`, in twips.
    int tableWidthTwips(const QFont& font);

    // Prints the session table. `pdfName` is offered when the table goes to a PDF file.
    // Returns what was printed and where ("Printed 23 pages to /home/me/Relaxation.pdf"),
    // empty when nothing was.
    QString print(const PrintDocument& doc, const QString& pdfName);

    void setAppendix(PrintAppendix appendix) { appendix_ = std::move(appendix); }
    const std::optional<PrintAppendix>& appendix() const { return appendix_; }
    void setAppendixPrinted(bool printed);

    // Whether a printer is installed; tests replace the system's answer.
    void setPrinterCheck(std::function<bool()> installed) { printerInstalled_ = std::move(installed); }

private:
    QPageLayout pageLayout();
    double printableWidth();
    // The printer's font, made smaller when the table would not fit across the page at its
    // size; nothing when no size fits (the user has been told).
    std::optional<QFont> fittingFont();
    // The appendix' painter when it is to be printed.
    PagePainter after() const;
    QString printToPrinter(const PrintDocument& doc, const QFont& font);
    QString printToPdf(const PrintDocument& doc, const QFont& font, const QString& pdfName);
    void reportError(const QString& description);

    MessageBoxes& boxes_;
    PrinterFontSetting& font_;
    QString homeFolder_;
    QString& lastFolder_;
    QWidget* window_;
    // The system's printer at high resolution, to measure with and paint on.
    QPrinter printer_{QPrinter::HighResolution};
    std::function<bool()> printerInstalled_;
    std::optional<PrintAppendix> appendix_;
};

}  // namespace lumetra
