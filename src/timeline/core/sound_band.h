// SPDX-License-Identifier: GPL-3.0-or-later
// What the band under the lanes writes in each segment's column: the sound table's caption
// and the option letters, cut to what fits. Options never vanish: letters that do not fit
// end in "…", and a column too narrow even for that gets a dot.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "time_window.h"
#include "timeline.h"

namespace lumetra {

// The width in pixels of a UTF-8 text in the font it is drawn in.
using TextWidth = std::function<double(std::string_view)>;

// Room on each side of a caption inside its column.
inline constexpr double kBandTextPadding = 2;
// Dots closer than this share one: the first stands for the segments after it.
inline constexpr double kOptionDotGap = 5;

struct BandColumn {
    int segment = 0;
    int soundTable = 1;
    double left = 0;  // pixels from the plot's left, cut to the plot
    double right = 0;
    std::string table;    // "T2", empty where it does not fit
    std::string options;  // "BD↗", "B…", "…", empty where none or where a dot stands for them
    bool optionsDot = false;  // options, with no room even for "…"

    double width() const { return right - left; }
};

// The columns of the regular segments shown in `window` across a plot `plotWidth` pixels
// wide, in time order.
std::vector<BandColumn> SoundBand(const Timeline& timeline, const TimeWindow& window,
                                  double plotWidth, const TextWidth& textWidth);

}  // namespace lumetra
