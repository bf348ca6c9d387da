// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_kinds.h"

#include "colour_codes.h"

namespace lumetra {

// Fields 1 to 5 and 6 to 10 list the quantities in the same order, so k and k + 5 always share a
// type. Field 0 and any number outside 1..11 give SegNum.
FieldType FieldTypeOf(int field) {
    switch (field) {
        case 1: case 3: case 6: case 8: return FieldType::Frequency;
        case 2: case 4: case 7: case 9: return FieldType::Brightness;
        case 5: case 10: return FieldType::Pitch;
        case kTimeField: return FieldType::Time;
        default: return FieldType::SegNum;
    }
}

// The value an empty entry becomes is each type's minimum: 0.5, 0 or 40. Time and SegNum get all
// zeros.
FieldLimits LimitsOf(FieldType type) {
    switch (type) {
        case FieldType::Frequency: return {0.5, 50.0, 0.5};
        case FieldType::Brightness: return {0, 15, 0};
        case FieldType::Pitch: return {40, 600, 40};
        default: return {};
    }
}

bool IsStartRowField(int field) { return field >= 1 && field <= 5; }

// For example, 3 gives 8 and 8 gives 3; fields 0, 11 and any others give 0.
int PartnerField(int field) {
    if (field >= 1 && field <= 5) return field + 5;
    if (field >= 6 && field <= 10) return field - 5;
    return 0;
}

// Only fields 1 to 5 count as the start row, so any other field, the time field 11 among them,
// shades with the finish row.
FieldShade ShadeOfField(int field, int selectedField, bool enabled) {
    if (!enabled) return {kSysButtonFace, kSysGrayText};
    if (IsStartRowField(field) == IsStartRowField(selectedField)) return {kSysWindow, kSysWindowText};
    return {kSysButtonFace, kSysGrayText};
}

}  // namespace lumetra
