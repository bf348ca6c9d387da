/*
 * Greys the buffer row that does not hold the selected field; a disabled buffer greys both rows.
 */
#include "buffer_row_shading.h"

#include "colour_codes.h"
#include "field_kinds.h"

namespace lumetra {

FieldShade ShadeOfField(int field, int selectedParm, bool enabled) {
    if (!enabled) return {kSysButtonFace, kSysGrayText};
    if (IsStartRowField(field) == IsStartRowField(selectedParm)) return {kSysWindow, kSysWindowText};
    return {kSysButtonFace, kSysGrayText};
}

}  // namespace lumetra
