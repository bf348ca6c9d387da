#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "print/qt/session_page_painter.h"

namespace lumetra {
namespace {

PrintDocument Session(int segments) {
    std::vector<SegmentRecord> records;
    for (int n = 1; n <= segments; ++n) {
        records.push_back(DefaultSegment('.'));
        records.back().SegNum = static_cast<std::int16_t>(n);
    }
    return BuildPrintDocument(RecordsOf(records), "Relax.LM2", '.');
}

QFont PrintFont() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

TEST(FitPrintFont, PicksASizeThatFitsWhenTheNextSizeUpDoesNot) {
    QImage device(10, 10, QImage::Format_RGB32);
    for (double printable : {600.0, 1000.0, 1400.0}) {
        QFont font = PrintFont();
        const int size = FitPrintFont(font, &device, printable);
        ASSERT_GE(size, 3) << printable;
        ASSERT_LT(size, 24) << printable;
        EXPECT_EQ(font.pointSize(), size);
        EXPECT_LT(PrintTableWidth(MeasurePrintFont(font, &device)), printable);
        QFont larger = font;
        larger.setPointSize(size + 1);
        EXPECT_GE(PrintTableWidth(MeasurePrintFont(larger, &device)), printable) << printable;
    }
}

TEST(FitPrintFont, LeavesTheFontAloneWhenNoSizeFits) {
    QImage device(10, 10, QImage::Format_RGB32);
    QFont font = PrintFont();
    font.setPointSize(11);
    EXPECT_EQ(FitPrintFont(font, &device, 20), 0);
    EXPECT_EQ(font.pointSize(), 11);
}

TEST(PaintSessionPages, DrawsEveryPageWithItsTextsAndSeparators) {
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = PrintFont();
    const int size = FitPrintFont(font, &image, image.width());
    ASSERT_GT(size, 0);
    painter.setFont(font);
    int pagesStarted = 0;
    const int pages = PaintSessionPages(painter, image.size(), Session(120), [&] {
        ++pagesStarted;
        return true;
    });
    painter.end();
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pagesStarted, pages - 1);
    // The separator before the light options runs down the last page drawn.
    const PrintMetrics m = MeasurePrintFont(font, &image);
    const int x = int(PrintColumnLefts(m)[11]);
    int dark = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int y = 0; y < image.height(); ++y) dark += qGray(image.pixel(x + dx, y)) < 128;
    EXPECT_GT(dark, 10 * m.lineHeight);
}

TEST(PaintSessionPages, StopsWhenANewPageCannotBeStarted) {
    QImage image(900, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QFont font = PrintFont();
    font.setPointSize(6);
    painter.setFont(font);
    EXPECT_EQ(PaintSessionPages(painter, image.size(), Session(120), [] { return false; }), 1);
}

}  // namespace
}  // namespace lumetra
