// SPDX-License-Identifier: GPL-3.0-or-later
// The overflow button's icon is drawn, both ways round; every other icon is the platform
// style's own.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ui/program_style.h"

namespace lumetra {
namespace {

bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) return true;
    return false;
}

// The mean column of the ink in rows [top, bottom).
double InkColumn(const QImage& image, int top, int bottom) {
    double sum = 0, count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) sum += x, ++count;
    return count ? sum / count : -1;
}

TEST(ProgramStyle, TheOverflowButtonGetsADrawnChevronPointingTheWayTheMenusRun) {
    ProgramStyle style;
    QWidget leftToRight;
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    const QImage right = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &leftToRight)
                             .pixmap(32, 32).toImage();
    const QImage left = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &rightToLeft)
                            .pixmap(32, 32).toImage();
    ASSERT_TRUE(HasInk(right));
    EXPECT_FALSE(HasInk(right.copy(0, 0, 32, 4)));  // drawn on a clear ground
    // A chevron's tips, in the middle rows, lie on the side it points to; its ends, at the
    // top, on the other.
    EXPECT_GT(InkColumn(right, 14, 18), InkColumn(right, 8, 11));
    EXPECT_LT(InkColumn(left, 14, 18), InkColumn(left, 8, 11));

    const QIcon warning = style.standardIcon(QStyle::SP_MessageBoxWarning);
    EXPECT_EQ(warning.pixmap(32, 32).toImage(),
              style.baseStyle()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage());
}

}  // namespace
}  // namespace lumetra
