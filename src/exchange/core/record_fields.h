// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a segment record by name, in record order, for listings.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

// A whole number, a single-precision number or the raw bytes of a text field.
using FieldValue = std::variant<long, float, std::string>;

struct NamedField {
    const char* name;
    FieldValue value;
};

// SegNum to SegTime: the segment in editor units.
std::vector<NamedField> EditorFields(const SegmentRecord& record);

// Names of the 12 device code bytes, TimeCode to Ch2FreqFinishCode.
extern const std::array<const char*, kDeviceCodeSize> kDeviceCodeFieldNames;

}  // namespace lumetra
