// SPDX-License-Identifier: GPL-3.0-or-later
// A session as JSON: an array with one object per record.
#pragma once

#include <ostream>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

// Keys: the record's fields in record order, then DeviceCode (the 12 bytes), for a
// supplemental record its decoded "Supplemental" parameters, for the first record of a
// biofeedback pair the pair's decoded "Biofeedback" settings, and Kind.
void WriteSessionJson(const std::vector<SegmentRecord>& records, std::ostream& out);

}  // namespace lumetra
