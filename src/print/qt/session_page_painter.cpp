// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_page_painter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "print/core/print_font_fit.h"

namespace lumetra {
namespace {

// The byte count is passed explicitly, so the whole std::string is converted as UTF-8.
QString Text(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Used both to measure in FitPdfFont and to draw in SaveSessionPdf, so the fitted size matches the
// written page.
constexpr int kPdfResolution = 1200;

// Without shaping there are no ligatures: "Off" stays three letters for whoever searches or
// copies the PDF's text.
QFont Unshaped(QFont font) {
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace

// Column k's width is the advance of its sample text, stored at index k − 1. The width lambda
// copies the metrics, so it stays usable after this function returns.
PrintMetrics MeasurePrintFont(const QFont& font, QPaintDevice* device) {
    const QFontMetricsF fm(Unshaped(font), device);
    PrintMetrics m;
    for (int column = 1; column <= kPrintColumnCount; ++column)
        m.columnWidths[column - 1] = fm.horizontalAdvance(QString::fromLatin1(PrintColumnSample(column)));
    m.lineHeight = fm.height();
    m.textWidth = [fm](const std::string& text) { return fm.horizontalAdvance(Text(text)); };
    return m;
}

int PaintSessionPages(QPainter& painter, const QSizeF& pageSize, const PrintDocument& doc,
                      const std::function<bool()>& newPage, const PagePainter& after) {
    // The painter's font is made unshaped before measuring, so the layout's widths are those the
    // drawing uses.
    painter.setFont(Unshaped(painter.font()));
    const PrintMetrics metrics = MeasurePrintFont(painter.font(), painter.device());
    const std::vector<PrintPage> pages = LayOutPrintPages(doc, metrics, pageSize.height());
    // A hairline on a high-resolution printer would all but vanish.
    painter.setPen(QPen(Qt::black, std::max(1.0, metrics.lineHeight / 20)));
    int drawn = 0;
    for (const PrintPage& page : pages) {
        // A new page is requested only between pages. When the request fails, the pages already
        // drawn are still counted.
        if (drawn > 0 && !newPage()) break;
        for (const PlacedField& field : page.fields) {
            // A field starting at or past the right edge is skipped. Any other field gets a
            // one-line rectangle reaching to the right edge.
            if (field.x >= pageSize.width()) continue;
            painter.drawText(QRectF(field.x, field.y, pageSize.width() - field.x, metrics.lineHeight),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text(field.text));
        }
        for (const SeparatorLine& line : page.separators)
            painter.drawLine(QLineF(line.x, line.top, line.x, line.bottom));
        ++drawn;
    }
    // The extra page follows only a drawn table and a successful new page. save and restore keep
    // its painter changes from outliving it.
    if (after && drawn > 0 && newPage()) {
        painter.save();
        after(painter, QRectF(QPointF(0, 0), pageSize));
        painter.restore();
        ++drawn;
    }
    return drawn;
}

// Sizes are tried on a copy, so `font` changes only when the search returns a positive size.
int FitPrintFont(QFont& font, QPaintDevice* device, double printableWidth) {
    QFont trial = font;
    const int size = FitPrintFontSize(
        [&](int points) {
            trial.setPointSize(points);
            return PrintTableWidth(MeasurePrintFont(trial, device));
        },
        printableWidth);
    if (size > 0) font.setPointSize(size);
    return size;
}

QPageLayout PdfPageLayout() {
    const QLocale::Territory territory = QLocale::system().territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
}

int FitPdfFont(QFont& font, const QPageLayout& layout) {
    // The PDF written here is thrown away; the writer only supplies the device that fonts are
    // measured on.
    QBuffer nowhere;  // measuring only: nothing is drawn
    QPdfWriter writer(&nowhere);
    writer.setResolution(kPdfResolution);
    return FitPrintFont(font, &writer, layout.paintRectPixels(kPdfResolution).width());
}

QString SaveSessionPdf(const std::filesystem::path& path, const PrintDocument& doc, const QFont& font,
                       const QPageLayout& layout, int* pages, const PagePainter& after) {
    // The whole PDF is built in memory, so the file at `path` is replaced only after drawing has
    // ended.
    QByteArray pdf;
    QBuffer file(&pdf);
    file.open(QIODevice::WriteOnly);
    {
        // The writer is destroyed at the end of this block, before the buffer's bytes are written
        // out.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Lumetra Session Editor"));
        QPainter painter;
        // Returning here leaves the file at `path` untouched.
        if (!painter.begin(&writer)) return QObject::tr("The PDF file could not be started.");
        painter.setFont(font);
        const QSizeF page = layout.paintRectPixels(writer.resolution()).size();
        const int drawn = PaintSessionPages(painter, page, doc, [&] { return writer.newPage(); }, after);
        painter.end();
        if (pages) *pages = drawn;
    }
    try {
        // Only FileError becomes a returned message; other exceptions pass to the caller.
        WriteFileAtomic(path, pdf.toStdString());
    } catch (const FileError& e) {
        return ErrorText(e);
    }
    return {};
}

}  // namespace lumetra
