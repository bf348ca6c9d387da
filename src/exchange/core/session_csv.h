// SPDX-License-Identifier: GPL-3.0-or-later
// A session as CSV: a header row whose first cell names the format and its version
// ("Lumetra session 1") above the segment numbers and whose other cells name the columns,
// then one row per segment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

std::string SessionCsv(const std::vector<SegmentRecord>& records);

// Columns may come in any order; each must be there once. Throws ExchangeError naming the line
// and column of the first fault.
std::vector<SegmentRecord> ReadSessionCsv(std::string_view text, char decimalSep);

}  // namespace lumetra
