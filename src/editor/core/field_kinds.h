// SPDX-License-Identifier: GPL-3.0-or-later
// What each segment buffer field txtSegPram(0..11) holds, the range it accepts, and how its
// row is shaded: the row of the selected field looks editable, the other row greyed.
#pragma once

#include <cstdint>

namespace lumetra {

inline constexpr int kBufferFieldCount = 12;
inline constexpr int kTimeField = 11;

enum class FieldType { SegNum, Frequency, Brightness, Pitch, Time };

// Field index 0 to 11; anything else counts as the segment number (not edited).
FieldType FieldTypeOf(int field);

// The range of a number field and what an empty or non-numeric entry becomes.
struct FieldLimits {
    double min = 0;
    double max = 0;
    double whenEmpty = 0;
};
// Only for frequency, brightness and pitch; the time field has its own text rules.
FieldLimits LimitsOf(FieldType type);

// Fields 1-5 are the Start row, 6-11 the Finish row.
bool IsStartRowField(int field);

// Start and finish of the same quantity (k and k + 5 for k = 1..5); 0 for fields without one.
int PartnerField(int field);

struct FieldShade {
    std::uint32_t back;  // platform system colour codes
    std::uint32_t fore;
};

FieldShade ShadeOfField(int field, int selectedField, bool enabled);

}  // namespace lumetra
