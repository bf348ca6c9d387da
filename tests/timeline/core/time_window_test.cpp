// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/core/time_window.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

// Zooming by a factor divides the span: the whole 6000-tenth session zoomed by 4 around 3000
// leaves 1500 tenths, and time 3000 stays at the same pixel of an 800-pixel plot before and after.
TEST(TimeWindow, ZoomKeepsTheAnchorInPlaceAndStaysInsideTheSession) {
    const TimeWindow whole = WholeSession(6000);
    const TimeWindow in = Zoomed(whole, 4, 3000, 6000);
    EXPECT_DOUBLE_EQ(in.span(), 1500);
    EXPECT_DOUBLE_EQ(in.xOf(3000, 800), whole.xOf(3000, 800));
    // Near the end the window slides back instead of running past it.
    const TimeWindow end = Zoomed(Panned(in, 10000, 6000), 0.5, 6000, 6000);
    EXPECT_DOUBLE_EQ(end.last, 6000);
    EXPECT_DOUBLE_EQ(end.span(), 3000);
    // Never wider than the session nor narrower than a second.
    EXPECT_EQ(Zoomed(whole, 0.01, 0, 6000), whole);
    // A huge factor stops at the narrowest window rather than collapsing the span towards zero.
    EXPECT_DOUBLE_EQ(Zoomed(whole, 1e9, 100, 6000).span(), kNarrowestWindowTenths);
    EXPECT_DOUBLE_EQ(Panned(in, -1e9, 6000).first, 0);
}

TEST(TimeWindow, PixelsAndTimesAreEachOthersInverse) {
    const TimeWindow w{600, 1800};
    // Round trip from pixel to time and back, at both edges and at a fractional pixel of a
    // 640-pixel plot.
    for (double x : {0.0, 123.5, 640.0}) EXPECT_NEAR(w.xOf(w.tenthsAt(x, 640), 640), x, 1e-9);
    // An empty session still gets the narrowest window, so the span is never zero and pixel maths
    // never divides by it.
    EXPECT_DOUBLE_EQ(WholeSession(0).span(), kNarrowestWindowTenths);
}

TEST(TimeWindow, TicksFallOnRoundStepsAndNeverCrowd) {
    const struct {
        TimeWindow window;
        int most;
        std::vector<std::string> labels;
    } cases[] = {
        {{0, 600}, 7, {"0:00", "0:10", "0:20", "0:30", "0:40", "0:50", "1:00"}},
        {{125, 400}, 3, {"0:20", "0:30", "0:40"}},
        {{0, 2 * 36000}, 3, {"0:00", "1:00:00", "2:00:00"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> labels;
        for (const TimeTick& tick : TimeTicks(c.window, c.most)) labels.push_back(tick.label);
        EXPECT_EQ(labels, c.labels);
    }
    // 1600 segments of 20 minutes.
    EXPECT_LE(TimeTicks({0, 1600 * 12000.0}, 5).size(), 6u);
}

}  // namespace
}  // namespace lumetra
