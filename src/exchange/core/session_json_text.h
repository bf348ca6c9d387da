// A session as JSON: {"Format": "Lumetra session", "Version": 1, "Segments": [...]}, one
// object per segment with the keys of the CSV columns that apply to its kind.
#pragma once

#include <string>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

std::string SessionJsonText(const std::vector<SegmentRecord>& records);

}  // namespace lumetra
