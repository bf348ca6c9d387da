// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "print/qt/session_page_painter.h"

namespace lumetra {
namespace {

// Builds a print document of `segments` default records numbered 1 to n. 120 of them overflow a
// 700-pixel page.
PrintDocument Session(int segments) {
    std::vector<SegmentRecord> records;
    for (int n = 1; n <= segments; ++n) {
        records.push_back(DefaultSegment('.'));
        records.back().SegNum = static_cast<std::int16_t>(n);
    }
    return BuildPrintDocument(RecordsOf(records), "Relax.LM2", '.');
}

QFont PrintFont() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

// For each width, the fitted size must lie in [3, 24) and be set on the font. The table must be
// narrower than the width at that size and at least as wide at one size larger.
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

// No size fits a 20-unit width, so FitPrintFont returns 0 and leaves the font at the 11 pt it came
// with.
TEST(FitPrintFont, LeavesTheFontAloneWhenNoSizeFits) {
    QImage device(10, 10, QImage::Format_RGB32);
    QFont font = PrintFont();
    font.setPointSize(11);
    EXPECT_EQ(FitPrintFont(font, &device, 20), 0);
    EXPECT_EQ(font.pointSize(), 11);
}

// The callback is asked once per page after the first, so it is called pages − 1 times. The test
// then counts dark pixels in three pixel columns around the last page's first rule. More than ten
// line heights of dark pixels shows the rule was drawn.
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
    // The layout is recomputed from the same font metrics and image height the painter used, so
    // its rule x matches the drawn one.
    const int x = int(LayOutPrintPages(Session(120), m, image.height()).back().separators[0].x);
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
    // The callback refuses a second page, so painting stops after one page even though 120
    // segments need more.
    EXPECT_EQ(PaintSessionPages(painter, image.size(), Session(120), [] { return false; }), 1);
}

// Printed at 300 dpi, the pixel columns just beside each rule stay white: no glyph reaches it.
TEST(PaintSessionPages, NoRuleRunsThroughText) {
    // 11811 dots per metre is 300 dpi. The probe and the image share it, so the measured metrics
    // match what is painted. A height of 20 lines keeps five segments on one page.
    for (int points : {6, 8, 11}) {
        QFont font = PrintFont();
        font.setPointSize(points);
        QImage probe(1, 1, QImage::Format_RGB32);
        probe.setDotsPerMeterX(11811);
        probe.setDotsPerMeterY(11811);
        const PrintMetrics m = MeasurePrintFont(font, &probe);
        QImage image(int(PrintTableWidth(m)) + 40, int(20 * m.lineHeight), QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        const PrintDocument doc = Session(5);
        ASSERT_EQ(PaintSessionPages(painter, image.size(), doc, [] { return false; }), 1);
        painter.end();
        const auto pages = LayOutPrintPages(doc, m, image.height());
        ASSERT_EQ(pages[0].separators.size(), 3u);
        // Takes the pen as max(1, lineHeight / 20) wide and probes 1.5 px beyond its edge on each
        // side. For example, lineHeight 50 gives a half pen of 1.25, so the probe sits 2.75 px
        // from the rule's centre.
        const double halfPen = std::max(1.0, m.lineHeight / 20) / 2;
        for (const SeparatorLine& rule : pages[0].separators)
            for (double side : {-1.0, 1.0}) {
                const int x = int(std::lround(rule.x + side * (halfPen + 1.5)));
                int dark = 0;
                for (int y = int(rule.top); y < int(rule.bottom); ++y) dark += qGray(image.pixel(x, y)) < 160;
                EXPECT_EQ(dark, 0) << points << " pt, rule at " << rule.x << ", column " << x;
            }
    }
}

}  // namespace
}  // namespace lumetra
