// SPDX-License-Identifier: GPL-3.0-or-later
// JSON text: strings of 8-bit text, single-precision numbers, and a whole session as
// {"Format": "Lumetra session", "Version": 1, "Segments": [...]}, one object per segment with
// the keys of the CSV columns that apply to its kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

// A quoted JSON string of 8-bit text; control characters and bytes above 127 become
// \u00XX, so any record gives valid JSON whatever its text field holds.
std::string JsonString(std::string_view bytes);

// The shortest text that reads back as the same single-precision value; null for NaN and
// infinities, which JSON cannot hold.
std::string JsonNumber(float value);

std::string SessionJsonText(const std::vector<SegmentRecord>& records);

}  // namespace lumetra
