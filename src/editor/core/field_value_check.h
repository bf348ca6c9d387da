// SPDX-License-Identifier: GPL-3.0-or-later
// The value check of the segment buffer's number fields: typed text is never refused,
// it is cleaned, filled in when empty and clamped to the field's range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "field_kinds.h"

namespace lumetra {

struct CheckedValue {
    std::string text;        // what the field shows afterwards, in the PC's number format
    double value = 0;
    bool corrected = false;  // empty, out of range or not whole where a whole number belongs
};

// Frequency, brightness or pitch text as checked on Enter or on leaving the field.
CheckedValue CheckNumberField(FieldType type, std::string_view text, char decimalSep);

// "=" on the slider: the selected field (1 to 10) takes its partner's checked value.
std::optional<CheckedValue> CopyPartnerValue(int selectedField, std::string_view partnerText,
                                             char decimalSep);

}  // namespace lumetra
