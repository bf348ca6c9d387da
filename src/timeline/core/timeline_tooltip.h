// SPDX-License-Identifier: GPL-3.0-or-later
// What the timeline says about one record when the mouse rests on it: where it plays, its
// values as played, what differs from the table and what may steer it.
#pragma once

#include <string>

#include "timeline.h"

namespace lumetra {

// Lines separated by "\n"; numbers with `decimalSep`.
std::string TimelineTooltip(const TimelineRecord& record, char decimalSep);

}  // namespace lumetra
