// SPDX-License-Identifier: GPL-3.0-or-later
// The band of the painted timeline, looked at pixel by pixel.
#include "timeline/qt/timeline_painter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace lumetra {
namespace {

// Shared by the layout and the painted image, so rectangles computed from the layout land on the
// same pixels PaintTimeline used.
constexpr QSize kPicture(800, 300);

// A long segment, then a short one whose column is `columnWidth` pixels wide.
Timeline TwoSegments(double columnWidth, bool options) {
    // The same layout PaintTimeline computes for the picture's full rectangle.
    const TimelineLayout layout =
        LayoutTimeline(QRectF(QPointF(), QSizeF(kPicture)), QFontMetricsF(QApplication::font()));
    constexpr long long kLong = 100000;
    // Solves short / (long + short) = column / plot width: with a 700-pixel plot and a 2-pixel
    // column, 100000 × 2 / 698 gives 286 tenths.
    const auto shortTenths =
        static_cast<long long>(kLong * columnWidth / (layout.plot.width() - columnWidth));
    Timeline t;
    t.records.resize(2);
    t.records[0].segment = 1;
    t.records[0].durationTenths = kLong;
    t.records[1].segment = 2;
    t.records[1].startTenths = kLong;
    t.records[1].durationTenths = shortTenths;
    // All four option flags are set or cleared together, so the two pictures differ only in the
    // option marks.
    t.records[1].binauralBeat = t.records[1].dualLfos = t.records[1].lightSoftOn =
        t.records[1].soundSoftOff = options;
    t.totalTenths = kLong + shortTenths;
    return t;
}

QImage Painted(const Timeline& timeline) {
    QImage image(kPicture, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    // The whole-session window and empty marks, so no selection or run mark is painted over the
    // band.
    PaintTimeline(painter, QRectF(image.rect()), timeline, WholeSession(timeline.totalTenths), {});
    return image;
}

TEST(TimelinePainter, OptionsTooWideForTheirSegmentStillLeaveAMark) {
    const QFontMetricsF metrics(QApplication::font());
    const TimelineLayout layout = LayoutTimeline(QRectF(QPointF(), QSizeF(kPicture)), metrics);
    // Room for "…" but not for the letters; then room for nothing but a dot.
    for (const double width : {metrics.horizontalAdvance(QString::fromUtf8("\u2026")) + 6, 2.0}) {
        SCOPED_TRACE(width);
        // Both widths must be too narrow for the full option letters, otherwise the narrow case is
        // never reached.
        ASSERT_LT(width, metrics.horizontalAdvance(QString::fromUtf8("BD\u2197\u2198")));
        const Timeline with = TwoSegments(width, true);
        const TimelineRecord& second = with.records[1];
        const double left =
            layout.plot.left() +
            WholeSession(with.totalTenths).xOf(second.startTenths, layout.plot.width());
        // The lower half of the band, where the options go, over the short segment's column.
        const QRect options = QRectF(QPointF(left - 1, layout.band.center().y() + 1),
                                     QPointF(layout.plot.right(), layout.band.bottom() - 1))
                                  .toAlignedRect();
        // Any pixel that differs between the pictures with and without options proves a mark was
        // drawn in that narrow column.
        EXPECT_NE(Painted(with).copy(options), Painted(TwoSegments(width, false)).copy(options));
    }
}

TEST(TimelinePainter, SegmentsNarrowerThanAPixelFillTheirTableWithoutSeams) {
    Timeline t;
    // 2000 segments of 7 tenths make 14000 tenths, so in an 800-pixel picture each segment is far
    // narrower than a pixel.
    for (int n = 1; n <= 2000; ++n) {
        TimelineRecord r;
        r.segment = n;
        r.startTenths = t.totalTenths;
        r.durationTenths = 7;
        // Every segment uses the same sound table, so the table half of the band must be one solid
        // colour.
        r.soundTable = 3;
        t.records.push_back(r);
        t.totalTenths += r.durationTenths;
    }
    const QImage picture = Painted(t);
    const TimelineLayout layout =
        LayoutTimeline(QRectF(picture.rect()), QFontMetricsF(QApplication::font()));
    // The table's half of the band, inside its frame.
    const QRect table = QRectF(QPointF(layout.band.left() + 2, layout.band.top() + 2),
                               QPointF(layout.band.right() - 2, layout.band.center().y() - 2))
                            .toAlignedRect()
                            .intersected(QRect(QPoint(0, 0), picture.size()));
    // The centre pixel is the reference colour; any other pixel in the area counts as a seam
    // between segments.
    const QRgb colour = picture.pixel(table.center());
    int other = 0;
    // The loops stop short of the bottom row and the right column, keeping the frame's edge out of
    // the count.
    for (int y = table.top(); y < table.bottom(); ++y)
        for (int x = table.left(); x < table.right(); ++x) other += picture.pixel(x, y) != colour;
    EXPECT_EQ(other, 0) << "of " << table.width() * table.height() << " pixels";
}

}  // namespace
}  // namespace lumetra
