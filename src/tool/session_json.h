// A session as JSON: an array with one object per record.
#pragma once

#include <ostream>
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

// Keys: the record's fields in record order, then DeviceCode (the 12 bytes), for a
// supplemental record its decoded "Supplemental" parameters, for the first record of a
// biofeedback pair the pair's decoded "Biofeedback" settings, and Kind.
void WriteSessionJson(const std::vector<SegmentRecord>& records, std::ostream& out);

}  // namespace lumetra
