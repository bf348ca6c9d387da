// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_printer.h"

#include <QDir>
#include <QFontInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "common/core/file_name_check.h"
#include "common/qt/core_text.h"
#include "common/qt/count_text.h"
#include "common/qt/fs_path.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "print/core/print_font_fit.h"
#include "print/qt/session_page_painter.h"

namespace lumetra {
namespace {

// Twips per inch: a twip is a twentieth of a point, so 72 × 20 = 1440 make an inch.
constexpr double kTwipsPerInch = 1440;

QString PrintedReport(int pages, const QString& where) {
    return QObject::tr("Printed %1 %2").arg(CountText(pages, QObject::tr("page"), QObject::tr("pages")), where);
}

}  // namespace

// The font setting and the last-used folder are held by reference and must outlive this object;
// the home folder is copied. Until setPrinterCheck replaces it, a printer counts as installed when
// Qt lists at least one printer name.
SessionPrinter::SessionPrinter(MessageBoxes& boxes, PrinterFontSetting& font, const QString& homeFolder,
                               QString& lastFolder, QWidget* window)
    : QObject(window),
      boxes_(boxes),
      font_(font),
      homeFolder_(homeFolder),
      lastFolder_(lastFolder),
      window_(window),
      printerInstalled_([] { return !QPrinterInfo::availablePrinterNames().isEmpty(); }) {}

QFont SessionPrinter::font() const {
    QFont font(QString::fromStdString(font_.name));
    // A stored size of 0 or less leaves the font's default point size.
    if (font_.size > 0) font.setPointSizeF(font_.size);
    font.setBold(font_.bold);
    font.setItalic(font_.italic);
    // A font that is not installed prints in the one that stands in for it: show that one.
    font.setFamily(QFontInfo(font).family());
    return font;
}

void SessionPrinter::setFont(const QFont& font, int listPosition) {
    // A negative list position, such as -1 for nothing chosen, is kept as 0.
    font_ = {font.family().toStdString(), float(font.pointSizeF()), font.bold(), font.italic(),
             double(std::max(0, listPosition))};
}

QPageLayout SessionPrinter::pageLayout() {
    // With no printer installed the PDF layout is used, so fitting matches the page the table will
    // be saved on.
    return printerInstalled_() ? printer_.pageLayout() : PdfPageLayout();
}

double SessionPrinter::printableWidth() {
    // In the printer's pixels, the device MeasurePrintFont also measures on, so the two widths
    // compare directly.
    return pageLayout().paintRectPixels(printer_.resolution()).width();
}

bool SessionPrinter::fitPrinterFont(const QString& fontName, QFont& font) {
    // Fitting works on a copy, so a failure leaves the caller's font as it was.
    QFont trial = font;
    if (!fontName.isEmpty()) trial.setFamily(fontName);
    if (FitPrintFont(trial, &printer_, printableWidth()) == 0) {
        boxes_.ask({tr("Print Setup"), FromNative(UnusablePrintFontMessage(trial.family().toStdString())),
                    MessageButtons::Ok, MessageIcon::Exclamation});
        return false;
    }
    font = trial;
    return true;
}

int SessionPrinter::tableWidthTwips(const QFont& font) {
    const double width = PrintTableWidth(MeasurePrintFont(font, &printer_));
    // Rounded to the nearest twip: a 9000-pixel table at 1200 dpi gives 9000 × 1440 / 1200 =
    // 10800.
    return int(width * kTwipsPerInch / printer_.resolution() + 0.5);
}

std::optional<QFont> SessionPrinter::fittingFont() {
    QFont font = this->font();
    // The stored size is kept only when the table is strictly narrower than the page; one exactly
    // as wide is fitted again, with an empty name so only the size changes.
    if (PrintTableWidth(MeasurePrintFont(font, &printer_)) < printableWidth()) return font;
    if (!fitPrinterFont({}, font)) return std::nullopt;
    return font;
}

void SessionPrinter::setAppendixPrinted(bool printed) {
    // Ignored without an appendix; `chosen` hears only of a real change.
    if (!appendix_ || appendix_->printed == printed) return;
    appendix_->printed = printed;
    if (appendix_->chosen) appendix_->chosen(printed);
}

PagePainter SessionPrinter::after() const { return appendix_ && appendix_->printed ? appendix_->paint : PagePainter(); }

QString SessionPrinter::print(const PrintDocument& doc, const QString& pdfName) {
    const std::optional<QFont> font = fittingFont();
    if (!font) return {};
    return printerInstalled_() ? printToPrinter(doc, *font) : printToPdf(doc, *font, pdfName);
}

QString SessionPrinter::printToPrinter(const PrintDocument& doc, const QFont& font) {
    QPrintDialog dialog(&printer_, window_);
    if (dialog.exec() != QDialog::Accepted) return {};
    QPainter painter;
    if (!painter.begin(&printer_)) {
        reportError(tr("The printer could not be opened."));
        return {};
    }
    painter.setFont(font);
    // Read after the dialog, which may have changed the paper or orientation.
    const QSizeF page = printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
    // The callback begins each further page; after() gives the appendix painter, empty when none
    // is to be printed.
    const int pages = PaintSessionPages(painter, page, doc, [this] { return printer_.newPage(); }, after());
    painter.end();
    // Checked after end(), once every page has been handed over.
    if (printer_.printerState() == QPrinter::Error) {
        reportError(tr("The printer reported an error."));
        return {};
    }
    const QString where = printer_.outputFileName().isEmpty()
                              ? tr("on %1").arg(printer_.printerName())
                              : tr("to %1").arg(QDir::toNativeSeparators(printer_.outputFileName()));
    return PrintedReport(pages, where);
}

QString SessionPrinter::printToPdf(const PrintDocument& doc, const QFont& font, const QString& pdfName) {
    QString report;
    FileManager window(boxes_, homeFolder_, lastFolder_, window_);
    // The callback returns false when the name is refused or replacing is declined, and true once
    // saving was tried; `report` stays empty unless the save worked.
    window.run({tr("Print session table to PDF file"), tr("Print"), QStringLiteral("*.pdf"),
                QStringLiteral(".pdf"), pdfName},
               [&](const FileChoice& choice) {
                   const FileNameCheck check = CheckFileName(ToFsPath(choice.path()), ".pdf", FileMode::SaveAs);
                   if (!check.file) {
                       if (!check.message.empty())
                           boxes_.ask({window.windowTitle(), FromNative(check.message), MessageButtons::Ok,
                                       MessageIcon::Exclamation});
                       return false;
                   }
                   const std::filesystem::path& target = check.file->fullPath;
                   if (!MayReplaceFile(boxes_, target, window.windowTitle())) return false;
                   int pages = 0;
                   // SaveSessionPdf returns error text, empty on success, and sets the page count
                   // through `pages`.
                   const QString error = SaveSessionPdf(target, doc, font, PdfPageLayout(), &pages, after());
                   if (error.isEmpty())
                       report = PrintedReport(pages, tr("to %1").arg(QDir::toNativeSeparators(FromFsPath(target))));
                   else
                       reportError(error);
                   return true;
               });
    return report;
}

void SessionPrinter::reportError(const QString& description) {
    boxes_.ask({tr("Printing Error"), {description}, MessageButtons::Ok, MessageIcon::Critical});
}

}  // namespace lumetra
