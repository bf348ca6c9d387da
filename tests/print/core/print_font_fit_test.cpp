// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "print/core/print_font_fit.h"

namespace lumetra {
namespace {

TEST(FitPrintFontSize, PicksTheLargestSizeThatFitsUpTo24) {
    // The table is 30 units wide per point of font size.
    const auto width = [](int size) { return 30.0 * size; };
    const struct {
        double printable;
        int size;
    } cases[] = {
        {500, 16},    // 480 fits, 510 does not
        {480, 15},    // exactly the page's width does not fit
        {91, 3},
        {90, 0},      // not even the smallest size
        {10000, 24},  // every size fits: the largest
    };
    for (const auto& c : cases) EXPECT_EQ(FitPrintFontSize(width, c.printable), c.size) << c.printable;
}

TEST(FitPrintFontSize, StopsMeasuringAtTheFirstSizeThatDoesNotFit) {
    std::vector<int> measured;
    FitPrintFontSize([&](int size) { measured.push_back(size); return size * 10.0; }, 55);
    EXPECT_EQ(measured, (std::vector<int>{3, 4, 5, 6}));
}

TEST(UnusablePrintFontMessage, NamesTheFont) {
    EXPECT_EQ(UnusablePrintFontMessage("Wide Sans"),
              (std::vector<std::string>{"Font name <Wide Sans> can not be used", "Please select another."}));
}

}  // namespace
}  // namespace lumetra
