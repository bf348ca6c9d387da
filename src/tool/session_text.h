// SPDX-License-Identifier: GPL-3.0-or-later
// A session as `lumetra-tool show` lists it: per record a heading, the editor fields on
// two lines and the device bytes.
#pragma once

#include <ostream>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

// Records are numbered from 1; text fields are quoted with odd bytes escaped, so the
// listing is printable text whatever the records hold.
void WriteSessionText(const std::vector<SegmentRecord>& records, char decimalSep, std::ostream& out);

}  // namespace lumetra
