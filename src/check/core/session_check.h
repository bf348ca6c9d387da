// SPDX-License-Identifier: GPL-3.0-or-later
// The session check: what the device will really play, what is risky in it and what will
// not fit, for a session made anywhere (by this editor, a script or by hand).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "check_finding.h"
#include "check_thresholds.h"
#include "session/core/segment_record.h"

namespace lumetra {

// Findings in segment order, whole-session findings last. `decimalSep` is for the times
// and numbers in the messages.
std::vector<Finding> CheckSession(const std::vector<SegmentRecord>& records,
                                  const CheckThresholds& thresholds, char decimalSep);

// A session file's bytes as they stand: a length that is not a whole number of records is
// reported, and the whole records are checked.
std::vector<Finding> CheckSessionBytes(std::string_view bytes, const CheckThresholds& thresholds,
                                       char decimalSep);

// Whether an album of sessions of these record counts fits each memory area.
std::vector<Finding> CheckAlbumFit(std::span<const std::size_t> recordCounts);

}  // namespace lumetra
