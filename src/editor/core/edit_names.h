// SPDX-License-Identifier: GPL-3.0-or-later
// The words the history uses for an edit: a buffer field's name, and what changed between
// two versions of a segment.
#pragma once

#include <string>

#include "session/core/segment_record.h"

namespace lumetra {

// "Ch 1 Frequency Start" for field 1 … "Pitch Finish" for field 10, "Time" for field 11.
std::string FieldName(int field);

// What the buffer changed in a regular segment: "Edit <field>" when one value differs,
// "Edit Options", "Edit Sound Table", or "Edit Segment" when several things differ.
std::string SegmentEditName(const SegmentRecord& before, const SegmentRecord& after);

}  // namespace lumetra
