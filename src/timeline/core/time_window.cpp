// SPDX-License-Identifier: GPL-3.0-or-later
#include "time_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumetra {
namespace {

TimeWindow Kept(double first, double span, long long totalTenths) {
    // The span is held between one second and the whole session, which is itself at least one
    // second. first is then moved so the window ends no later than the session. Example: total
    // 600, first 550, span 100 gives 500 to 600.
    const double whole = std::max(static_cast<double>(totalTenths), kNarrowestWindowTenths);
    span = std::clamp(span, kNarrowestWindowTenths, whole);
    first = std::clamp(first, 0.0, whole - span);
    return {first, first + span};
}

std::string ClockText(long long seconds) {
    char text[32];
    // From an hour on, the text is hours with two-digit minutes and seconds. Below an hour it is
    // minutes and two-digit seconds, so 65 gives "1:05".
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

double TimeWindow::xOf(double tenths, double width) const {
    // An empty window maps every time to x 0.
    return span() > 0 ? (tenths - first) * width / span() : 0;
}

double TimeWindow::tenthsAt(double x, double width) const {
    return width > 0 ? first + x * span() / width : first;
}

TimeWindow WholeSession(long long totalTenths) {
    return {0, std::max(static_cast<double>(totalTenths), kNarrowestWindowTenths)};
}

TimeWindow Zoomed(const TimeWindow& window, double factor, double anchor, long long totalTenths) {
    const double span = window.span() / factor;
    // The anchor keeps its share of the width.
    const double share = window.span() > 0 ? (anchor - window.first) / window.span() : 0;
    // Example: window 0 to 100, anchor 25, factor 2. The share is 0.25 and the new span 50, so
    // first becomes 25 - 12.5 = 12.5, keeping the anchor a quarter of the way across.
    return Kept(anchor - share * span, span, totalTenths);
}

TimeWindow Panned(const TimeWindow& window, double tenths, long long totalTenths) {
    return Kept(window.first + tenths, window.span(), totalTenths);
}

std::vector<TimeTick> TimeTicks(const TimeWindow& window, int most) {
    static constexpr long long kStepsSeconds[] = {1,   2,   5,    10,   15,   30,    60,    120,  300,
                                                  600, 900, 1800, 3600, 7200, 18000, 36000};
    most = std::max(most, 1);
    // Beyond the steps: whole hours (a session of 1600 long segments lasts 533 hours).
    long long step = static_cast<long long>(std::ceil(window.span() / 36000 / most)) * 3600;
    for (long long s : kStepsSeconds) {
        // Steps are tried from the smallest, so the finest round step that yields at most `most`
        // ticks wins.
        if (window.span() / (s * 10.0) <= most) {
            step = s;
            break;
        }
    }
    std::vector<TimeTick> ticks;
    // The first tick is the first whole step at or after window.first, counted in seconds.
    // Positions are stored in tenths.
    for (long long s = static_cast<long long>(std::ceil(window.first / 10 / step)) * step; s * 10 <= window.last;
         s += step)
        ticks.push_back({static_cast<double>(s * 10), ClockText(s)});
    return ticks;
}

}  // namespace lumetra
