// SPDX-License-Identifier: GPL-3.0-or-later
// The stretch of session time a timeline shows across its width, how the wheel zooms it and
// a drag pans it, and the time axis' ticks.
#pragma once

#include <string>
#include <vector>

namespace lumetra {

// Never narrower than a second, so a zoom always shows something to click.
inline constexpr double kNarrowestWindowTenths = 10;

struct TimeWindow {
    double first = 0;  // tenths
    double last = 0;

    double span() const { return last - first; }
    // Pixels from the left of a plot `width` pixels wide, and back.
    double xOf(double tenths, double width) const;
    double tenthsAt(double x, double width) const;

    bool operator==(const TimeWindow&) const = default;
};

// The whole session, or a second for an empty one.
TimeWindow WholeSession(long long totalTenths);
// Zoomed by `factor` (above 1 magnifies) around `anchor`, which stays where it is; kept
// inside the session.
TimeWindow Zoomed(const TimeWindow& window, double factor, double anchor, long long totalTenths);
// Moved by `tenths` (positive: later), kept inside the session.
TimeWindow Panned(const TimeWindow& window, double tenths, long long totalTenths);

struct TimeTick {
    double tenths;
    std::string label;  // "0:30", "1:02:00"
};
// Ticks at a round step (seconds, minutes, hours) so that at most `most` fall in the window.
std::vector<TimeTick> TimeTicks(const TimeWindow& window, int most);

}  // namespace lumetra
