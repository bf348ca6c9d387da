#include "timeline_picture.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <memory>

#include "common/qt/add_on.h"
#include "svg_device.h"

namespace lumetra {
namespace {

QString Suffix(const QString& path) { return QFileInfo(path).suffix().toLower(); }

void Paint(QPaintDevice& device, const QRectF& area, const Timeline& timeline, const TimeWindow& window,
           const TimelineMarks& marks, const QFont& font) {
    QPainter painter(&device);
    painter.setFont(font);
    painter.fillRect(area, Qt::white);
    PaintTimeline(painter, area, timeline, window, marks);
}

}  // namespace

bool IsTimelinePictureName(const QString& path) {
    const QString suffix = Suffix(path);
    return suffix == "png" || suffix == "svg" || suffix == "pdf";
}

QString SaveTimelinePicture(const QString& path, const Timeline& timeline, const TimeWindow& window,
                            const TimelineMarks& marks, QSize size, const QFont& font) {
    if (!IsTimelinePictureName(path)) return "the name must end in .png, .svg or .pdf";
    if (size.width() < 200 || size.height() < 150 || size.width() > 20000 || size.height() > 20000)
        return "the picture must be 200 x 150 to 20000 x 20000 pixels";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const QString suffix = Suffix(path);
    if (suffix == "png") {
        QImage image(size, QImage::Format_RGB32);
        Paint(image, area, timeline, window, marks, font);
        if (!image.save(&file, "PNG")) return file.errorString();
    } else if (suffix == "svg") {
        QString why;
        auto* make = AddOnFunction<MakeSvgDeviceFunction>(kSvgAddOn, kMakeSvgDeviceSymbol, why);
        if (!make) return why;
        const std::unique_ptr<QPaintDevice> svg(make(&file, size, area, QStringLiteral("Session timeline")));
        Paint(*svg, area, timeline, window, marks, font);
    } else {
        QPdfWriter pdf(&file);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        Paint(pdf, area, timeline, window, marks, font);
    }
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace lumetra
