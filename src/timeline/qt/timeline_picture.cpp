// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <functional>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"

namespace lumetra {
namespace {

// Paints the picture on a device; false when the device cannot be painted on.
using PaintPicture = std::function<bool(QPaintDevice&)>;

// Lower-cases the extension, so "Plot.PNG" gives "png"; a name without a dot gives an empty
// suffix, which no format accepts.
QString Suffix(const QString& path) {
    return QFileInfo(path).suffix().toLower();
}

QString NotDrawn(const char* format) {
    return QStringLiteral("the %1 picture could not be drawn").arg(format);
}

QString DrawPng(QIODevice& out, QSize size, const PaintPicture& paint) {
    // RGB32 takes 4 bytes a pixel with no alpha, which is why the pixel cap is set for PNG; the
    // white fill covers every pixel.
    QImage image(size, QImage::Format_RGB32);
    // A null image means the pixels could not be allocated, so the message names memory rather
    // than the drawing.
    if (image.isNull())
        return QStringLiteral("there is not enough memory for a picture of %1 x %2 pixels")
            .arg(size.width())
            .arg(size.height());
    // Painting and encoding fail alike: both report that the picture could not be drawn.
    if (!paint(image) || !image.save(&out, "PNG")) return NotDrawn("PNG");
    return {};
}

QString DrawSvg(QIODevice& out, QSize size, const QRectF& area, const PaintPicture& paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    // The view box equals the painted area, so the drawing's own units stay the pixels the painter
    // used.
    svg.setViewBox(area);
    svg.setTitle(QStringLiteral("Session timeline"));
    if (!paint(svg)) return NotDrawn("SVG");
    return {};
}

QString DrawPdf(QIODevice& out, QSize size, const PaintPicture& paint) {
    QPdfWriter pdf(&out);
    // At 72 dots an inch one device pixel is one point, so a page of `size` points holds exactly
    // the area the painter fills.
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
    // Without zero margins part of the page would be margin and the timeline would be cut or
    // shifted.
    pdf.setPageMargins(QMarginsF());
    if (!paint(pdf)) return NotDrawn("PDF");
    return {};
}

}  // namespace

bool IsTimelinePictureName(const QString& path) {
    const QString suffix = Suffix(path);
    return suffix == "png" || suffix == "svg" || suffix == "pdf";
}

QString PictureSizeProblem(QSize size) {
    // Every bound must hold at once; for example 5000 x 5000 is 25 million pixels and passes,
    // while 20000 x 2000 is 40 million and fails on the pixel cap.
    if (size.width() >= kSmallestPictureWidth && size.height() >= kSmallestPictureHeight &&
        size.width() <= kLargestPictureSide && size.height() <= kLargestPictureSide &&
        qint64(size.width()) * size.height() <= kLargestPicturePixels)
        return {};
    return QStringLiteral(
               "the picture must be %1 x %2 to %3 x %3 pixels, and %4 million pixels at most")
        .arg(kSmallestPictureWidth)
        .arg(kSmallestPictureHeight)
        .arg(kLargestPictureSide)
        .arg(kLargestPicturePixels / 1'000'000);
}

QString SaveTimelinePicture(const QString& path, const Timeline& timeline, const TimeWindow& window,
                            const TimelineMarks& marks, QSize size, const QFont& font) {
    if (!IsTimelinePictureName(path)) return "the name must end in .png, .svg or .pdf";
    if (const QString why = PictureSizeProblem(size); !why.isEmpty()) return why;
    const QRectF area(QPointF(0, 0), QSizeF(size));
    // The lambda holds references to the arguments; it is only called before this function
    // returns.
    const PaintPicture paint = [&](QPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device)) return false;
        painter.setFont(font);
        painter.fillRect(area, Qt::white);
        PaintTimeline(painter, area, timeline, window, marks);
        // A failed end() counts as a failed paint, so a picture the device did not finish is
        // reported.
        return painter.end();
    };
    // Drawn whole in memory first: a picture that fails half way never reaches the file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString suffix = Suffix(path);
    // Only png, svg and pdf get past the name check, so the last branch is PDF.
    const QString why = suffix == "png"   ? DrawPng(buffer, size, paint)
                        : suffix == "svg" ? DrawSvg(buffer, size, area, paint)
                                          : DrawPdf(buffer, size, paint);
    if (!why.isEmpty()) return why;
    try {
        // The bytes go to the file only after the whole picture has been drawn without error; a
        // write error is returned as its text, not thrown.
        WriteFileAtomic(ToFsPath(path), bytes.toStdString());
    } catch (const FileError& e) {
        return ErrorText(e);
    }
    return {};
}

}  // namespace lumetra
