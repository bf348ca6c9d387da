// SPDX-License-Identifier: GPL-3.0-or-later
// How the user left the timeline: shown or not, which curves are hidden, and whether it is
// printed after the table. Kept in a file of its own in the home folder, so the settings
// file reads in every release as before.
#pragma once

#include <array>

#include "common/qt/home_folder.h"
#include "timeline/core/timeline.h"

namespace lumetra {

inline constexpr const char* kTimelineSettingFileName = "Timeline.ini";

struct TimelineSetting {
    bool shown = false;
    std::array<bool, kTimelineCurveCount> hidden{};
    bool printed = false;  // after the table, in File > Print

    static TimelineSetting load(const HomeFolder& home);
    // Failures are not reported: the timeline then opens as it did before.
    void store(const HomeFolder& home) const;
};

}  // namespace lumetra
